// Nudges a button's label as the pointer hovers over the button and presses it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"
#include "services/Tween.h"

// Takes effect only through pointer events; there is no update of its own, as the tween manager
// carries out the glides.
class ButtonOffsetMatcher : public engine::Component, public engine::PointerHandler {
 public:
  // Units a second.
  static constexpr float HIGHLIGHT_ANIMATION_SPEED = 100;

  void OnPointerDown(const engine::PointerEvent&) override;
  void OnPointerEnter(const engine::PointerEvent&) override;
  void OnPointerExit(const engine::PointerEvent&) override;
  void OnPointerUp(const engine::PointerEvent&) override;

  void Load(const engine::Attributes& attributes) override;
  void Remap(const engine::CloneMap& map) override;
  void OnCreated() override;

  // When it is null nothing moves, though the flags still follow the pointer.
  engine::Ref<engine::Node> ItemToBeMatched;
  engine::Vec2 HighlightedOffset{0, 0};
  engine::Vec2 PressedOffset{0, 0};

 private:
  bool IsBookmarkSliding() const;
  void JumpTo(engine::Vec2 offset);
  void GlideTo(engine::Vec2 offset);

  // The item's position at creation, to which both offsets are added.
  engine::Vec2 default_position_{0, 0};
  bool is_pressed_ = false;
  // Cleared on release even if the pointer stays; the next press sets it again.
  bool is_entered_ = false;
  TweenHandle highlight_animation_;
};
