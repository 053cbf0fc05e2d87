/*
 * Moves the label between its rest, highlighted and pressed positions as pointer events arrive.
 * Presses jump at once, while hovering and releasing glide through a tween. Two flags remember
 * whether the button is held and whether the pointer is over it, and a running bookmark slide
 * holds back some of the glides.
 */
#include "services/widgets/ButtonOffsetMatcher.h"

#include "engine/scene/Attributes.h"
#include "services/TweenManager.h"
#include "services/widgets/ButtonBookmarkAnimation.h"

using namespace engine;

namespace {

constexpr Vec2 AT_REST{0, 0};

}  // namespace

void ButtonOffsetMatcher::OnPointerDown(const PointerEvent&) {
  JumpTo(PressedOffset);
  is_pressed_ = true;
  is_entered_ = true;
}

void ButtonOffsetMatcher::OnPointerEnter(const PointerEvent&) {
  if (is_pressed_) {
    JumpTo(PressedOffset);
  } else {
    GlideTo(HighlightedOffset);
  }
  is_entered_ = true;
}

void ButtonOffsetMatcher::OnPointerExit(const PointerEvent&) {
  if (is_pressed_) {
    // While the button is held, leaving it only lifts the label to the highlighted offset;
    // OnPointerUp then brings it to rest.
    JumpTo(HighlightedOffset);
  } else if (!IsBookmarkSliding()) {
    GlideTo(AT_REST);
  }
  is_entered_ = false;
}

void ButtonOffsetMatcher::OnPointerUp(const PointerEvent&) {
  if (!is_entered_) {
    GlideTo(AT_REST);
  } else if (!IsBookmarkSliding()) {
    GlideTo(HighlightedOffset);
  }
  is_pressed_ = false;
  is_entered_ = false;
}

void ButtonOffsetMatcher::Load(const Attributes& attributes) {
  attributes.Read("item", ItemToBeMatched);
  attributes.Read("highlighted", HighlightedOffset);
  attributes.Read("pressed", PressedOffset);
}

void ButtonOffsetMatcher::Remap(const CloneMap& map) {
  map.Remap(ItemToBeMatched);
  // A clone drops the handle so that it does not end a tween that belongs to the original.
  highlight_animation_.reset();
}

void ButtonOffsetMatcher::OnCreated() {
  if (ItemToBeMatched) default_position_ = ItemToBeMatched->AnchoredPosition();
}

bool ButtonOffsetMatcher::IsBookmarkSliding() const {
  const auto* bookmark = GetNode().Get<ButtonBookmarkAnimation>();
  return bookmark && bookmark->InAnimation();
}

void ButtonOffsetMatcher::JumpTo(Vec2 offset) {
  // The running tween has to end first, or it would go on moving the label away from the new
  // place.
  EndTween(highlight_animation_);
  if (ItemToBeMatched) ItemToBeMatched->SetAnchoredPosition(default_position_ + offset);
}

void ButtonOffsetMatcher::GlideTo(Vec2 offset) {
  if (!ItemToBeMatched) return;
  const Vec2 goal = default_position_ + offset;
  // The duration follows from the distance left, so the speed stays the same: 25 units take 0.25
  // seconds. Less than one unit, or no tween manager, means a jump.
  const float distance = Length(goal - ItemToBeMatched->AnchoredPosition());
  TweenManager* tweens = TweenManager::Instance();
  if (distance < 1 || !tweens) return JumpTo(offset);
  EndTween(highlight_animation_);
  highlight_animation_ = tweens->AddTweenPosition(ItemToBeMatched, goal, distance / HIGHLIGHT_ANIMATION_SPEED);
}
