/*
 * Attaches a virtual controller to SDL, opens it and turns the engine's pad buttons and axes into
 * raw joystick state. Stick directions go through the axis overload, triggers swing an axis
 * between its two ends, and other buttons are looked up in a table. SDL's joystick subsystem must
 * be running before a pad is made.
 */
#include "support/VirtualPad.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

using engine::PadAxis;
using engine::PadButton;

namespace {

// The virtual joystick numbers its buttons as SDL numbers controller buttons. A button that is
// neither here nor in the switch in Set does nothing.
constexpr std::pair<PadButton, SDL_GameControllerButton> BUTTONS[] = {
    {PadButton::FaceDown, SDL_CONTROLLER_BUTTON_A},
    {PadButton::FaceRight, SDL_CONTROLLER_BUTTON_B},
    {PadButton::FaceLeft, SDL_CONTROLLER_BUTTON_X},
    {PadButton::FaceUp, SDL_CONTROLLER_BUTTON_Y},
    {PadButton::Select, SDL_CONTROLLER_BUTTON_BACK},
    {PadButton::Start, SDL_CONTROLLER_BUTTON_START},
    {PadButton::LeftStickClick, SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {PadButton::RightStickClick, SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {PadButton::LeftShoulder, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {PadButton::RightShoulder, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {PadButton::DpadUp, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {PadButton::DpadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {PadButton::DpadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {PadButton::DpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {PadButton::TouchPad, SDL_CONTROLLER_BUTTON_TOUCHPAD},
};

// SDL tells the layouts apart by their USB ids.
constexpr Uint16 PLAYSTATION_IDS[] = {0x054c, 0x09cc};
constexpr Uint16 XBOX_IDS[] = {0x045e, 0x02ea};

// SDL's own mapping for a virtual pad stops short of this button.
void MapTouchPad(int index) {
  // SDL hands over ownership of this string, so it is freed once copied. The added part reads
  // ",touchpad:b20", and adding a mapping for a known device replaces the earlier one.
  char* mapping = SDL_GameControllerMappingForDeviceIndex(index);
  const std::string extended = std::string(mapping) + ",touchpad:b" + std::to_string(SDL_CONTROLLER_BUTTON_TOUCHPAD);
  SDL_free(mapping);
  SDL_GameControllerAddMapping(extended.c_str());
}

}  // namespace

VirtualPad::VirtualPad(Layout layout) {
  const auto& ids = layout == Layout::PlayStation ? PLAYSTATION_IDS : XBOX_IDS;
  SDL_VirtualJoystickDesc description{};
  description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  description.naxes = SDL_CONTROLLER_AXIS_MAX;
  description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  description.vendor_id = ids[0];
  description.product_id = ids[1];
  description.name = "Virtual pad";
  // A failed attach gives a negative index, which SDL_JoystickOpen refuses in turn, so the one
  // null check covers both calls.
  const int index = SDL_JoystickAttachVirtualEx(&description);
  joystick_ = SDL_JoystickOpen(index);
  if (!joystick_) throw std::runtime_error(SDL_GetError());
  MapTouchPad(index);
  // A released trigger rests at the axis minimum; 0 is the middle of the raw range and would be
  // half pulled.
  Set(PadButton::LeftTrigger, false);
  Set(PadButton::RightTrigger, false);
}

VirtualPad::~VirtualPad() {
  // The id must be read before closing, which ends the use of the pointer. Detaching needs a
  // device index, and that can shift as other devices come and go, so the loop finds it again by
  // id.
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
  SDL_JoystickClose(joystick_);
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
  }
}

void VirtualPad::Set(PadButton button, bool down) {
  const auto trigger = [&](SDL_GameControllerAxis axis) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, down ? SDL_JOYSTICK_AXIS_MAX : SDL_JOYSTICK_AXIS_MIN);
  };
  switch (button) {
    // Letting go of either direction centres the axis, even if the opposite one is still held.
    case PadButton::StickLeft: return Set(PadAxis::LeftX, down ? -1.0f : 0.0f);
    case PadButton::StickRight: return Set(PadAxis::LeftX, down ? 1.0f : 0.0f);
    case PadButton::StickDown: return Set(PadAxis::LeftY, down ? -1.0f : 0.0f);
    case PadButton::StickUp: return Set(PadAxis::LeftY, down ? 1.0f : 0.0f);
    case PadButton::LeftTrigger: return trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    case PadButton::RightTrigger: return trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    default:
      for (const auto& [ours, physical] : BUTTONS) {
        if (ours == button) SDL_JoystickSetVirtualButton(joystick_, physical, down);
      }
  }
}

void VirtualPad::Set(PadAxis axis, float value) {
  // SDL's stick y grows downwards, so LeftY at 1 is sent as -32767. The axis number is passed on
  // unchanged and must match SDL's, and a value outside -1 to 1 would not fit in Sint16.
  const float sign = axis == PadAxis::LeftY || axis == PadAxis::RightY ? -1 : 1;
  SDL_JoystickSetVirtualAxis(joystick_, static_cast<int>(axis),
                             static_cast<Sint16>(value * sign * SDL_JOYSTICK_AXIS_MAX));
}
