// A pad that SDL takes for a real one. It is plugged in for as long as it lives.
#pragma once

#include "engine/platform/Gamepad.h"

struct _SDL_Joystick;

class VirtualPad {
 public:
  enum class Layout { PlayStation, Xbox };

  explicit VirtualPad(Layout layout);
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;
  ~VirtualPad();

  // Triggers and stick directions move their axis.
  void Set(engine::PadButton button, bool down);
  // From -1 to 1 with y up.
  void Set(engine::PadAxis axis, float value);

 private:
  _SDL_Joystick* joystick_ = nullptr;
};
