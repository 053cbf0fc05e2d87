// Shows a list of sprites one after another, for ever, in the image of its node.
#pragma once

#include <vector>

#include "engine/assets/AssetLink.h"
#include "engine/core/Timer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class SpriteSheet4Image : public engine::Component {
 public:
  // Goes on from the sprite after the one shown last, until the component is disabled.
  void Play();

  void Load(const engine::Attributes& attributes) override;
  void OnDisabled() override { next_frame_.Cancel(); }

  std::vector<engine::AssetLink<engine::Sprite>> sprites;
  float interval = 1.0f / 30;

 private:
  std::size_t idx_ = 0;
  engine::Timer next_frame_;
};
