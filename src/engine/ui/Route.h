// Routes: the handler names that scene files put on widgets, such as click="OnStartClickStart".
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"

namespace engine {

class Node;
struct PointerEvent;

struct RouteCall {
  std::string name;
  std::string arg;                      // the widget's arg="..."
  Node* source = nullptr;               // the widget's node
  const PointerEvent* event = nullptr;  // null when no pointer caused the call
  Vec2 scroll_position{0, 0};           // of a scroll view that moved, as ScrollView::Fraction gives it
};

// The game connects its route table here. Calls with an empty name are not sent.
Signal<const RouteCall&>& Routes();
void CallRoute(const RouteCall& call);

}  // namespace engine
