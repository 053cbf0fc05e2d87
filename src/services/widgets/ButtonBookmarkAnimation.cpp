/*
 * Moves the button from StartOffset to EndOffset over Duration seconds, one step in each Update.
 * StartAnimation begins the slide, and the button then stays at the end until Init puts it back at
 * zero.
 */
#include "services/widgets/ButtonBookmarkAnimation.h"

#include "engine/core/Time.h"
#include "engine/scene/Attributes.h"
#include "services/Equations.h"

void ButtonBookmarkAnimation::Init() {
  in_animation_ = false;
  PlaceAt({0, 0});
}

void ButtonBookmarkAnimation::StartAnimation() {
  // Without a positive duration the button goes straight to its end, and Update never divides by
  // that duration.
  in_animation_ = Duration > 0;
  start_time_ = engine::Time::Now();
  PlaceAt(in_animation_ ? StartOffset : EndOffset);
}

void ButtonBookmarkAnimation::Load(const engine::Attributes& attributes) {
  attributes.Read("button", RectButton);
  attributes.Read("start", StartOffset);
  attributes.Read("end", EndOffset);
  attributes.Read("duration", Duration);
}

void ButtonBookmarkAnimation::Remap(const engine::CloneMap& map) { map.Remap(RectButton); }

void ButtonBookmarkAnimation::Update() {
  if (!in_animation_) return;
  const auto elapsed = static_cast<float>(engine::Time::Now() - start_time_);
  // Decided before placing, so the last step lands exactly on EndOffset however late the frame
  // comes.
  in_animation_ = elapsed < Duration;
  PlaceAt(in_animation_ ? engine::Lerp(StartOffset, EndOffset, Equations::EaseInQuad(elapsed, 0, 1, Duration))
                        : EndOffset);
}

void ButtonBookmarkAnimation::PlaceAt(engine::Vec2 offset) const {
  (RectButton ? *RectButton : GetNode()).SetAnchoredPosition(offset);
}
