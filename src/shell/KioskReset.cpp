/*
 * Watches for idle players: each Update first lets a key press or a moved mouse restart the clock,
 * then works out the time left and resets the game, shows the countdown or hides it. The title and
 * the opening are exempt from the reset, though input there still restarts the clock.
 */
#include "shell/KioskReset.h"

#include "dialog/MessageManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "framework/Const.h"
#include "front/StateVideoPlayback.h"
#include "services/utility/Platform.h"
#include "shell/GameManager.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

constexpr double COUNTDOWN_SECONDS = 11;

}  // namespace

void KioskReset::RestartClock() { last_operation_time_ = Time::Now(); }

void KioskReset::NotePlayerInput() {
  RestartClock();
  Messages().HideMessageForAutoReset();
}

void KioskReset::Update() {
  if (Input::AnyKey()) NotePlayerInput();
  if (Utility::UseGeneralPlatformControls() && GameManager::GetMousePosition() != last_mouse_position_) {
    // Remembered so that only a movement counts as input, not a mouse lying still.
    last_mouse_position_ = GameManager::GetMousePosition();
    NotePlayerInput();
    // A film that the visitor chose from the album stops when they take the mouse.
    if (auto* films = static_cast<StateVideoPlayback*>(Ui().GetState(UIManager::STATE_VIDEOPLAYBACK))) {
      films->CancelVideoPlayback();
    }
  }

  const int state = Ui().CurrentState();
  if (state == UIManager::STATE_START || state == UIManager::STATE_OPENING) return;
  const double left = CONST::AUTO_RESET_AFTER_SECONDS - (Time::Now() - last_operation_time_);
  if (left <= 0) {
    // Restarted before the reset, so that the next frame finds a full period left and does not
    // reset again.
    RestartClock();
    Game().ResetGame();
  } else if (left <= COUNTDOWN_SECONDS) {
    Messages().ShowMessageForAutoReset(static_cast<float>(left));
  } else {
    Messages().HideMessageForAutoReset();
  }
}
