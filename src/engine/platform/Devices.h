// The window's side of Input, Gamepad and Display. Only the platform layer includes this.
#pragma once

#include "engine/core/Math.h"

union SDL_Event;

namespace engine::devices {

// A button's state over one frame.
struct Switch {
  bool held = false;
  bool pressed = false;
  bool released = false;

  bool Changed() const { return pressed || released; }
  void BeginFrame() { pressed = released = false; }
  void Set(bool down) {
    if (down == held) return;
    held = down;
    (down ? pressed : released) = true;
  }
};

// Each Handle answers false for an event that must wait for the next frame, lest it hide an earlier one.

void ResetInput();
void BeginInputFrame();
// `window_size` is in the units of the window system's events.
bool HandleInputEvent(const SDL_Event& event, Vec2 window_size);

void ResetGamepad();
void BeginGamepadFrame();
bool HandleGamepadEvent(const SDL_Event& event);

}  // namespace engine::devices
