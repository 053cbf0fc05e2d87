// Lends out the persons' animated figures from pools, and replays their idle animation with random pauses.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Skeleton;
}

// Every operation does nothing for a null skeleton.
class SpineManager {
 public:
  static constexpr std::string_view IDLE_ANIMATION = "animation";

  void Init();
  void Update();

  // By asset name, such as "sp_lw". It is switched off until EnableSpine; a missing one is logged and null.
  engine::Skeleton* GetSpine(std::string_view name);
  void DestroySpine(engine::Skeleton* skeleton);
  void EnableSpine(engine::Skeleton* skeleton, bool enable);

  // Between one and four times `inter_time` passes between replays; with 0 the animation loops.
  void PlayAnimationRandomly(engine::Skeleton* skeleton, float inter_time);
  bool IsPlaying(const engine::Skeleton* skeleton, std::string_view name) const;

  void FadeIn(engine::Skeleton* skeleton, float time);
  void FadeOut(engine::Skeleton* skeleton, float time);

 private:
  struct Controller {
    engine::Ref<engine::Skeleton> skeleton;
    double anim_time_;  // The next replay is counted from here.
    float inter_time_;
  };

  void Idle(Controller& controller) const;

  std::vector<Controller> sp_controller_;
};
