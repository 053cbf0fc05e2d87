/*
 * Dispatch takes one frame's pointer state, finds the node under the pointer, updates the hover,
 * continues or ends the running press, begins a new one, and delivers the wheel last. Its steps
 * share one PointerEvent, whose hit, position and delta are filled in before any handler of the
 * frame runs. Press, drag and wheel go to the nearest node, from the hit upwards, with a live
 * handler that takes the gesture; enter and exit concern the hit and all its ancestors. Nodes are
 * held between frames as Refs, because handlers may destroy them.
 */
#include "engine/ui/PointerDispatcher.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

using Message = void (PointerHandler::*)(const PointerEvent&);

PointerHandler* LiveHandler(Component& component) {
  return component.IsLive() ? dynamic_cast<PointerHandler*>(&component) : nullptr;
}

Node* FindTaker(Node* hit, Gesture gesture) {
  for (Node* node = hit; node; node = node->Parent()) {
    for (const auto& component : node->Components()) {
      if (const PointerHandler* handler = LiveHandler(*component); handler && handler->Takes(gesture)) return node;
    }
  }
  return nullptr;
}

// By index and through a handle, since a handler may add components or destroy the node.
void Send(const Ref<Node> node, Message message, const PointerEvent& event) {
  // Every live handler on the node gets the message, including one whose Takes refused the gesture
  // that chose the node.
  for (size_t i = 0; node && i < node->Components().size(); ++i) {
    if (PointerHandler* handler = LiveHandler(*node->Components()[i])) (handler->*message)(event);
  }
}

bool Holds(const std::vector<Ref<Node>>& nodes, const Node* node) {
  return std::ranges::find(nodes, node, &Ref<Node>::Get) != nodes.end();
}

}  // namespace

Node* PointerDispatcher::HitTest(Vec2 point) {
  graphics_.Collect(Scene::Current().Root());
  return graphics_.HitTest(point);
}

Node* PointerDispatcher::FindHit(const PointerState& state) {
  const auto seen = std::exchange(seen_, std::nullopt);
  const auto& finger = state.buttons[static_cast<size_t>(PointerButton::Left)];
  // press_ keeps a finger present in the frame in which it lifts, so that EndPress still has a hit
  // to compare for the click.
  const bool present = state.touch ? finger.pressed || finger.held || press_ : state.in_window;
  if (!present) return nullptr;
  // event_.position is still the previous frame's here, the one LookAt tested, since Dispatch
  // overwrites it only after this call.
  const bool resting = !press_ && state.position == event_.position && state.wheel == Vec2{0, 0} &&
                       std::ranges::none_of(state.buttons, &PointerState::Button::pressed);
  return resting && seen ? seen->Get() : HitTest(state.position);
}

void PointerDispatcher::Dispatch(const PointerState& state) {
  event_.hit = FindHit(state);
  event_.delta = state.position - event_.position;
  event_.position = state.position;
  event_.wheel = state.wheel;
  event_.touch = state.touch;
  Hover(event_.hit);

  if (press_) {
    const auto& button = state.buttons[static_cast<size_t>(event_.button)];
    // A button that is down but also newly pressed was let go in between, so the old press ends
    // and the loop below begins another.
    if (button.held && !button.pressed) {
      ContinuePress();
    } else {
      EndPress();
    }
  }
  // A press that went down and up within one frame begins and ends in the same turn, which leaves
  // the next button free to begin its own.
  for (size_t i = 0; i < state.buttons.size() && !press_; ++i) {
    if (!state.buttons[i].pressed) continue;
    BeginPress(static_cast<PointerButton>(i));
    if (!state.buttons[i].held) EndPress();
  }

  if (state.wheel != Vec2{0, 0}) Send(FindTaker(event_.hit, Gesture::Wheel), &PointerHandler::OnWheel, event_);
  if (state.touch && !press_) Hover(nullptr);
}

void PointerDispatcher::Hover(Node* hit) {
  std::swap(hovered_, hovered_before_);
  hovered_.clear();
  for (Node* node = hit; node; node = node->Parent()) hovered_.emplace_back(node);

  // Moving from node A to its sibling B under P compares {A, P, ...} with {B, P, ...}: A gets an
  // exit, then B an enter, and P nothing.
  for (const auto& node : hovered_before_) {
    if (!Holds(hovered_, node)) Send(node, &PointerHandler::OnPointerExit, event_);
  }
  for (const auto& node : hovered_) {
    if (!Holds(hovered_before_, node)) Send(node, &PointerHandler::OnPointerEnter, event_);
  }
}

void PointerDispatcher::BeginPress(PointerButton button) {
  event_.button = button;
  event_.press_position = event_.position;
  event_.delta = {0, 0};
  press_ = Press{FindTaker(event_.hit, Gesture::Press), FindTaker(event_.hit, Gesture::Drag)};
  Send(press_->pressed, &PointerHandler::OnPointerDown, event_);
  Send(press_->dragged, &PointerHandler::OnInitializePotentialDrag, event_);
}

void PointerDispatcher::ContinuePress() {
  if (!press_->dragged || event_.delta == Vec2{0, 0}) return;
  if (!event_.dragging) {
    if (Length(event_.position - event_.press_position) < DRAG_THRESHOLD) return;
    event_.dragging = true;
    Send(press_->dragged, &PointerHandler::OnBeginDrag, event_);
    // A drag that belongs to another node ends the press early: the pressed node gets its up now
    // and, being emptied here, no click at the release.
    if (press_->pressed.Get() != press_->dragged.Get()) {
      Send(std::exchange(press_->pressed, nullptr), &PointerHandler::OnPointerUp, event_);
    }
  }
  Send(press_->dragged, &PointerHandler::OnDrag, event_);
}

void PointerDispatcher::EndPress() {
  // The last stretch of a drag may come in the same frame as the release.
  if (event_.dragging) ContinuePress();
  const Press press = *std::exchange(press_, std::nullopt);
  // Settled before OnPointerUp is sent, since that handler may change the tree that FindTaker
  // walks.
  const bool is_click = FindTaker(event_.hit, Gesture::Press) == press.pressed;
  Send(press.pressed, &PointerHandler::OnPointerUp, event_);
  if (is_click) Send(press.pressed, &PointerHandler::OnPointerClick, event_);
  if (event_.dragging) Send(press.dragged, &PointerHandler::OnEndDrag, event_);
  event_.dragging = false;
  event_.button = PointerButton::Left;
}

}  // namespace engine
