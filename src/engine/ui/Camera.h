// Films canvases: the main camera those in the window, any other those that name it, into a texture.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Picture.h"
#include "engine/scene/Component.h"
#include "engine/ui/Roster.h"

namespace engine {

// On a camera's node: blurs what the camera films into its target, while enabled.
class CameraEffect : public Component {
 public:
  virtual Blur GetBlur() const = 0;
};

class Camera : public Component, public Roster<Camera> {
 public:
  static constexpr std::string_view MAIN_TAG = "MainCamera";

  // The live camera whose node has the main tag. A scene can do without one.
  static Camera* Main();

  // Not owned. A live camera paints it every frame; without one, its canvases are not drawn.
  RenderTexture* Target() const;
  void SetTarget(RenderTexture* target);
  // Of the target, or else of the window.
  Vec2 PixelSize() const;
  float Aspect() const;

  Color Background() const { return background_; }
  void SetBackground(Color color) { background_ = color; }
  // Scales the picture about its centre, for displays that cut off their edges.
  float Zoom() const { return zoom_; }
  void SetZoom(float zoom) { zoom_ = zoom; }

  void Load(const Attributes& attributes) override;

 private:
  Ref<RenderTexture> target_;
  Color background_ = BLACK;
  float zoom_ = 1;
};

// Draws what the window shows now, without the overlays, stretched to any size.
Picture Photograph(PictureSize size, const Blur& blur = {});

}  // namespace engine
