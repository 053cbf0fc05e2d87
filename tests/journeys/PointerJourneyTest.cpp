// A desktop player with the mouse gets the game's pointer back when the first tutorial on the map closes.
#include <gmock/gmock.h>

#include "dialog/DialogManager.h"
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

}  // namespace
