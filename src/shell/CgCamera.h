// One of the two off-screen picture layers: a raw image, filmed into a texture through a blur.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Picture.h"

namespace engine {
class Camera;
class Canvas;
class RawImage;
class RenderTexture;
}  // namespace engine

class CameraEffectGaussianBlur;

class CgCamera {
 public:
  // The smallest 16:9 rectangle that covers the screen.
  static engine::PictureSize TextureSizeFor(engine::PictureSize screen);

  // Finds "CameraCG<number>" and "CanvasCG<number>", and switches them off.
  explicit CgCamera(int number);
  ~CgCamera();

  void StartFilming() { SetFilming(true); }
  // Films into a texture of the screen's size, and shows it in `viewer`.
  void UpdateRenderTexture(engine::RawImage& viewer);
  void DisableRenderTexture();

  // 0 is sharp.
  int BlurValue() const;
  void SetBlurValue(int value);

  engine::Camera& GetCamera() const { return *camera_; }
  engine::Canvas& GetCanvas() const { return *canvas_; }
  // What is filmed.
  engine::RawImage& GetImage() const { return *image_; }

 private:
  void SetFilming(bool filming);

  int number_;
  engine::Ref<engine::Camera> camera_;
  engine::Ref<CameraEffectGaussianBlur> blur_;
  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::RawImage> image_;
  std::unique_ptr<engine::RenderTexture> texture_;
};
