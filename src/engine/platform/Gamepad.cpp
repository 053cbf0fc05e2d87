/*
 * Keeps the state of one game controller and answers the game's questions about it. Events arrive
 * through HandleGamepadEvent, which drops those of other pads and turns buttons and axes into
 * switches and axis values. BeginGamepadFrame clears the presses and releases of the last frame,
 * so it must run before the events of the new one. An event that would change a switch twice in a
 * frame is refused, to be offered again later.
 */
#include "engine/platform/Gamepad.h"

#include <SDL_events.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Time.h"
#include "engine/platform/Devices.h"

namespace engine {
namespace {

constexpr float DEAD_ZONE = 0.2f;
// An axis read as a button comes up later than it went down, so that a trembling thumb does not chatter.
constexpr float PRESS_AT = 0.55f;
// A reading of 0.5 thus keeps a held button down but does not press one that is up.
constexpr float RELEASE_AT = 0.4f;
// SDL is given no end for a rumble; `rumble_until` holds it, and BeginGamepadFrame acts on it.
constexpr Uint32 UNTIL_STOPPED = 0;

constexpr std::pair<SDL_GameControllerButton, PadButton> BUTTONS[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_X, PadButton::FaceLeft},
    {SDL_CONTROLLER_BUTTON_B, PadButton::FaceRight},
    {SDL_CONTROLLER_BUTTON_A, PadButton::FaceDown},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::FaceUp},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStickClick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStickClick},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Select},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_TOUCHPAD, PadButton::TouchPad},
};

struct AxisButton {
  SDL_GameControllerAxis axis;
  float sign;
  PadButton button;
};

// A stick's axis feeds two buttons, told apart by sign. SDL's vertical axes grow downwards, so a
// positive value is StickDown.
constexpr AxisButton AXIS_BUTTONS[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, -1, PadButton::StickLeft},
    {SDL_CONTROLLER_AXIS_LEFTX, 1, PadButton::StickRight},
    {SDL_CONTROLLER_AXIS_LEFTY, 1, PadButton::StickDown},
    {SDL_CONTROLLER_AXIS_LEFTY, -1, PadButton::StickUp},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1, PadButton::LeftTrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1, PadButton::RightTrigger},
};

struct State {
  SDL_GameController* pad = nullptr;
  SDL_JoystickID id = -1;
  std::array<devices::Switch, PAD_BUTTON_COUNT> buttons;
  std::array<float, PAD_AXIS_COUNT> axes{};
  double rumble_until = 0;
} state;

devices::Switch& SwitchOf(PadButton button) { return state.buttons[static_cast<size_t>(button)]; }

// False when the switch has already changed in this frame and would change again. A press and a
// release that arrive together are so spread over two frames, and the game sees the button held in
// the first. Setting the state it already has does nothing and succeeds.
bool Set(PadButton button, bool down) {
  devices::Switch& target = SwitchOf(button);
  if (target.held != down && target.Changed()) return false;
  target.Set(down);
  return true;
}

void OpenFirstPad() {
  for (int index = 0; !state.pad && index < SDL_NumJoysticks(); ++index) {
    if (SDL_IsGameController(index)) state.pad = SDL_GameControllerOpen(index);
  }
  // Events name a pad by its instance id, not by the index used to open it. With no pad, -1
  // matches none.
  state.id = state.pad ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(state.pad)) : -1;
}

void ClosePad() {
  if (state.pad) SDL_GameControllerClose(std::exchange(state.pad, nullptr));
  // Set, rather than a plain reset, so that a button held as the pad goes away still reports its
  // release. `id` is left for the callers to renew.
  for (devices::Switch& button : state.buttons) button.Set(false);
  state.axes = {};
  state.rumble_until = 0;
}

bool HandleButton(const SDL_ControllerButtonEvent& event) {
  for (const auto& [physical, button] : BUTTONS) {
    if (physical == event.button) return Set(button, event.state == SDL_PRESSED);
  }
  return true;
}

bool HandleAxis(const SDL_ControllerAxisEvent& event) {
  // The lowest raw value, -32768, would come out just below -1.
  const float value = std::max(-1.0f, event.value / static_cast<float>(SDL_JOYSTICK_AXIS_MAX));
  for (const auto& [axis, sign, button] : AXIS_BUTTONS) {
    // Judged on the raw value, before the dead zone is taken off. When this refuses, the axis is
    // not stored either; offering the same event again is harmless, as switches already set stay
    // as they are.
    if (axis == event.axis && !Set(button, value * sign > (SwitchOf(button).held ? RELEASE_AT : PRESS_AT)))
      return false;
  }
  if (event.axis < PAD_AXIS_COUNT) {
    const bool vertical = event.axis == SDL_CONTROLLER_AXIS_LEFTY || event.axis == SDL_CONTROLLER_AXIS_RIGHTY;
    // What lies past the dead zone is stretched back to the full range, so the value does not jump
    // at its edge: 0.6 gives 0.4 / 0.8 = 0.5. Vertical axes are turned round to make up positive.
    const float beyond = (std::abs(value) - DEAD_ZONE) / (1 - DEAD_ZONE);
    state.axes[event.axis] = beyond > 0 ? std::copysign(beyond, vertical ? -value : value) : 0;
  }
  return true;
}

// The comparison sends negative strengths to 0, and larger ones are held to 1 before the cast,
// which would not fit otherwise.
Uint16 MotorSpeed(float strength) { return strength > 0 ? static_cast<Uint16>(Clamp01(strength) * 0xffff) : 0; }

}  // namespace

namespace devices {

void ResetGamepad() {
  // Closed first, as clearing the state would lose the handle. The clearing then also drops the
  // releases that ClosePad has just reported.
  ClosePad();
  state = {};
}

void BeginGamepadFrame() {
  for (Switch& button : state.buttons) button.BeginFrame();
  // StopRumble sets the time back to 0, so this happens once for each rumble.
  if (state.rumble_until > 0 && !Gamepad::IsRumbling()) Gamepad::StopRumble();
}

bool HandleGamepadEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEREMOVED:
      // Whichever pad went, the next case looks for another to open, and does nothing while one is
      // still open.
      if (event.cdevice.which == state.id) ClosePad();
      [[fallthrough]];
    case SDL_CONTROLLERDEVICEADDED: OpenFirstPad(); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: return event.cbutton.which != state.id || HandleButton(event.cbutton);
    case SDL_CONTROLLERAXISMOTION: return event.caxis.which != state.id || HandleAxis(event.caxis);
    default: return true;
  }
}

}  // namespace devices

namespace Gamepad {

bool IsConnected() { return state.pad != nullptr; }

std::string Name() {
  if (!state.pad) return {};
  const SDL_GameControllerType type = SDL_GameControllerGetType(state.pad);
  if (type == SDL_CONTROLLER_TYPE_PS3 || type == SDL_CONTROLLER_TYPE_PS4 || type == SDL_CONTROLLER_TYPE_PS5) {
    return "Sony DualShock 4";
  }
  const char* name = SDL_GameControllerName(state.pad);
  return name && *name ? name : "Gamepad";
}

bool Held(PadButton button) { return SwitchOf(button).held; }
bool Pressed(PadButton button) { return SwitchOf(button).pressed; }
bool Released(PadButton button) { return SwitchOf(button).released; }
float Axis(PadAxis axis) { return state.axes[static_cast<size_t>(axis)]; }

void Rumble(float low, float high, float seconds) {
  if (!state.pad) return;
  SDL_GameControllerRumble(state.pad, MotorSpeed(low), MotorSpeed(high), UNTIL_STOPPED);
  // A duration of 0 or less lasts until StopRumble or the loss of the pad. Half a second begun at
  // 10 ends with the first frame at 10.5 or later.
  const double until = seconds > 0 ? Time::Real() + seconds : std::numeric_limits<double>::infinity();
  // With both motors at rest there is nothing to stop later, whatever the duration.
  state.rumble_until = low > 0 || high > 0 ? until : 0;
}

void StopRumble() { Rumble(0, 0); }
bool IsRumbling() { return Time::Real() < state.rumble_until; }

}  // namespace Gamepad
}  // namespace engine
