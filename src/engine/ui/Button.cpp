/*
 * Turns pointer state into a tint on a graphic, and a left click into a signal and a route call.
 * The pointer handlers only set flags; LateUpdate compares the tint those flags call for with the
 * one it is fading to, and moves the fade on. Enabling, or changing the target, makes the next
 * LateUpdate skip the fade.
 */
#include "engine/ui/Button.h"

#include "engine/core/Time.h"
#include "engine/scene/Attributes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Route.h"

namespace engine {

Graphic* Button::Target() const { return target_ ? target_.Get() : GetNode().Get<Graphic>(); }

void Button::SetTarget(Graphic* target) {
  // Gives the old target its plain look back, so this must run before `target_` changes.
  ShowTint(WHITE);
  target_ = target;
  just_enabled_ = true;
}

bool Button::Works() const { return interactable_ && CanvasGroup::AllowsInteraction(GetNode()); }

void Button::Click(const PointerEvent* event) {
  if (!IsLive() || !Works()) return;
  // A listener of `clicked` may destroy this button, so the route and its argument are read only
  // if it still exists.
  const Ref<Button> self = this;
  clicked.Emit();
  if (self) CallRoute({route_, arg_, &GetNode(), event});
}

void Button::OnPointerClick(const PointerEvent& event) {
  if (event.button == PointerButton::Left) Click(&event);
}

// Disabled wins over everything, and a press shows only while the pointer is over the button.
Color Button::WantedTint() const {
  if (!Works()) return tints.disabled;
  if (!hovered_) return tints.normal;
  return pressed_ ? tints.pressed : tints.highlighted;
}

void Button::ShowTint(Color tint) const {
  if (Graphic* target = Target()) target->SetTint(tint);
}

void Button::OnEnabled() {
  ShowTint(WantedTint());
  just_enabled_ = true;
}

void Button::OnDisabled() {
  hovered_ = pressed_ = false;
  ShowTint(WHITE);
}

void Button::LateUpdate() {
  const Color wanted = WantedTint();
  if (std::exchange(just_enabled_, false)) {
    // A screen sets its buttons up just after it shows them, and that should not be seen as a fade.
    fade_from_ = fade_to_ = wanted;
  } else if (wanted != fade_to_) {
    // A change in mid-fade starts from the blend reached so far, so the colour does not jump.
    fade_from_ = Lerp(fade_from_, fade_to_, fade_progress_);
    fade_to_ = wanted;
    fade_progress_ = 0;
  } else if (fade_progress_ >= 1) {
    return;
  }
  // With 0.1 seconds of fade, a frame of 0.025 adds a quarter. A fade of zero ends at once and
  // avoids the division.
  fade_progress_ = tints.fade_seconds > 0 ? fade_progress_ + Time::Delta() / tints.fade_seconds : 1;
  ShowTint(fade_progress_ < 1 ? Lerp(fade_from_, fade_to_, fade_progress_) : fade_to_);
}

void Button::Load(const Attributes& attributes) {
  attributes.Read("click", route_);
  attributes.Read("arg", arg_);
  attributes.Read("interactable", interactable_);
  attributes.Read("target", target_);
  attributes.Read("normal", tints.normal);
  attributes.Read("highlighted", tints.highlighted);
  attributes.Read("pressed", tints.pressed);
  attributes.Read("disabled", tints.disabled);
  attributes.Read("fade", tints.fade_seconds);
}

void Button::Remap(const CloneMap& map) {
  map.Remap(target_);
  hovered_ = pressed_ = false;
}

}  // namespace engine
