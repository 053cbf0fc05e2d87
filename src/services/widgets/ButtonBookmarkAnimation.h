// Slides a menu button away like a bookmark being pulled, once it has been clicked.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class ButtonBookmarkAnimation : public engine::Component {
 public:
  // Stops, and puts the button back.
  void Init();
  void StartAnimation();
  bool InAnimation() const { return in_animation_; }

  void Load(const engine::Attributes& attributes) override;
  void Remap(const engine::CloneMap& map) override;
  void Update() override;

  // What slides; the component's own node when it is null.
  engine::Ref<engine::Node> RectButton;
  engine::Vec2 StartOffset{0, 0};
  engine::Vec2 EndOffset{0, 0};
  float Duration = 0;

 private:
  void PlaceAt(engine::Vec2 offset) const;

  bool in_animation_ = false;
  double start_time_ = 0;
};
