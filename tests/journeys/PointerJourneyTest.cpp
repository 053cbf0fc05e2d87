// A desktop player with the mouse is never left without a pointer, though the first tutorial hides the game's own.
#include <gmock/gmock.h>

#include "engine/platform/Display.h"
#include "journeys/StoryPlayer.h"
#include "services/CursorManager.h"
#include "shell/UIManager.h"

namespace {

TEST(Journey, TheDesktopShowsAPointerOnTheMapAfterTheFirstTutorial) {
  StoryPlayer game({.controls = Controls::Mouse, .fixture = ""});
  game.StartNewGame();
  game.PlayUntil("the map",
                 [&] { return game.State() == UIManager::STATE_MENULEVEL && !Ui().IsChangingState() && !game.Act(); });
  game.Frames(30);
  ASSERT_TRUE(Cursor().UseCustomCursor());
  // The closed dialog hid the game's pointer, so the system's stands in.
  EXPECT_NE(Cursor().IsCustomCursorShown(), engine::Display::IsSystemCursorShown());
}

}  // namespace
