// Moves a content node within its parent by drag, inertia and wheel. Add a Mask to clip it.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Signal.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Pointer.h"

namespace engine {

// Code may write the content's position, size and scale at any time. A node inside that takes drags for itself can pass
// them on by calling the pointer handlers. While it is not enabled the view does nothing at all.
class ScrollView : public Component, public PointerHandler {
 public:
  enum class Edges {
    Elastic,  // can be pulled past its ends, and springs back
    Clamped,
    Free,
  };

  // With Fraction(), late in any frame in which the content has moved or changed size, whatever the cause.
  Signal<Vec2> moved;

  // The first child unless told otherwise.
  Node* Content() const;
  void SetContent(Node* content);
  void SetAxes(bool horizontal, bool vertical) { axes_ = {horizontal, vertical}; }
  bool Scrolls(Axis axis) const { return axes_[axis] != 0; }
  Edges GetEdges() const { return edges_; }
  void SetEdges(Edges edges) { edges_ = edges; }

  // The content's anchored position. Setting it ends any coasting.
  Vec2 Position() const;
  void SetPosition(Vec2 position);
  // How far it has scrolled: 0 at the left and at the bottom, 1 at the right and at the top.
  Vec2 Fraction() const;
  void SetFraction(Axis axis, float fraction);
  // The share of the content that is in view, at most 1.
  float VisibleShare(Axis axis) const;

  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {0, 0}; }
  bool IsDragging() const { return dragging_; }

  bool Takes(Gesture gesture) const override { return gesture != Gesture::Press; }
  void OnInitializePotentialDrag(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnWheel(const PointerEvent& event) override;

  void Load(const Attributes& attributes) override;
  void Remap(const CloneMap& map) override;
  void OnDisabled() override;
  void LateUpdate() override;

 private:
  struct Placement {
    Vec2 position;
    Rect range;
    bool operator==(const Placement&) const = default;
  };

  bool CanMove() const { return IsLive() && Content(); }
  Rect Range() const;
  Vec2 Overshoot(Vec2 position) const;
  Vec2 PointerInView(const PointerEvent& event) const;
  void Coast(float seconds);
  void ReportMovement();

  Ref<Node> content_;
  Vec2 axes_{0, 1};  // 1 where it scrolls
  Edges edges_ = Edges::Elastic;
  bool inertia_ = true;
  float wheel_step_ = 90;
  std::string route_;

  bool dragging_ = false;
  Vec2 grip_{0, 0};  // from the pointer to the content's position
  Vec2 velocity_{0, 0};
  Vec2 last_position_{0, 0};
  std::optional<Placement> reported_;
};

// On the track of a scroll bar: keeps a handle in step with a view, and scrolls the view when pressed or dragged. The
// handle is hidden while everything is in view.
class Scrollbar : public Component, public PointerHandler {
 public:
  bool Takes(Gesture gesture) const override { return gesture != Gesture::Wheel; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

  void Load(const Attributes& attributes) override;
  void Remap(const CloneMap& map) override;
  void LateUpdate() override;

 private:
  bool Follows(const PointerEvent& event) const;
  float HandleLength() const;
  float HandleStart() const;
  float PlaceOnTrack(const PointerEvent& event) const;

  Ref<ScrollView> view_;
  Ref<Node> handle_;
  Axis axis_ = Y_AXIS;
  float grip_ = 0;  // from the handle's start to the pointer, as a share of the track
};

}  // namespace engine
