// The player's pad: the first one connected, before or after launch.
#pragma once

#include <string>

namespace engine {

enum class PadButton {
  DpadLeft,
  DpadRight,
  DpadDown,
  DpadUp,
  FaceLeft,
  FaceRight,
  FaceDown,
  FaceUp,
  StickLeft,
  StickRight,
  StickDown,
  StickUp,  // The left stick pushed well over.
  LeftShoulder,
  RightShoulder,
  LeftTrigger,
  RightTrigger,
  LeftStickClick,
  RightStickClick,
  Select,
  Start,
  TouchPad,
};
inline constexpr int PAD_BUTTON_COUNT = 21;

enum class PadAxis { LeftX, LeftY, RightX, RightY };
inline constexpr int PAD_AXIS_COUNT = 4;

// Unplugging the pad releases what was held and centres the sticks.
namespace Gamepad {

bool IsConnected();
// Empty with no pad. Every pad with the PlayStation layout answers "Sony DualShock 4", whatever its driver calls it.
std::string Name();

bool Held(PadButton button);
bool Pressed(PadButton button);  // This frame.
bool Released(PadButton button);
// From -1 to 1 with y up; exactly 0 in the dead zone.
float Axis(PadAxis axis);

// Motor strengths from 0 to 1, for `seconds`, or until stopped if that is 0.
void Rumble(float low, float high, float seconds = 0);
void StopRumble();
bool IsRumbling();

}  // namespace Gamepad
}  // namespace engine
