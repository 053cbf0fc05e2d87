// A desktop player with the mouse gets the game's pointer back when the first tutorial on the map closes.
#include <gmock/gmock.h>

#include <set>
#include <string>

#include "dialog/DialogManager.h"
#include "dialog/MessageManager.h"
#include "engine/platform/Display.h"
#include "journeys/StoryPlayer.h"
#include "save/SaveData.h"
#include "services/CursorManager.h"
#include "shell/UIManager.h"

namespace {

TEST(Journey, TheDesktopShowsAPointerOnTheMapAfterTheFirstTutorial) {
  StoryPlayer game({.controls = Controls::Mouse, .fixture = ""});
  game.StartNewGame();
  game.PlayUntil("the first tutorial on the map", [&] {
    return Save().GetTutorialRead("TUTORIAL00") && !Dialogs().IsInDialog() && !Ui().IsChangingState();
  });
  ASSERT_EQ(game.State(), UIManager::STATE_MENULEVEL);
  game.Frames(30);
  ASSERT_TRUE(Cursor().UseCustomCursor());
  EXPECT_TRUE(Cursor().IsCustomCursorShown());
  EXPECT_FALSE(engine::Display::IsSystemCursorShown());
}

// Dialogs, films and pictures hide it while they play; wherever the player is left to act, it is back.
TEST(Journey, TheMousePointerShowsOnTheMapTheLetterAndTheBoardAfterEveryDialog) {
  StoryPlayer game({.controls = Controls::Mouse, .fixture = ""});
  game.StartNewGame();
  std::set<std::string> without_pointer;
  std::set<int> checked;
  game.PlayUntil("the first board", [&] {
    const int state = game.State();
    const bool waiting_on_the_player = !Ui().IsChangingState() && !Dialogs().IsInDialog() &&
                                       !Messages().CurrentMessage() && !Ui().GetState(state)->IsFading();
    if (waiting_on_the_player &&
        (state == UIManager::STATE_MENULEVEL || state == UIManager::STATE_LETTER || state == UIManager::STATE_PLAY)) {
      checked.insert(state);
      if (!Cursor().IsCustomCursorShown()) without_pointer.insert(game.Situation());
    }
    return checked.contains(UIManager::STATE_PLAY);
  });
  EXPECT_THAT(without_pointer, testing::IsEmpty());
  EXPECT_EQ(checked.size(), 3u);
  EXPECT_FALSE(engine::Display::IsSystemCursorShown());
}

}  // namespace
