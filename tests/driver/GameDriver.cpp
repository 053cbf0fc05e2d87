/*
 * Launches the whole game for a test and offers waits and inputs that suit the controls in use.
 * The constructor prepares assets, touch, pad and locale before Start, because the game meets them
 * as it launches. Start loads the settings, launches, and returns once the first screen has
 * settled; Restart goes through it again. The later methods poll the game's state through
 * WaitUntil, so a test goes on only when a screen or message is ready for input.
 */
#include "driver/GameDriver.h"

#include <cstdlib>
#include <ostream>

#include "app/Launch.h"
#include "dialog/MessageManager.h"
#include "engine/platform/Os.h"
#include "framework/GameConfig.h"
#include "save/SaveData.h"
#include "shell/GameManager.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

// The locale of a machine set up in that language, as the game reads it on its first start.
std::string LocaleOf(const LanguageTag& tag) {
  // Chinese is told apart by script: Hant gives zh_TW, anything else zh_CN. A language not listed
  // falls back to English.
  switch (tag.language_) {
    case Language::fra: return "fr_FR";
    case Language::esp: return "es_ES";
    case Language::rus: return "ru_RU";
    case Language::jpn: return "ja_JP";
    case Language::cmn: return tag.script_ == Script::Hant ? "zh_TW" : "zh_CN";
    default: return "en_US";
  }
}

}  // namespace

// Also names the parameterised tests, through PrintToStringParamName, so the words must stay valid
// in a test name: letters, digits and underscores.
std::ostream& operator<<(std::ostream& stream, Controls controls) {
  return stream << (controls == Controls::Mouse ? "Mouse" : controls == Controls::Touch ? "Touch" : "Pad");
}

GameDriver::GameDriver(GameSetup setup) : Driver(setup.size), setup_(std::move(setup)) {
  const std::string& fixture = setup_.fixture;
  // An empty or absolute path is used as it stands; "story" becomes fixtures/story under the
  // program's folder.
  Os::SetAssetsFolder(fixture.empty() || fixture.starts_with('/') ? fixture
                                                                  : Os::ProgramFolder() + "/fixtures/" + fixture);
  UseTouch(setup_.controls == Controls::Touch);
  if (UsesPad()) PlugPad(setup_.pad);
  if (!setup_.language.empty()) setenv("LANGUAGE", LocaleOf(LanguageTag::Parse(setup_.language)).c_str(), 1);
  Start();
  // Set after Start, since it goes into the save of the running game.
  if (!setup_.language.empty()) Save().SetCurrentLanguage(LanguageTagEx(LanguageTag::Parse(setup_.language)));
}

// The settings, assets folder and command line outlive the driver, so they are reset for the next
// test once the game is closed.
GameDriver::~GameDriver() {
  Close();
  GameConfig::Unload();
  Os::SetAssetsFolder("");
  Os::SetCommandLine({});
}

// Unloading first makes a restart begin from fresh settings. The test's configure runs after the
// touch profile, so it can override it, and before Launch.
void GameDriver::Start() {
  GameConfig::Unload();
  if (setup_.controls == Controls::Touch) GameConfig::Instance().PLATFORM = PlatformProfile::MOBILE;
  if (setup_.configure) setup_.configure(GameConfig::Instance());
  Launch(App());
  WaitForStartUp();
  // So that what a test opens first lies above the first screen, and takes the pad from it.
  Settle();
}

void GameDriver::Restart() {
  Reopen();
  Start();
}

void GameDriver::WaitForStartUp() {
  WaitUntil("start-up", [] { return Game().IsStarted(); });
}

int GameDriver::State() const { return Ui().CurrentState(); }

void GameDriver::WaitForState(int state, double limit_seconds) {
  // The order matters: the state is looked up only once it is known to be the current one.
  const auto arrived = [&] { return State() == state && !Ui().IsChangingState() && !Ui().GetState(state)->IsFading(); };
  try {
    WaitUntil(fmt::format("screen {}", state), arrived, limit_seconds);
  } catch (const std::runtime_error& error) {
    throw std::runtime_error(fmt::format("{}, on screen {}", error.what(), State()));
  }
}

// A current state without a screen object counts as not fading.
void GameDriver::Settle() {
  WaitUntil("the screen to settle", [this] {
    const StateBase* screen = Ui().GetState(State());
    return !Ui().IsChangingState() && !(screen && screen->IsFading());
  });
}

// Only arrival at this very state ends the wait, so a request that the game diverts to another
// screen fails at the time limit.
void GameDriver::GoTo(int state) {
  Settle();
  Ui().ChangeState(state);
  WaitForState(state);
}

void GameDriver::Confirm() {
  Press(GameConfig::Instance().OKCANCEL_REVERT ? PadButton::FaceDown : PadButton::FaceRight);
}
void GameDriver::Cancel() {
  Press(GameConfig::Instance().OKCANCEL_REVERT ? PadButton::FaceRight : PadButton::FaceDown);
}

void GameDriver::Pick(Target target) {
  Click(target);
  if (setup_.controls == Controls::Touch) Click(target);
}

void GameDriver::WaitForMessage() {
  WaitUntil("a message", [] {
    const Message* message = Messages().CurrentMessage();
    return message && message->state_ == Message::STATE_SHOWN;
  });
}

// Anything short of fully shown counts as closed, even a next message that is still on its way in.
void GameDriver::WaitForMessageToClose() {
  WaitUntil("the message to close", [] {
    const Message* message = Messages().CurrentMessage();
    return !message || message->state_ < Message::STATE_SHOWN;
  });
}

void GameDriver::DismissMessage() {
  WaitForMessage();
  UsesPad() && HasPad() ? Confirm() : Click("CanvasMessage/BG");
  WaitForMessageToClose();
}

void GameDriver::AnswerQuestion(bool yes) {
  WaitForMessage();
  if (UsesPad() && HasPad()) {
    Press(yes ? PadButton::DpadRight : PadButton::DpadLeft);
    Confirm();
  } else {
    Pick(yes ? "CanvasMessage/BGMsgConfirm/YES" : "CanvasMessage/BGMsgConfirm/NO");
  }
  WaitForMessageToClose();
}

void GameDriver::ChooseOption(int index) {
  WaitForMessage();
  if (UsesPad()) {
    // No option is armed at first, so index 0 takes one press and index 2 takes three.
    Press(PadButton::DpadDown, index + 1);
    Confirm();
  } else {
    const Node& first_row = Find("CanvasMessage/BGMsgOptions/Button");
    // The rows are siblings, so the one wanted is counted on from the first.
    Pick(first_row.Parent()->Child(first_row.SiblingIndex() + index));
  }
  WaitForMessageToClose();
}
