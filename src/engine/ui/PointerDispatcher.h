// Turns the state of the mouse or a finger, frame by frame, into pointer events.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/ui/GraphicList.h"
#include "engine/ui/Pointer.h"

namespace engine {

struct PointerState {
  struct Button {
    bool pressed = false;  // went down in this frame, though it may be up again
    bool held = false;
  };

  Vec2 position{0, 0};
  Vec2 wheel{0, 0};
  std::array<Button, 3> buttons;  // by PointerButton
  bool touch = false;             // a finger hovers only while it is down
  bool in_window = true;
};

// It follows one press at a time: other buttons are ignored until that one is released.
class PointerDispatcher {
 public:
  void Dispatch(const PointerState& state);
  // Notes what lies under the pointer in a frame just painted. If the pointer then rests, the next Dispatch need not
  // walk the scene to find out.
  void LookAt(const GraphicList& painted) { seen_.emplace(painted.HitTest(event_.position)); }

  // The node of the topmost pointer target at a point of the window.
  Node* HitTest(Vec2 point);

 private:
  struct Press {
    Ref<Node> pressed;
    Ref<Node> dragged;
  };

  Node* FindHit(const PointerState& state);
  void Hover(Node* hit);
  void BeginPress(PointerButton button);
  void ContinuePress();
  void EndPress();

  GraphicList graphics_;
  PointerEvent event_;
  std::optional<Press> press_;
  std::optional<Ref<Node>> seen_;
  std::vector<Ref<Node>> hovered_;  // the node that was hit and all above it
  std::vector<Ref<Node>> hovered_before_;
};

}  // namespace engine
