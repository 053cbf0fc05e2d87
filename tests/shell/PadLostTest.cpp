// A pad pulled out under pad controls: the first click hands each screen to the mouse, which can then leave it.
#include <gmock/gmock.h>

#include "dialog/SaveLoadListManager.h"
#include "driver/GameDriver.h"
#include "driver/Tutorials.h"
#include "save/SaveData.h"
#include "shell/UIManager.h"

namespace {

// One case of the suite: the screen's state, a node that shows only under pad controls, and the
// pointer's button that leaves the screen. The two paths are looked up in the scene as they stand,
// so renaming a node there breaks its case.
struct Screen {
  int state;
  const char* pad_controls;
  const char* way_out;
  // The way out asks first.
  bool asks = false;
};

// Names a failing case by its pad controls' path, which differs from case to case.
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.pad_controls; }

class PadLost : public testing::TestWithParam<Screen> {
 protected:
  // The driver, a member, is built before this body runs, so the new game starts with pad controls
  // already in force.
  PadLost() {
    Save().StartNewGame();
    ReadTheMapsTutorials();
  }

  GameDriver game{{.controls = Controls::Pad}};
};

TEST_P(PadLost, TheFirstClickShowsThePointerControls) {
  const Screen& screen = GetParam();
  game.GoTo(screen.state);
  EXPECT_TRUE(game.IsShown(screen.pad_controls));
  // The way out has to be hidden first; otherwise its click further down would prove nothing about
  // the change of controls.
  EXPECT_FALSE(game.IsShown(screen.way_out));
  game.UnplugPad();
  game.Click(engine::Vec2{960, 540});
  game.DismissMessage();
  EXPECT_EQ(Save().GetCurrentOperateMode(), EOperateMode::KEYBOARD);
  EXPECT_FALSE(game.IsShown(screen.pad_controls));
  game.Click(screen.way_out);
  // Only the map asks. Without the answer its question would stay open and the wait below would
  // fail.
  if (screen.asks) game.AnswerQuestion(true);
  game.WaitUntil("the screen is left", [&] { return Ui().CurrentState() != screen.state; });
}

INSTANTIATE_TEST_SUITE_P(
    , PadLost,
    testing::Values(
        Screen{UIManager::STATE_MENULEVEL, "CanvasMenuLevel2/CanvasChild/ConsolePlatformControls",
               "CanvasMenuLevel2/CanvasChild/GeneralPlatformControls/Back", true},
        Screen{UIManager::STATE_EXTRAS, "CanvasExtras/Console", "CanvasExtras/General/Back"},
        Screen{UIManager::STATE_MUSICS, "CanvasMusics/Console", "CanvasMusics/General/Back"},
        Screen{UIManager::STATE_ALBUM, "CanvasAlbum/Console", "CanvasAlbum/General/Back"},
        Screen{UIManager::STATE_EVENTS, "CanvasEvents/Console", "CanvasEvents/General/Back"},
        Screen{UIManager::STATE_DOCUMENTS, "CanvasDocuments/Mode1/Console", "CanvasDocuments/Mode1/General/Back"},
        Screen{UIManager::STATE_PROFILES, "CanvasProfiles/Console", "CanvasProfiles/General/Back"},
        Screen{UIManager::STATE_ACHIEVEMENTS, "CanvasAchievements/Console", "CanvasAchievements/General/Back"}));

// The list lies over a screen, which knows nothing of it.
TEST(PadLostOverTheTitle, TheListOfSavesShowsItsWayBackAndTakesThePointer) {
  GameDriver game{{.controls = Controls::Pad}};
  game.GoTo(UIManager::STATE_START);
  SaveLoadList().OpenLoadList();
  // The list must have finished opening before the pad goes, so that the hidden button below is
  // due to the pad controls and not to a list still on its way.
  game.WaitUntil("the slots", [] { return !SaveLoadList().IsOpening(); });
  constexpr char BACK[] = "CanvasSaveLoadList/BaseAnchor/GeneralPlatformControls/Back";
  EXPECT_FALSE(game.IsShown(BACK));
  game.UnplugPad();
  game.Click(engine::Vec2{960, 40});
  game.DismissMessage();
  EXPECT_TRUE(game.IsShown(BACK));
  game.Click(BACK);
  // The current state cannot tell that the list is gone, since the title stays current under it,
  // so the list itself is asked.
  game.WaitUntil("the list closes", [] { return !SaveLoadList().IsOpened(); });
}

}  // namespace
