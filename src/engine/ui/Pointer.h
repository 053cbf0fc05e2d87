// What the mouse or a finger tells a widget.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;

// Pixels that a press must travel to become a drag.
inline constexpr float DRAG_THRESHOLD = 10;

enum class PointerButton { Left, Right, Middle };

// Positions are window pixels from the bottom left, which is world space: Node::WorldToLocal converts them.
struct PointerEvent {
  Vec2 position{0, 0};
  Vec2 delta{0, 0};  // since the previous frame
  Vec2 press_position{0, 0};
  Vec2 wheel{0, 0};                            // notches; y is positive away from the player
  PointerButton button = PointerButton::Left;  // a finger is the left button
  bool touch = false;
  bool dragging = false;  // stays true for the up and the click that end a drag
  Ref<Node> hit;          // the topmost target under the pointer
};

// Each gesture goes to the nearest node, from the one that was hit upwards, with a live handler that takes it; there
// every live handler hears it. Enter and exit go to the node that was hit and to all above it.
enum class Gesture {
  Press,  // down, up, click
  Drag,   // potential drag, begin drag, drag, end drag
  Wheel,
};

// A second base for a component that wants pointer events. A whole press runs: down, potential drag, begin drag, drag,
// up, click, end drag. When the drag belongs to another node than the press, its beginning brings the up and there is
// no click.
class PointerHandler {
 public:
  virtual bool Takes(Gesture gesture) const { return gesture == Gesture::Press; }

  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnInitializePotentialDrag(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnWheel(const PointerEvent&) {}

 protected:
  ~PointerHandler() = default;
};

}  // namespace engine
