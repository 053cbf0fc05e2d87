// Tints a graphic as the pointer comes and goes, and reports a click of the left button.
#pragma once

#include <string>

#include "engine/core/Signal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

namespace engine {

struct ButtonTints {
  Color normal = WHITE;
  Color highlighted = Color::FromBytes(240, 240, 240);
  Color pressed = Color::FromBytes(200, 200, 200);
  Color disabled = Color::FromBytes(200, 200, 200, 128);
  float fade_seconds = 0.1f;
};

// One that is not interactable shows its disabled tint and swallows presses; one that is not enabled does neither.
class Button : public Component, public PointerHandler {
 public:
  Signal<> clicked;
  ButtonTints tints;

  // Its own flag; a canvas group above may still hold it back.
  bool IsInteractable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // What it tints: the graphic of its own node unless told otherwise.
  Graphic* Target() const;
  void SetTarget(Graphic* target);
  void SetArg(std::string arg) { arg_ = std::move(arg); }

  // Acts as if clicked, if it is live and interactable.
  void Click(const PointerEvent* event = nullptr);

  void OnPointerEnter(const PointerEvent&) override { hovered_ = true; }
  void OnPointerExit(const PointerEvent&) override { hovered_ = false; }
  void OnPointerDown(const PointerEvent& event) override { pressed_ = event.button == PointerButton::Left; }
  void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
  void OnPointerClick(const PointerEvent& event) override;

  void Load(const Attributes& attributes) override;
  void Remap(const CloneMap& map) override;
  void OnEnabled() override;
  void OnDisabled() override;
  void LateUpdate() override;

 private:
  bool Works() const;
  Color WantedTint() const;
  void ShowTint(Color tint) const;

  Ref<Graphic> target_;
  std::string route_;
  std::string arg_;
  Color fade_from_;
  Color fade_to_;
  float fade_progress_ = 1;
  bool just_enabled_ = false;
  bool interactable_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace engine
