// Plays what happens around the text of a letter, an ending or a dialog: CGs, blur, shake, small pictures and sounds.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "services/AssetBundleLoadOperation.h"
#include "stage/StageRules.h"
#include "text/LetterEvents.h"

namespace engine {
class Image;
class Node;
class RawImage;
class Skeleton;
class Texture;
}  // namespace engine

// The stage copies every event and holds every widget and picture by a checked handle, so lines can be rebuilt and
// bundles unloaded under it. An event completes the running one of its kind, so a skipped line may fire all at once.
class Stage : public engine::Tracked {
 public:
  static constexpr int PICTURES_COUNT = 10;
  static constexpr float FIG_ALPHA = 0.3f;
  static constexpr float SHADOW_ALPHA = 1.0f;
  static constexpr float STAB_TIME_INTERVAL = 0.95f;

  // All optional.
  struct Hooks {
    // Turns a reserved name such as "lmusic" into a track.
    std::function<std::string(const std::string& name)> real_music = {};
    // The text's shadows come and go with the CG, while `shadow_on` holds.
    std::function<void(float alpha)> set_shadow_alpha = {};
    std::function<bool()> shadow_on = {};
  };

  // Finds "RawBase", "RawOver", "Picture0Anchor" and "Picture0" to "Picture9" at any depth below `root`: use
  // widgets/Stage.xml, or its pieces StageLayer.xml and StagePictures.xml to put other things between them.
  Stage(const engine::Node& root, const StageRules& rules);
  Stage(const engine::Node& root, const StageRules& rules, Hooks hooks);
  Stage(const Stage&) = delete;
  ~Stage();

  // A shake moves the two layers, and also this node, about the place where it is now.
  void AddShaken(engine::Node& node);
  // What lies under the CGs. It shows from the next Reset on.
  void SetBackground(engine::Texture* background);
  // The figure that gives way to a CG: the skeleton if there is one, else the image. Both may be null.
  void SetFigure(engine::Image* image, engine::Skeleton* skeleton);

  // Takes the two CG cameras, which all stages share. Call it before Reset.
  void Bind();
  // Switches them off, if this stage has them.
  void Unbind();
  // Ends every effect and shows the background. The cameras are left alone unless the stage is bound.
  void Reset();
  void ResetPictures();
  // Ends the shake with its rumble, and the stabs. Call it on leaving.
  void Calm();

  // Every frame while effects should run.
  void Update();
  // Just follows the window's size, for frames in which they stand still.
  void UpdateRenderTextures();

  // Starts loading the CGs that these events show, so that none has to wait for its picture.
  std::vector<AssetBundles::AssetBundleLoadOperation> Prefetch(std::span<const LetterEventPtr> events) const;
  // For a reveal. They may outlive the stage.
  LetterEventCallbacks Callbacks();

  void PlaySoundEffect(const LetterEventParamsSoundEffect& sound);
  void PlayEnvironmentalSound(const LetterEventParamsEnvironmentalSound& sound);
  void ShakeCamera(const LetterEventParamsCameraShake& shake);
  void PerformCg(const LetterEventParamsCgPerformance& cg);
  void Blur(const LetterEventParamsBlur& blur);
  void PerformPicture(const LetterEventParamsPicturePerformance& picture);
  void MakePictureTremble(const LetterEventParamsPictureTremble& tremble);
  void StopPictureFromTrembling();
  void StartStabs();
  void StopStabs();

  // The same for dialog steps. An empty name fades out; a size of (0, 0) is the screen's, or the picture's own; a
  // position of NaN leaves the picture where it is.
  void PerformCg(std::string_view scene_name, engine::Vec2 size, float fade_duration);
  void Blur(int value, float duration);
  void PerformPicture(int index, std::string_view pic_name, float fade_duration, engine::Vec2 position,
                      engine::Vec2 size);

  // From the start of a CG's fade-in to the start of its fade-out.
  bool IsShowingCg() const;
  bool IsShaking() const;
  engine::RawImage& BaseLayer() const;
  // Its rectangle is the frame in which dialogs place pictures and hotspots.
  engine::RawImage& OverLayer() const;
  engine::RawImage& PictureAt(int index) const;

 private:
  struct Parts;

  void CodeReuseUpdateStabs();

  std::unique_ptr<Parts> parts_;
};
