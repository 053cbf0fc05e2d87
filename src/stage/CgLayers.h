// The two full-screen layers. A CG shows in the upper one, over the background or over the CG that it replaces.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Ref.h"
#include "stage/Running.h"
#include "stage/StageRules.h"
#include "text/LetterEvents.h"

namespace engine {
class RawImage;
class Texture;
}  // namespace engine

class CgLayers {
 public:
  using Record = LetterEventParamsCgPerformance;

  // What else changes as a CG comes and goes. Shares run from 0 to 1.
  struct Followers {
    std::function<void(float share)> show_figure;
    std::function<void(float share)> show_shadows;
    // The over layer's blur is no longer the one that the blur events gave it.
    std::function<void()> forget_blur = {};
  };

  CgLayers(engine::RawImage& base, engine::RawImage& over, const StageRules& rules, Followers followers);

  void Bind();
  void Unbind();
  void UpdateRenderTextures();

  void SetBackground(engine::Texture* background);
  void Reset();
  // A null picture shows as black.
  void Show(const Record& record, engine::Texture* picture);
  void Clear(const Record& record);
  void CodeReuseUpdateCgPerformance();

  bool IsShowingCg() const { return direction_ != Direction::Leaving; }
  engine::RawImage& Base() const { return *base_; }
  engine::RawImage& Over() const { return *over_; }

 private:
  // Of the running transition, or else of the last one.
  enum class Direction { Leaving, Replacing, Appearing };

  // What lies under the CGs: the writer's paper, stretched over the screen, or for a scene nothing, in black.
  void ShowBackground();
  void SetRawImageToLetterBackground();
  static void SetRawImageToStoryBackground(engine::RawImage& image);
  void MoveCgToBase();
  void Start(const Record& record, Direction direction);
  void Interrupt();
  void Finish();
  void SetRegion(const engine::Rect& region);
  void SetWipe(const Record& record, float from, float to);

  engine::Ref<engine::RawImage> base_;
  engine::Ref<engine::RawImage> over_;
  const StageRules& rules_;
  Followers followers_;
  engine::Ref<engine::Texture> background_;
  std::optional<Running<Record>> cg_performance_;
  Direction direction_ = Direction::Leaving;
  bool bound_ = false;
};
