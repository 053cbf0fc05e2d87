/*
 * Visits the screens around the start of a game, from the opening and the logo to the options and
 * the store's sign-in, and pictures each after a wait for it to settle. The fixture's tests run
 * for mouse, touch and pad; where a test has to act, the pad presses buttons and the others click
 * or glide to a path in the canvas. The film runs once, with the default controls.
 */
#include "dialog/DialogWatch.h"
#include "front/StateOpening.h"
#include "front/StateSDKLogin.h"
#include "front/StateVideoPlayback.h"
#include "gallery/Gallery.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "shell/UIManager.h"

namespace {

class FrontGallery : public testing::TestWithParam<Controls> {
 protected:
  Gallery game{GetParam()};
};
INSTANTIATE_TEST_SUITE_P(, FrontGallery, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(FrontGallery, OpeningPagesAndLogos) {
  // Entered again from the logo, as the game comes to it.
  game.GoTo(UIManager::STATE_LOGO);
  game.GoTo(UIManager::STATE_OPENING);
  // Pages count from 1 up to and including PAGE_COUNT, and each is pictured before it is turned.
  // The turn after the last one leads to the logo, which is the state awaited below.
  for (int page = 1; page <= StateOpening::PAGE_COUNT; ++page) {
    game.Shoot(fmt::format("opening-{}", page));
    game.UsesPad() ? game.Confirm() : game.Click("CanvasOpening/BG");
    game.Wait(0.7);
  }
  game.WaitForState(UIManager::STATE_LOGO);
  game.Shoot("logo-1");
  game.Wait(5);
  game.Shoot("logo-2");
}

TEST_P(FrontGallery, Title) {
  game.GoTo(UIManager::STATE_START);
  game.Wait(3);
  game.Shoot("title-new");

  // Done only after the first picture, so that title-new comes before this test has saved
  // anything. Going back by way of the logo has the title entered afresh with the save in place.
  DataSaver::SaveGameData(1);
  DataSaver::HasExistingData = true;
  game.GoTo(UIManager::STATE_LOGO);
  game.GoTo(UIManager::STATE_START);
  game.Wait(3);
  game.Shoot("title-saved");
  if (game.UsesPad()) {
    game.Press(engine::PadButton::DpadLeft, 4);
    game.Confirm();
  } else {
    game.Click("CanvasStart/WeChat");
  }
  game.Wait(0.3);
  game.Shoot("title-share");
}

TEST_P(FrontGallery, Difficulty) {
  game.GoTo(UIManager::STATE_DIFFICULTY);
  game.Shoot("difficulty-normal");
  if (game.UsesPad()) {
    game.Press(engine::PadButton::DpadDown);
  } else if (game.GetControls() == Controls::Touch) {
    game.Click("CanvasDifficulty/CanvasChild/DifficultiesAnchor/VeryHard");
  } else {
    game.GlideTo("CanvasDifficulty/CanvasChild/DifficultiesAnchor/VeryHard");
  }
  game.Wait(0.3);
  game.Shoot("difficulty-very-hard");
}

TEST_P(FrontGallery, Options) {
  game.GoTo(UIManager::STATE_OPTIONS);
  game.Shoot("options");
  const std::string area = "CanvasOptions/CanvasChild/ScrollView/OptionsArea/";
  if (game.UsesPad()) {
    game.Press(engine::PadButton::DpadLeft, 2);
    game.Press(engine::PadButton::DpadDown, 5);
    game.Press(engine::PadButton::DpadRight);
  } else {
    game.Click(area + "MusicVolume/Option/Volumes/Block3");
    game.Click(area + "Languages/Option/NextLanguage");
  }
  game.Wait(0.3);
  game.Shoot("options-edited");
}

TEST_P(FrontGallery, StoreSignIn) {
  game.GoTo(UIManager::STATE_SDKLOGIN);
  game.Shoot("store-privacy");
  // Calls the handler directly, so that one step serves all three kinds of controls.
  Ui().GetState<StateSDKLogin>().OnKivkivAgreePrivacyPolicy();
  game.Frames(3);
  game.Shoot("store-sign-in");
}

TEST_P(FrontGallery, AdjustScreen) {
  game.GoTo(UIManager::STATE_ADJUSTSCREEN);
  game.Shoot("adjust-screen");
}

TEST(FilmGallery, OpeningFilm) {
  Gallery game;
  // Named before the state is entered, so that the name is already there when it starts.
  Ui().GetState<StateVideoPlayback>().SetMovieName("opening");
  game.GoTo(UIManager::STATE_VIDEOPLAYBACK);
  game.Wait(3);
  game.Shoot("film-opening");
}

}  // namespace
