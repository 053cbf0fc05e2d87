// Hands the pointer events of a node to code (signals) and to the game's route table (attributes).
#pragma once

#include <string>

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

namespace engine {

// It takes only the gestures that something listens to; the others go on to the nodes above. It needs a graphic on its
// node or below it to be hit. A clone keeps the routes but not the connections.
class PointerEvents : public Component, public PointerHandler {
 public:
  struct Outlet : Signal<const PointerEvent&> {
    std::string route;
  };

  Outlet enter, exit, down, up, click, potential_drag, begin_drag, drag, end_drag, wheel;

  const std::string& Arg() const { return arg_; }
  void SetArg(std::string arg) { arg_ = std::move(arg); }

  bool Takes(Gesture gesture) const override;
  void OnPointerEnter(const PointerEvent& event) override { Send(enter, event); }
  void OnPointerExit(const PointerEvent& event) override { Send(exit, event); }
  void OnPointerDown(const PointerEvent& event) override { Send(down, event); }
  void OnPointerUp(const PointerEvent& event) override { Send(up, event); }
  void OnPointerClick(const PointerEvent& event) override { Send(click, event); }
  void OnInitializePotentialDrag(const PointerEvent& event) override { Send(potential_drag, event); }
  void OnBeginDrag(const PointerEvent& event) override { Send(begin_drag, event); }
  void OnDrag(const PointerEvent& event) override { Send(drag, event); }
  void OnEndDrag(const PointerEvent& event) override { Send(end_drag, event); }
  void OnWheel(const PointerEvent& event) override { Send(wheel, event); }

  void Load(const Attributes& attributes) override;

 private:
  void Send(const Outlet& outlet, const PointerEvent& event);

  std::string arg_;
};

}  // namespace engine
