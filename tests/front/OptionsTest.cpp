/*
 * Opens the options screen with mouse, touch and pad and checks that edits are previewed at once,
 * but reach the save only through OK and are undone by Cancel. The Options fixture runs its tests
 * once for each kind of controls, and Screen covers window sizes with the mouse. The remaining
 * tests build their own games to vary platform, pad and language. Most checks compare
 * EditedOptions, which holds what is being tried, with Save, which holds what has been applied.
 */
#include <gmock/gmock.h>

#include "dialog/MessageManager.h"
#include "driver/GameDriver.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Strings.h"
#include "engine/font/Font.h"
#include "engine/platform/Display.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"
#include "front/StateOptions.h"
#include "save/SaveData.h"
#include "services/AssetBundleManager.h"
#include "services/SoundManager.h"
#include "shell/UIManager.h"
#include "text/Localize.h"

namespace {

namespace Display = engine::Display;
using engine::PadButton;
using engine::Resolution;

constexpr char AREA[] = "CanvasOptions/CanvasChild/ScrollView/OptionsArea/";

// AREA ends in a slash, so path must not begin with one: At("Languages/Text") gives
// ".../OptionsArea/Languages/Text".
std::string At(std::string_view path) { return std::string(AREA) + std::string(path); }

// Enters the options by way of the title, so that leaving them, by OK or by Cancel, is expected to
// lead back to STATE_START.
class Options : public testing::TestWithParam<Controls> {
 protected:
  Options() { OpenFromTheTitle(); }

  void OpenFromTheTitle() {
    game.GoTo(UIManager::STATE_START);
    if (game.UsesPad()) {
      game.Press(PadButton::DpadDown);  // Options, after Start.
      game.Confirm();
    } else {
      game.Click("CanvasStart/Options");
    }
    game.WaitForState(UIManager::STATE_OPTIONS);
  }
  StateOptions& options() { return Ui().GetState<StateOptions>(); }
  // Reads the text as drawn on the row, so it shows the previewed language and not the saved one.
  std::string Title(std::string_view row) { return game.Find<engine::Text>(At(row) + "/Text").GetText(); }

  // Music to 3 and the next language, with the controls in use.
  void Edit() {
    if (game.UsesPad()) {
      // The pad steps from the current volume, so two presses reach 3 only from the volume a new
      // game starts with. The click on Block3 sets 3 directly.
      game.Press(PadButton::DpadLeft, 2);  // The music row is the first.
      while (options().SelectedRow() != "LANGUAGES") game.Press(PadButton::DpadDown);
      game.Press(PadButton::DpadRight);
    } else {
      game.Click(At("MusicVolume/Option/Volumes/Block3"));
      game.Click(At("Languages/Option/NextLanguage"));
    }
  }
  void Apply() {
    game.UsesPad() ? game.Press(PadButton::FaceUp)
                   : game.Click("CanvasOptions/CanvasChild/GeneralPlatformControls/ButtonOk");
  }
  // Needs an edit beforehand: only then is there a question to answer. Both ways of cancelling
  // lead to the same one, so the answer is shared.
  void Discard() {
    game.UsesPad() ? game.Cancel() : game.Click("CanvasOptions/CanvasChild/GeneralPlatformControls/ButtonCancel");
    game.AnswerQuestion(true);
  }

  // Members are built before the constructor's body runs, so OpenFromTheTitle already finds a game
  // with the controls under test.
  GameDriver game{{.controls = GetParam()}};
};
// The name generator prints the Controls value into each test's name, so a failure tells which
// controls it happened with.
INSTANTIATE_TEST_SUITE_P(, Options, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(Options, EditsArePreviewedInTheEditedLanguageAndKeptAfterOkAndARestart) {
  // Copied before the edit, to show later that the save still holds the old language during the
  // preview.
  const LanguageTagEx applied = Save().GetCurrentLanguage();
  const std::string english_title = Title("MusicVolume");
  const auto heading = [&] { return game.Find<engine::Text>("CanvasOptions/CanvasChild/BG/Heading").GetText(); };
  const std::string english_heading = heading();
  Edit();
  EXPECT_EQ(options().EditedOptions().MusicVolume, 3);
  // Volume 3 of 10 plays at 0.3, and does so before OK is pressed.
  EXPECT_NEAR(Sound().CurMU().GetVolume(), 0.3, 0.01);
  EXPECT_NE(Title("MusicVolume"), english_title);  // Drawn in the edited language...
  EXPECT_NE(heading(), english_heading);
  EXPECT_TRUE(Save().GetCurrentLanguage().Equals(applied));  // ...which the game has not taken yet.
  // Kept as a copy while the screen is open, since it is compared again after leaving and after
  // the restart.
  const LanguageTagEx chosen = options().EditedOptions().Language;

  Apply();
  game.WaitForState(UIManager::STATE_START);
  EXPECT_TRUE(Save().GetCurrentLanguage().Equals(chosen));
  EXPECT_EQ(Save().GetCurrentMusicVolume(), 3);

  // Repeating the checks after a restart shows that the values were stored, and not merely held in
  // memory.
  game.Restart();
  EXPECT_TRUE(Save().GetCurrentLanguage().Equals(chosen));
  EXPECT_EQ(Save().GetCurrentMusicVolume(), 3);
}

TEST_P(Options, CancelKeepsEverythingAsItWas) {
  // A separate copy, so the edits that follow cannot change what they are compared with.
  const OptionsSave before = Save().GetCurrentOptionsClone();
  Edit();
  Discard();
  game.WaitForState(UIManager::STATE_START);
  const OptionsSave after = Save().GetCurrentOptionsClone();
  EXPECT_TRUE(after.Language.Equals(before.Language));
  EXPECT_EQ(after.MusicVolume, before.MusicVolume);
  // The preview had turned the music to 0.3, so cancelling has to restore the sound as well as the
  // saved number.
  EXPECT_NEAR(Sound().CurMU().GetVolume(), before.MusicVolume / 10.0, 0.01);
}

TEST(OptionsRows, FollowThePlatform) {
  // Builds a new game for each configuration and returns the names as strings, because the rows
  // themselves go away with the game at the end of the call.
  const auto rows = [](const std::function<void(GameConfig&)>& configure, Controls controls = Controls::Mouse) {
    GameDriver game{{.controls = controls, .configure = configure}};
    game.GoTo(UIManager::STATE_OPTIONS);
    std::vector<std::string> names;
    for (const Option& row : Ui().GetState<StateOptions>().AvailableOptions()) names.push_back(row.Name());
    return names;
  };
  using testing::ElementsAre;
  // An empty function leaves the configuration alone. This desktop list is the baseline: touch
  // drops OPERATEMODE and RESOLUTIONS, and IOS adds ICLOUD to the touch list.
  EXPECT_THAT(rows({}), ElementsAre("MUSIC_VOLUME", "EFFECT_VOLUME", "SKIP_TEXTS", "DIFFICULTY", "OPERATEMODE",
                                    "LANGUAGES", "RESOLUTIONS", "RESET_TO_DEFAULTS"));
  EXPECT_THAT(rows({}, Controls::Touch), ElementsAre("MUSIC_VOLUME", "EFFECT_VOLUME", "SKIP_TEXTS", "DIFFICULTY",
                                                     "LANGUAGES", "RESET_TO_DEFAULTS"));
  EXPECT_THAT(rows([](GameConfig& config) { config.PLATFORM = PlatformProfile::IOS; }, Controls::Touch),
              ElementsAre("MUSIC_VOLUME", "EFFECT_VOLUME", "SKIP_TEXTS", "DIFFICULTY", "LANGUAGES", "ICLOUD",
                          "RESET_TO_DEFAULTS"));
  // Two settings act here: SWITCH removes OPERATEMODE and RESOLUTIONS even with mouse controls,
  // and SCREEN_ADJUSTABLE brings in ADJUST_SCREEN.
  EXPECT_THAT(rows([](GameConfig& config) {
                config.SCREEN_ADJUSTABLE = true;
                config.PLATFORM = PlatformProfile::SWITCH;
              }),
              ElementsAre("MUSIC_VOLUME", "EFFECT_VOLUME", "SKIP_TEXTS", "DIFFICULTY", "LANGUAGES", "ADJUST_SCREEN",
                          "RESET_TO_DEFAULTS"));
}

TEST(OptionsFonts, TheScreenDrawsItsTextsAgainAfterUnloadingItsFonts) {
  GameDriver game;
  game.GoTo(UIManager::STATE_START);
  // The second visit is the real test: by then the fonts have been unloaded once and must be back.
  for (int visit = 0; visit < 2; ++visit) {
    game.GoTo(UIManager::STATE_OPTIONS);
    // The titles, the buttons and the tip take fonts of a small set that is loaded for this screen alone.
    for (const std::string& path : {At("MusicVolume/Text"), At("SkipTexts/Option/ButtonOn/Text")}) {
      const engine::Font* font = game.Find<engine::Text>(path).GetFont();
      EXPECT_NE(font, nullptr) << path;
      // The heading serves as the counterexample, a text whose font does not come from the small
      // set.
      EXPECT_NE(font, game.Find<engine::Text>("CanvasOptions/CanvasChild/BG/Heading").GetFont()) << path;
    }
    game.Click("CanvasOptions/CanvasChild/GeneralPlatformControls/ButtonBack");
    game.WaitForState(UIManager::STATE_START);
    // The row can still be found after its screen has closed, but its text has let go of the font.
    EXPECT_EQ(game.Find<engine::Text>(At("MusicVolume/Text")).GetFont(), nullptr);
  }
}

// The default driver uses the mouse and has no pad plugged in, which is what makes choosing the
// joystick fail.
TEST(OptionsControls, ThePadWithoutAPadIsRefusedInTheEditedLanguage) {
  GameDriver game;
  game.GoTo(UIManager::STATE_OPTIONS);
  auto& options = Ui().GetState<StateOptions>();
  // Moves the edited language away from the applied one; while they are equal, the checks below
  // could not tell which of them the message uses.
  game.Click(At("Languages/Option/NextLanguage"));
  game.Click(At("OperateMode/Option/ButtonJoystick"));
  game.WaitForMessage();
  // This refers to the message on show, so everything read from it is read before DismissMessage.
  const Message& message = *Messages().CurrentMessage();
  // Must stop the test on failure, since the next lines dereference the value.
  ASSERT_TRUE(message.new_language_.has_value());
  EXPECT_EQ(*message.new_language_, options.EditedOptions().Language.language_tag_);
  EXPECT_EQ(message.content_, Localize(*message.new_language_, "UI", "common", "NO_JOYSTICK_CONNECTED"));
  game.DismissMessage();
  // The refused choice leaves no trace in the edited options, so OK would not save a mode that
  // cannot be used.
  EXPECT_EQ(options.EditedOptions().OperateMode, EOperateMode::KEYBOARD);
}

// The two questions are asked in the language the game speaks, which the player surely reads, whatever is tried.
TEST(OptionsControls, TheQuestionsAreAskedInTheAppliedLanguage) {
  // Without this setting the list has no ADJUST_SCREEN row and so no button to ask the first
  // question.
  GameDriver game{{.configure = [](GameConfig& config) { config.SCREEN_ADJUSTABLE = true; }}};
  game.GoTo(UIManager::STATE_OPTIONS);
  auto& options = Ui().GetState<StateOptions>();
  // The edit serves both questions: it separates the tried language from the applied one, and it
  // gives Cancel something to discard.
  game.Click(At("Languages/Option/NextLanguage"));
  const LanguageTag tried = *options.EditedOptions().Language.language_tag_;
  // Only the first element spells out its pair. The element type is deduced from it, and the
  // second is converted to match.
  for (const auto& [button, key] :
       {std::pair{At("AdjustScreen/Option/ButtonAdjust"), "ADJUST_SCREEN_CONFIRM"},
        {"CanvasOptions/CanvasChild/GeneralPlatformControls/ButtonCancel", "DISCARD_CHANGES_CONFIRM"}}) {
    SCOPED_TRACE(key);
    game.Click(button);
    game.WaitForMessage();
    const Message& question = *Messages().CurrentMessage();
    EXPECT_EQ(question.content_, Localize("UI", "options", key));
    // Guards the line above: if both languages had the same text, a match there would prove
    // nothing.
    EXPECT_NE(question.content_, Localize(tried, "UI", "options", key));
    EXPECT_FALSE(question.new_language_.has_value());
    // Answering no keeps the screen open with its edit, so the second question can be asked from
    // the same state.
    game.AnswerQuestion(false);
  }
  EXPECT_EQ(game.State(), UIManager::STATE_OPTIONS);
}

// Stepping through the languages keeps the pictures of the controls of the one on show only.
TEST(OptionsControls, OnlyTheTriedLanguagesControlPicturesStayLoaded) {
  GameDriver game;
  game.GoTo(UIManager::STATE_OPTIONS);
  auto& options = Ui().GetState<StateOptions>();
  // The tag goes into the name in lower case: one printed as en-US would give
  // "ui-general.bundle.en-us".
  const auto bundle = [](const LanguageTagEx& language) {
    return "ui-general.bundle." + engine::ToLower(language.language_tag_->ToTagString());
  };
  // Starts with the language at entry, so three steps make four names, of which only the last may
  // still be loaded.
  std::vector<std::string> seen = {bundle(options.EditedOptions().Language)};
  for (int step = 0; step < 3; ++step) {
    game.Click(At("Languages/Option/NextLanguage"));
    seen.push_back(bundle(options.EditedOptions().Language));
  }
  for (const std::string& name : seen) {
    // Compares names and not positions, which stays right even if the steps come round to a
    // language seen before.
    EXPECT_EQ(Bundles().IsBundleLoaded(name), name == seen.back()) << name;
  }
}

TEST(OptionsControls, SwitchBetweenThePadAndTheMouseOnTheDesktop) {
  GameDriver game{{.controls = Controls::Pad}};
  game.GoTo(UIManager::STATE_START);
  EXPECT_TRUE(game.IsShown("CanvasStart/ConsolePlatformControls"));
  game.GoTo(UIManager::STATE_OPTIONS);
  auto& options = Ui().GetState<StateOptions>();
  while (options.SelectedRow() != "OPERATEMODE") game.Press(PadButton::DpadDown);
  // Only the edited mode changes here. The pad stays in charge of the screen until FaceUp applies
  // the choice.
  game.Press(PadButton::DpadLeft);
  EXPECT_EQ(options.EditedOptions().OperateMode, EOperateMode::KEYBOARD);
  game.Press(PadButton::FaceUp);
  game.WaitForState(UIManager::STATE_START);
  EXPECT_TRUE(game.IsShown("CanvasStart/GeneralPlatformControls/Start"));
  EXPECT_FALSE(game.IsShown("CanvasStart/ConsolePlatformControls"));

  // And back, with the mouse.
  game.Click("CanvasStart/Options");
  game.WaitForState(UIManager::STATE_OPTIONS);
  // The pad is still plugged in, so unlike in the test without one this choice is accepted.
  game.Click(At("OperateMode/Option/ButtonJoystick"));
  game.Click("CanvasOptions/CanvasChild/GeneralPlatformControls/ButtonOk");
  game.WaitForState(UIManager::STATE_START);
  EXPECT_TRUE(game.IsShown("CanvasStart/ConsolePlatformControls"));
}

TEST(OptionsControls, UnpluggingThePadHandsTheScreenToTheMouse) {
  GameDriver game{{.controls = Controls::Pad}};
  game.GoTo(UIManager::STATE_START);
  game.GoTo(UIManager::STATE_OPTIONS);
  EXPECT_FALSE(game.IsShown("CanvasOptions/CanvasChild/GeneralPlatformControls"));
  game.UnplugPad();
  game.Wait(1);
  // Unplugging alone does not alter the save; the mode changes only after the click and the
  // message below.
  EXPECT_EQ(Save().GetCurrentOperateMode(), EOperateMode::JOYSTICK) << "the pad may come back";
  // The heading is not one of the options, which shows that a click need not hit a control to
  // bring up the message.
  game.Click("CanvasOptions/CanvasChild/BG/Heading");
  game.WaitForMessage();
  EXPECT_EQ(Messages().CurrentMessage()->content_, Localize("UI", "common", "NO_JOYSTICK_CONNECTED"));
  game.DismissMessage();
  // Dismissing the message switches the saved mode directly, without OK.
  EXPECT_EQ(Save().GetCurrentOperateMode(), EOperateMode::KEYBOARD);
  EXPECT_FALSE(game.IsShown("CanvasOptions/CanvasChild/ConsolePlatformControls"));
  // Nothing is left to apply: the edited mode does not ask for the pad that went.
  EXPECT_FALSE(Ui().GetState<StateOptions>().IsOptionsChanged());
  // A real edit made and applied with the mouse shows that the screen can be used to the end
  // without the pad.
  game.Click(At("MusicVolume/Option/Volumes/Block3"));
  game.Click("CanvasOptions/CanvasChild/GeneralPlatformControls/ButtonOk");
  game.WaitForState(UIManager::STATE_START);
  EXPECT_EQ(Save().GetCurrentMusicVolume(), 3);
  EXPECT_TRUE(game.IsShown("CanvasStart/GeneralPlatformControls/Start"));
}

// Uses the default mouse controls and leaves entering to each test, because the display mode has
// to be set before the screen opens and reads it.
class Screen : public testing::Test {
 protected:
  void Enter() { game.GoTo(UIManager::STATE_OPTIONS); }
  StateOptions& options() { return Ui().GetState<StateOptions>(); }
  // A change of size lays the screen out anew in the next frame.
  void Click(std::string_view button) {
    game.Click(At("Resolutions/Option/") + std::string(button));
    // Lets the new layout take effect, so that the next click finds its button where it is then
    // drawn.
    game.Frames(2);
  }
  void Cancel() {
    game.Click("CanvasOptions/CanvasChild/GeneralPlatformControls/ButtonCancel");
    game.AnswerQuestion(true);
    // Waits until the screen has gone, since the tests then read the restored size or enter again.
    game.Settle();
  }

  GameDriver game;
};

TEST_F(Screen, AWindowNeverTakesTheLargestSizeAndFullScreenAlwaysDoes) {
  Display::SetMode({1280, 720}, false);
  Enter();
  const auto& sizes = options().AvailableResolutions();
  // The checks index the last size and the one before it. With three sizes, full screen takes
  // index 2 and a window stops at index 1, which still has a smaller one below it.
  ASSERT_GE(sizes.size(), 3u);
  Click("ButtonFullScreen");
  EXPECT_EQ(Display::CurrentResolution(), sizes.back());
  EXPECT_TRUE(Display::IsFullScreen());
  Click("ButtonWindowed");
  EXPECT_EQ(Display::CurrentResolution(), sizes[sizes.size() - 2]);
  Click("NextResolution");
  // The window already has the largest size allowed to it, so Next must leave the choice where it
  // is.
  EXPECT_EQ(options().EditedResolution(), sizes[sizes.size() - 2]);
}

TEST_F(Screen, CancelPutsBackTheRealSizeAndOnlyAfterAnEdit) {
  const Resolution odd{1111, 677};  // In no list of sizes.
  Display::SetMode(odd, false);
  Enter();
  // The size offered for it is no edit: Back stays the way out.
  EXPECT_FALSE(options().IsOptionsChanged());
  EXPECT_TRUE(game.IsShown("CanvasOptions/CanvasChild/GeneralPlatformControls/ButtonBack"));
  // An edit that has nothing to do with the size makes Cancel available, so the first round checks
  // that cancelling does not replace the odd size with the one offered for it.
  game.Click(At("SkipTexts/Option/ButtonOn"));
  Cancel();
  EXPECT_EQ(Display::CurrentResolution(), odd);

  Enter();
  // The second round edits the size itself. It takes effect before OK, so Cancel has to put the
  // old one back.
  Click("PrevResolution");
  EXPECT_NE(Display::CurrentResolution(), odd);
  Cancel();
  EXPECT_EQ(Display::CurrentResolution(), odd);
  EXPECT_FALSE(Display::IsFullScreen());
}

TEST(OptionsShoulders, StepTheSizeUnlessTheSelectionMayBeMoving) {
  GameDriver game{{.controls = Controls::Pad}};
  Display::SetMode({1600, 900}, false);
  game.GoTo(UIManager::STATE_OPTIONS);
  auto& options = Ui().GetState<StateOptions>();
  while (options.SelectedRow() != "RESOLUTIONS") game.Press(PadButton::DpadDown);
  const Resolution entry = options.EditedResolution();
  // Makes sure 1600 by 900 is offered as it is; otherwise entry would already be some other size
  // and the comparisons would say little.
  ASSERT_EQ(entry, (Resolution{1600, 900}));

  // With the stick held down the selection may be leaving this row, so the shoulder must not
  // change the size.
  game.Hold(PadButton::StickDown);
  game.Press(PadButton::LeftShoulder);
  EXPECT_EQ(options.EditedResolution(), entry);
  game.Hold(PadButton::StickDown, false);
  // The release needs a frame to be noticed. The stick may have moved the selection meanwhile, so
  // the row is then looked up again.
  game.Frames(1);
  while (options.SelectedRow() != "RESOLUTIONS") game.Press(PadButton::DpadDown);

  // Sideways the stick changes nothing on this row that a shoulder would wait for.
  game.Hold(PadButton::StickLeft);
  game.Press(PadButton::LeftShoulder);
  game.Hold(PadButton::StickLeft, false);
  // Relies on 1600 by 900 having a neighbour in the list for the left shoulder to step to.
  EXPECT_NE(options.EditedResolution(), entry);
}

}  // namespace
