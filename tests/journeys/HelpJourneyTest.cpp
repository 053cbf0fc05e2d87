// The help's pages open as the story's tutorials teach their subjects, played from a new game.
#include <gmock/gmock.h>

#include "dialog/SideMenuManager.h"
#include "dialog/StateHelp.h"
#include "engine/ui/Button.h"
#include "journeys/StoryPlayer.h"
#include "save/SaveData.h"
#include "shell/UIManager.h"

namespace {

using S = UIManager;

// Turns to the next page; whether it can be pressed shows if a further page is open yet.
constexpr char RIGHT[] = "CanvasHelp/GeneralPlatformControls/Right";

TEST(Journey, TheTutorialOfTiedSentencesOpensTheHelpsSecondPage) {
  StoryPlayer game({.fixture = ""});
  game.StartNewGame();
  // Being on the map counts only once the change of screens is over.
  const auto on_the_map = [&] { return game.State() == S::STATE_MENULEVEL && !Ui().IsChangingState(); };
  game.PlayUntil("the tutorial of tied sentences",
                 [&] { return Save().GetTutorialRead("TUTORIAL09") && on_the_map(); });
  // The last expectation rests on this: with that tutorial already read, a shut third page would
  // prove nothing.
  EXPECT_FALSE(Save().GetTutorialRead("TUTORIAL21")) << "the switch of endings comes much later";
  game.Settle();

  SideMenu().OpenSideMenu();
  game.WaitUntil("the menu", [] { return SideMenu().IsShown(); });
  game.Pick("CanvasSideMenu/BaseAnchor/MenuBackground/ItemsAnchor/Help");
  game.WaitForState(S::STATE_HELP);
  const StateHelp& help = Ui().GetState<StateHelp>();
  ASSERT_TRUE(game.Find<engine::Button>(RIGHT).IsInteractable());
  game.Click(RIGHT);
  // Pages count from 0, so one click from the first page gives 1, the second.
  EXPECT_EQ(help.CurrentPage(), 1) << "the page on tied sentences";
  game.Wait(0.5);
  // Shut now, though the same button could be pressed one page earlier.
  EXPECT_FALSE(game.Find<engine::Button>(RIGHT).IsInteractable()) << "the page on switching endings is still shut";
}

}  // namespace
