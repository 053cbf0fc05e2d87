/*
 * A ScrollView moves its content's anchored position by drag, wheel or coasting, and Range gives
 * the span in which the content covers the view. The pointer handlers write the position at once;
 * LateUpdate then coasts if no drag is running, or else measures the drag's speed for the coasting
 * that follows, and reports any movement. Range, and what is derived from it, needs content with a
 * parent, so callers test Content() or CanMove() first. A Scrollbar keeps no scroll position: it
 * reads its view each frame and writes back through SetFraction.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/core/Time.h"
#include "engine/scene/Attributes.h"
#include "engine/ui/Route.h"

namespace engine {
namespace {

constexpr float SPEED_KEPT_AFTER_A_SECOND = 0.135f;
constexpr float RESTING_SPEED = 5;  // units a second
constexpr float RESTING_DISTANCE = 0.1f;
constexpr float SPRING_RATE = 20;  // of the critically damped spring at the edges, per second
constexpr float PULL_RESISTANCE = 0.55f;
constexpr float SPEED_TRACKING_RATE = 20;  // how quickly the speed of a drag forgets the past, per second
constexpr float MIN_HANDLE_LENGTH = 0.08f;

// How far the content follows a pull past its end: ever less, and never by more than the view's size.
float Stretch(float pull, float view_size) {
  // A pull of 100 in a view of 200 gives 100 * 0.55 / 200 + 1 = 1.275, and 200 * (1 - 1 / 1.275)
  // is about 43. A view without size would divide by zero.
  if (view_size <= 0) return 0;
  return std::copysign(view_size * (1 - 1 / (std::abs(pull) * PULL_RESISTANCE / view_size + 1)), pull);
}

}  // namespace

Node* ScrollView::Content() const {
  if (content_) return content_;
  return GetNode().ChildCount() > 0 ? &GetNode().Child(0) : nullptr;
}

void ScrollView::SetContent(Node* content) { content_ = content; }

Vec2 ScrollView::Position() const { return Content() ? Content()->AnchoredPosition() : Vec2{0, 0}; }

void ScrollView::SetPosition(Vec2 position) {
  if (Node* content = Content()) content->SetAnchoredPosition(position);
  StopMovement();
}

// The positions at which the content covers the view. Content that is too small has just one, chosen by its pivot.
Rect ScrollView::Range() const {
  const Node& content = *Content();
  const Rect view = content.Parent()->LocalRect();
  const Vec2 size = content.Size() * glm::abs(content.Scale());
  const Vec2 slack = glm::max(size - view.Size(), 0.0f);
  // This is where the anchor lies in the parent; subtracting it turns a local position into an
  // anchored one.
  const Vec2 anchor = content.LocalPosition() - content.AnchoredPosition();
  // On one axis, take a view from 0 to 100 and content of 300 with its pivot at 1 and its anchor
  // at 100. Slack is 200, highest is 0 + 300 * 1 - 100 = 200 and lowest is 0: at 0 the content's
  // top is in view, at 200 its bottom.
  const Vec2 highest = view.min + (view.Size() + slack) * content.Pivot() - anchor;
  return {highest - slack, highest};
}

// Signed distance past the range, and zero on an axis that does not scroll, so subtracting it
// clamps the scrolling axes only.
Vec2 ScrollView::Overshoot(Vec2 position) const {
  if (edges_ == Edges::Free) return {0, 0};
  const Rect range = Range();
  return (position - glm::clamp(position, range.min, range.max)) * axes_;
}

Vec2 ScrollView::Fraction() const {
  if (!Content()) return {0, 1};
  const Rect range = Range();
  // The fraction rises as the position falls, and leaves 0 to 1 while the content is past its
  // ends. An axis with nothing to scroll counts as being at the left or at the top.
  const Vec2 travelled = range.max - Position();
  return {range.Width() > 0 ? travelled.x / range.Width() : 0, range.Height() > 0 ? travelled.y / range.Height() : 1};
}

void ScrollView::SetFraction(Axis axis, float fraction) {
  if (!Content()) return;
  const Rect range = Range();
  Vec2 position = Position();
  position[axis] = range.max[axis] - range.Size()[axis] * fraction;
  SetPosition(position);
}

float ScrollView::VisibleShare(Axis axis) const {
  if (!Content()) return 1;
  const float view = Content()->Parent()->Size()[axis];
  const float hidden = Range().Size()[axis];
  return hidden > 0 ? view / (view + hidden) : 1;
}

Vec2 ScrollView::PointerInView(const PointerEvent& event) const {
  // Measured in the parent, which stays put while the content moves; in the content's own space
  // each step of a drag would shift the next reading.
  return Content()->Parent()->WorldToLocal(event.position);
}

void ScrollView::OnInitializePotentialDrag(const PointerEvent& event) {
  if (event.button == PointerButton::Left) StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  if (event.button != PointerButton::Left || !CanMove()) return;
  dragging_ = true;
  grip_ = Position() - PointerInView(event);
  last_position_ = Position();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!dragging_ || !CanMove()) return;
  // Worked out from the grip and not from the current position, which may already be stretched, so
  // the resistance is not applied twice.
  const Vec2 wanted = PointerInView(event) + grip_;
  const Vec2 overshoot = Overshoot(wanted);
  Vec2 position = Position();
  for (const Axis axis : {X_AXIS, Y_AXIS}) {
    if (!Scrolls(axis)) continue;
    position[axis] = wanted[axis] - overshoot[axis];
    if (edges_ == Edges::Elastic) position[axis] += Stretch(overshoot[axis], Content()->Parent()->Size()[axis]);
  }
  Content()->SetAnchoredPosition(position);
}

void ScrollView::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollView::OnWheel(const PointerEvent& event) {
  if (!CanMove()) return;
  Vec2 notches = event.wheel;
  // A view that scrolls only sideways also answers an upright wheel: y = 1 becomes x = -1, which
  // raises the position and so moves towards the left.
  if (!Scrolls(Y_AXIS) && notches.x == 0) notches.x = -notches.y;
  const Vec2 wanted = Position() - notches * wheel_step_ * axes_;
  const Vec2 position = wanted - Overshoot(wanted);
  // A drag may be running. Shifting the grip keeps the next OnDrag from undoing this step, and
  // last_position_ keeps the jump out of the measured speed.
  grip_ += position - Position();
  last_position_ = position;
  SetPosition(position);
}

void ScrollView::Coast(float seconds) {
  Vec2 position = Position();
  const Vec2 overshoot = Overshoot(position);
  for (const Axis axis : {X_AXIS, Y_AXIS}) {
    float& speed = velocity_[axis];
    if (edges_ == Edges::Elastic && overshoot[axis] != 0) {
      // The exact solution of the spring over the whole frame, so the result does not hang on the
      // frame rate. An overshoot of 10 at rest, after 0.05 s: decay is 0.368, push is 10,
      // remaining is 20 * 0.368 = 7.36 and the speed is -73.6.
      const float decay = std::exp(-SPRING_RATE * seconds);
      const float push = (speed + SPRING_RATE * overshoot[axis]) * seconds;
      float remaining = (overshoot[axis] + push) * decay;
      speed = (speed - SPRING_RATE * push) * decay;
      // The spring would only ever approach the edge, and ReportMovement would go on reporting
      // tiny steps.
      if (std::abs(remaining) < RESTING_DISTANCE) remaining = speed = 0;
      position[axis] = position[axis] - overshoot[axis] + remaining;
    } else {
      // A power of the elapsed time: two steps of half a second keep as much speed as one of a
      // whole second.
      speed *= std::pow(SPEED_KEPT_AFTER_A_SECOND, seconds);
      if (!inertia_ || !Scrolls(axis) || std::abs(speed) < RESTING_SPEED) speed = 0;
      position[axis] += speed * seconds;
    }
  }
  if (edges_ == Edges::Clamped) {
    const Vec2 excess = Overshoot(position);
    position -= excess;
    // Only an axis that ran into its end loses its speed; the other coasts on.
    velocity_ *= Vec2{excess.x == 0, excess.y == 0};
  }
  Content()->SetAnchoredPosition(position);
}

void ScrollView::LateUpdate() {
  if (!Content()) return;
  const float seconds = Time::Delta();
  if (!dragging_) {
    Coast(seconds);
  } else if (inertia_ && seconds > 0) {
    // Blends in each new reading, at 60 frames a second by 20 / 60, or a third, so that one uneven
    // frame does not decide the speed at release.
    velocity_ = Lerp(velocity_, (Position() - last_position_) / seconds, seconds * SPEED_TRACKING_RATE);
  }
  last_position_ = Position();
  ReportMovement();
}

void ScrollView::ReportMovement() {
  const Placement placement{Position(), Range()};
  // After OnDisabled has emptied reported_, the next call reports even if nothing has moved.
  if (std::exchange(reported_, placement) == placement) return;
  const Vec2 fraction = Fraction();
  const Ref<ScrollView> self = this;
  moved.Emit(fraction);
  if (self && !route_.empty()) CallRoute({.name = route_, .source = &GetNode(), .scroll_position = fraction});
}

void ScrollView::OnDisabled() {
  dragging_ = false;
  reported_.reset();
  StopMovement();
}

void ScrollView::Load(const Attributes& attributes) {
  attributes.Read("content", content_);
  attributes.Read("axes", axes_, {{"vertical", {0, 1}}, {"horizontal", {1, 0}}, {"both", {1, 1}}, {"none", {0, 0}}});
  attributes.Read("edges", edges_, {{"elastic", Edges::Elastic}, {"clamped", Edges::Clamped}, {"free", Edges::Free}});
  attributes.Read("inertia", inertia_);
  attributes.Read("wheel-step", wheel_step_);
  attributes.Read("moved", route_);
}

void ScrollView::Remap(const CloneMap& map) {
  map.Remap(content_);
  // A clone must not take over a drag, a speed or a reported placement from its source.
  OnDisabled();
}

float Scrollbar::HandleLength() const { return std::max(view_->VisibleShare(axis_), MIN_HANDLE_LENGTH); }
// With a length of 1/3 and a fraction of 0.5 the handle runs from 1/3 to 2/3 of the track. Like
// HandleLength, this needs view_ to be set.
float Scrollbar::HandleStart() const { return Clamp01(view_->Fraction()[axis_]) * (1 - HandleLength()); }

float Scrollbar::PlaceOnTrack(const PointerEvent& event) const {
  const Rect track = GetNode().LocalRect();
  return (GetNode().WorldToLocal(event.position) - track.min)[axis_] / track.Size()[axis_];
}

bool Scrollbar::Follows(const PointerEvent& event) const {
  // The last test also keeps the divisor 1 - HandleLength() in OnDrag above zero.
  return event.button == PointerButton::Left && view_ && view_->IsLive() && HandleLength() < 1;
}

void Scrollbar::OnPointerDown(const PointerEvent& event) {
  if (!Follows(event)) return;
  grip_ = PlaceOnTrack(event) - HandleStart();
  // A press beside the handle grips its middle, so the OnDrag below brings the handle's centre to
  // the pointer as far as the track allows.
  if (grip_ < 0 || grip_ > HandleLength()) grip_ = HandleLength() / 2;
  OnDrag(event);
}

void Scrollbar::OnDrag(const PointerEvent& event) {
  if (Follows(event)) view_->SetFraction(axis_, Clamp01((PlaceOnTrack(event) - grip_) / (1 - HandleLength())));
}

void Scrollbar::LateUpdate() {
  if (!view_ || !handle_) return;
  Vec2 min{0, 0};
  Vec2 max{1, 1};
  min[axis_] = HandleStart();
  max[axis_] = min[axis_] + HandleLength();
  handle_->SetAnchors(min, max);
  handle_->SetActive(view_->IsLive() && HandleLength() < 1);
}

void Scrollbar::Load(const Attributes& attributes) {
  if (!attributes.Read("view", view_)) attributes.Fail("view", "the path of a scroll view");
  if (!attributes.Read("handle", handle_)) attributes.Fail("handle", "the path of a child");
  attributes.Read("direction", axis_, {{"horizontal", X_AXIS}, {"vertical", Y_AXIS}});
}

void Scrollbar::Remap(const CloneMap& map) {
  map.Remap(view_);
  map.Remap(handle_);
}

}  // namespace engine
