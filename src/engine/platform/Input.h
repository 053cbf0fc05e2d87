// The mouse, touches and keys as they stand this frame. Positions are window pixels from the bottom left.
#pragma once

#include <span>

#include "engine/core/Math.h"

namespace engine {

enum class MouseButton { Left, Right, Middle };

enum class Key {
  Escape,
  Return,
  Space,
  Tab,
  Left,
  Right,
  Up,
  Down,
  LeftControl,
  RightControl,
  LeftShift,
  RightShift,
  A,
  F
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int id = 0;
  Vec2 position{0, 0};
  Vec2 delta{0, 0};  // Since the previous frame.
  TouchPhase phase = TouchPhase::Began;
};

// A button or finger goes down and comes up in different frames, however quick the tap, and is where it was then.
namespace Input {

// The first finger also acts as the left button and moves the mouse position, for code that just polls a pointer.
Vec2 MousePosition();
bool MouseHeld(MouseButton button = MouseButton::Left);
bool MousePressed(MouseButton button = MouseButton::Left);
bool MouseReleased(MouseButton button = MouseButton::Left);
// Notches this frame; y is positive away from the player.
Vec2 Wheel();
// False before the mouse first moves, after it leaves the window, and while a finger stands in for it.
bool MousePresent();

// Oldest first. A touch is listed one last time with the phase Ended.
std::span<const Touch> Touches();

bool KeyHeld(Key key);
bool KeyPressed(Key key);  // This frame; auto-repeat does not count.
// Any key, mouse button, finger or pad button, held or pressed this frame.
bool AnyKey();

bool HasFocus();

}  // namespace Input
}  // namespace engine
