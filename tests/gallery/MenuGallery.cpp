/*
 * Opens the side menu, the help pages and the final card, and shoots each under its own name. The
 * fixture runs its tests once for each of mouse, touch and pad, and has already entered the level
 * menu when a test body starts.
 */
#include "dialog/SideMenuManager.h"
#include "driver/Tutorials.h"
#include "gallery/Gallery.h"
#include "save/SaveData.h"
#include "shell/UIManager.h"

namespace {

class MenuGallery : public testing::TestWithParam<Controls> {
 protected:
  MenuGallery() {
    ReadTheMapsTutorials();
    game.GoTo(UIManager::STATE_MENULEVEL);
  }
  Gallery game{GetParam()};
};
INSTANTIATE_TEST_SUITE_P(, MenuGallery, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(MenuGallery, SideMenu) {
  SideMenu().OpenSideMenu();
  game.WaitUntil("the menu", [] { return SideMenu().IsShown(); });
  if (game.UsesPad()) game.Press(engine::PadButton::DpadDown, 3);
  game.Wait(0.3);
  game.Shoot("side-menu");
}

TEST_P(MenuGallery, HelpPages) {
  Save().SetTutorialRead("TUTORIAL09");
  Save().SetTutorialRead("TUTORIAL21");
  game.GoTo(UIManager::STATE_HELP);
  game.Shoot("help-1");
  // Touch and pad stop after the first page, as the paging below is done by mouse clicks.
  if (game.GetControls() != Controls::Mouse) return;
  for (const int page : {2, 3}) {
    game.Click("CanvasHelp/GeneralPlatformControls/Right");
    game.Wait(0.3);
    game.Shoot(fmt::format("help-{}", page));
  }
}

TEST(FinalGallery, ClosingCard) {
  Gallery game;
  game.GoTo(UIManager::STATE_FINAL);
  game.Wait(1.5);
  game.Shoot("final-card");
}

}  // namespace
