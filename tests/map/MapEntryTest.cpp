/*
 * Moves the game between the options screen and the map and checks which track sounds after each
 * entry. The fixture has the map built once and then parks in the options, so every table row
 * tests coming back to a map that already exists. A round sets the ending, the music player and
 * the current track before the change, then returns to the options for the next row.
 */
#include <gmock/gmock.h>

#include "driver/GameDriver.h"
#include "engine/audio/AudioSource.h"
#include "extras/StateMusics.h"
#include "map/StateMenuLevel2.h"
#include "save/SaveData.h"
#include "services/SoundManager.h"
#include "shell/SmallScreens.h"
#include "shell/UIManager.h"

namespace {

StateMenuLevel2& Map() { return Ui().GetState<StateMenuLevel2>(); }

// Enters the map once from the load screen, then comes back to it from the options.
class MapEntry : public testing::Test {
 protected:
  MapEntry() {
    Save().StartNewGame();
    SmallScreen<UIManager::STATE_OPTIONS>::Add(diary);
    for (const char* tutorial : {"TUTORIAL00", "TUTORIAL04"}) Save().SetTutorialRead(tutorial);
    game.GoTo(UIManager::STATE_LOADGAMEDATA);
    game.GoTo(UIManager::STATE_MENULEVEL);
    game.WaitUntil("the map", [&] { return Map().IsBuilt(); });
    game.GoTo(UIManager::STATE_OPTIONS);
  }

  std::string diary;
  GameDriver game;
};

TEST_F(MapEntry, AfterTheGoodEndingTheMusicPlayersTrackPlaysOn) {
  struct Case {
    EEnding ending;
    const char* chosen;   // in the music player
    const char* playing;  // when the map is entered
    const char* expected;
  };
  const Case cases[] = {
      {ENDING_NONE, "ferry", "ferry", "LETTER"},
      {ENDING_GOOD, "ferry", "STORY", "ferry"},
      {ENDING_GOOD, "lost_memories", "STORY", "STORY"},  // the same piece, not started again
      {ENDING_GOOD, "", "ferry", "LETTER"},
  };
  StateMusics& player = Ui().GetState<StateMusics>();
  for (const Case& c : cases) {
    Save().SetEnding(c.ending);
    // An empty name stands for a music player that is off, so flag and track agree.
    player.IsMusicsPlaying = *c.chosen != 0;
    player.PlayingMusic = c.chosen;
    Sound().PlayMU(c.playing);
    game.Wait(0.5);
    game.GoTo(UIManager::STATE_MENULEVEL);
    EXPECT_EQ(Sound().CurMUName(), c.expected) << c.chosen << " over " << c.playing;
    // Entering clears the choice unless both hold: in the first row ferry becomes empty, in the
    // third lost_memories stays chosen while STORY sounds.
    const bool kept = c.ending == ENDING_GOOD && *c.chosen != 0;
    EXPECT_EQ(player.PlayingMusic, kept ? c.chosen : "") << c.chosen;
    game.GoTo(UIManager::STATE_OPTIONS);
  }
}

}  // namespace
