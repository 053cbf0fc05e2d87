// What a scene shows besides its words: the stage's CGs, blur and pictures, and three overlays of the dialog's own.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Timer.h"

namespace engine {
class Image;
class Node;
class RawImage;
class Skeleton;
}  // namespace engine

class SpriteSheet4Image;
class Stage;

class Performances : public engine::Tracked {
 public:
  static constexpr float FADE_TIME_FOR_CG = 0.5f;
  // Pictures and hotspots are placed in this frame, from its top left with y down.
  static constexpr engine::Vec2 PICTURE_FRAME{1920, 1080};

  // Finds the stage and the overlays below "BaseAnchor".
  explicit Performances(engine::Node& base_anchor);
  ~Performances();

  // A story scene films its CGs itself; other dialogs use what the screen below them has bound.
  void Clear(bool story);
  void ResetPictures();
  // Gives the cameras back, if this dialog took them.
  void Release();
  // Every frame, whether a dialog runs or not.
  void Update();

  // An empty name fades the CG out.
  void PerformCg(std::string_view scene_name, engine::Vec2 size, float fade_duration);
  void Blur(int value, float duration);
  // The position is in the upper layer's frame; NaN leaves the picture where it is.
  void PerformPicture(int index, std::string_view pic_name, float fade_duration, engine::Vec2 position,
                      engine::Vec2 size);
  void PlayTitle();
  void EndTitle();
  // Shows the CG at once behind eyelids that open.
  void OpenEyes(std::string_view scene_name);
  // A burst of static, with the new CG cut in at its height.
  void LoseRecording(std::string_view scene_name, engine::Vec2 size);
  // The overlays go, and whatever they were to do later is called off.
  void EndOverlays();

  // From the picture frame into the upper layer's own, which has its origin in the middle and y up.
  engine::Vec2 FromPictureFrame(engine::Vec2 point) const;
  Stage& GetStage() const { return *stage_; }
  engine::RawImage& OverLayer() const;

 private:
  std::unique_ptr<Stage> stage_;
  engine::Ref<engine::Image> static_;
  engine::Ref<SpriteSheet4Image> static_frames_;
  engine::Ref<engine::Node> title_;
  engine::Ref<engine::Node> eyes_;
  engine::Timer cut_;
  engine::Timer static_gone_;
};
