// Whole games on the shipped story, played through real input events only, on the game's own fake clock.
#include <gmock/gmock.h>

#include "data/StoryIds.h"
#include "dialog/FiledGames.h"
#include "dialog/MessageManager.h"
#include "dialog/StoryManager.h"
#include "engine/platform/Input.h"
#include "engine/platform/Os.h"
#include "journeys/JourneyScreens.h"
#include "journeys/StoryPlayer.h"
#include "save/SaveData.h"
#include "shell/UIManager.h"

namespace {

using S = UIManager;

// Of the two ways that the Heron's last letter may be addressed, the one by name.
constexpr int TO_KIT_HARROW = 1;
constexpr char FIRST_SLOT[] = "CanvasSaveLoadList/BaseAnchor/MenuBackground/ItemsAnchor/SaveLoadListItem01";

bool OnTheMap(StoryPlayer& game) {
  return game.State() == S::STATE_MENULEVEL && !Ui().IsChangingState() &&
         !Ui().GetState(S::STATE_MENULEVEL)->IsFading();
}

// On the desktop, with the mouse: the first letters and the first film, a quit by a double Escape on the map and the
// saved game taken up again from the title, and on through every scene and letter to the good closing, and past it
// to the final screen and the ending filed.
TEST(Journey, ANewGameThroughTheGoodClosingToTheEndWithAQuitOnTheWay) {
  StoryPlayer game({.fixture = ""});
  game.StartNewGame();
  game.PlayUntil("the opening chapter", [&] { return Save().GetStoryRead(story::OPENING) && OnTheMap(game); });

  game.Press(engine::Key::Escape);
  game.Wait(0.2);
  game.Press(engine::Key::Escape);
  ASSERT_TRUE(engine::Os::QuitRequested());
  game.Restart();
  game.Continue();
  game.PlayUntil("the map again", [&] { return OnTheMap(game); });
  EXPECT_TRUE(Save().GetStoryRead(story::OPENING));

  game.PlayUntil("the good closing", [] { return Save().GetStoryRead(story::GOOD_CLOSING); });
  for (const char* scene :
       {story::SECOND, story::MIDPOINT, story::FOURTH, story::SWITCHING, story::INTERLUDE, story::COUNTDOWN}) {
    EXPECT_TRUE(Save().GetStoryRead(scene)) << scene;
  }
  EXPECT_FALSE(Save().GetStoryRead(story::BAD_CLOSING));

  // Play goes on among the Heron's own letters: the map asks how the last is to be addressed, and once it bears a
  // name the first is answered again, which takes him to the farewell, the final screen and the staff film.
  game.PlayUntil("the question of the address", [] {
    const Message* message = Messages().CurrentMessage();
    return message && message->type_ == MessageType::Options && message->state_ == Message::STATE_SHOWN;
  });
  game.ChooseOption(TO_KIT_HARROW);
  game.AnswerAgain(level::HERON_FIRST);
  game.PlayUntil("the final screen", [&] { return game.State() == S::STATE_FINAL; });
  EXPECT_TRUE(Save().GetStoryRead(story::NAMING));
  EXPECT_TRUE(Save().GetStoryRead(story::GOOD_FAREWELL));
  // After the film and the epilogue the game asks whether to keep the ending, and it is filed in the first slot.
  game.PlayUntil("the list of saves", [] { return SaveLoadList().IsOpened(); });
  EXPECT_TRUE(Save().GetStoryRead(story::GOOD_EPILOGUE));
  WaitForSlots(game);
  game.Pick(FIRST_SLOT);
  game.PlayUntil("the title", [&] { return game.State() == S::STATE_START && !Ui().IsChangingState(); });
  EXPECT_EQ(DataSaver::LoadGameData(1)->gameplay_save_->Ending, ENDING_GOOD);
  EXPECT_EQ(game.Entered(), journey_screens::TO_THE_GOOD_END);
}

// The two letters that the good closing waits for are left short of their best.
std::vector<const Solution*> ShortOfTheGoodClosing(const std::string& level_id) {
  std::vector<const Solution*> ways;
  const auto& recorded = SolutionsOf(level_id);
  const bool closing = level_id == level::GOOD_CLOSING_A || level_id == level::GOOD_CLOSING_B;
  for (size_t i = recorded.size(); i-- > (closing ? 1 : 0);) ways.push_back(&recorded[i]);
  return ways;
}

// On a phone, by touch: every letter but the two that the good closing waits for, and then the countdown runs out.
TEST(Journey, ANewGameToTheBadClosingThroughTheCountdown) {
  StoryPlayer game({.controls = Controls::Touch, .fixture = ""}, ShortOfTheGoodClosing);
  game.StartNewGame();
  game.PlayUntil("the countdown", [&] { return Save().GetStoryRead(story::COUNTDOWN) && OnTheMap(game); });
  game.PlayUntil("every letter that can be answered", [&] { return OnTheMap(game) && !game.Act(); });
  EXPECT_GT(Save().GetRestTime(), StoryManager::FINAL_CD_TIME - 600);

  // An hour and a half on the map, a second at a time.
  game.Frames(StoryManager::FINAL_CD_TIME - 1, 1);
  EXPECT_FALSE(Save().GetStoryRead(story::BAD_CLOSING));
  game.PlayUntil("the bad closing", [] { return Save().GetStoryRead(story::BAD_CLOSING); });
  EXPECT_FALSE(Save().GetStoryRead(story::GOOD_CLOSING));
  EXPECT_EQ(game.Entered(), journey_screens::TO_THE_BAD_CLOSING);
}

}  // namespace
