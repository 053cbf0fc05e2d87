/*
 * Finds the main camera, measures what a camera films, and renders the window's canvases into a
 * picture on request.
 */
#include "engine/ui/Camera.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Attributes.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Painter.h"

namespace engine {

// Goes through the whole roster, so if several live cameras have the tag, the last one visited
// wins.
Camera* Camera::Main() {
  Camera* main = nullptr;
  ForEach([&](Camera& camera) {
    if (camera.IsLive() && camera.GetNode().Tag() == MAIN_TAG) main = &camera;
  });
  return main;
}

RenderTexture* Camera::Target() const { return target_; }
void Camera::SetTarget(RenderTexture* target) { target_ = target; }

Vec2 Camera::PixelSize() const { return target_ ? target_->Size() : Scene::Current().Root().Size(); }
float Camera::Aspect() const { return PixelSize().x / PixelSize().y; }

void Camera::Load(const Attributes& attributes) { attributes.Read("background", background_); }

Picture Photograph(PictureSize size, const Blur& blur) {
  Renderer* renderer = Renderer::Current();
  // Without a renderer the caller still gets a picture of the size it asked for, all black.
  if (!renderer) return Picture(size.width, size.height, BLACK_PIXEL);
  // Layouts are brought up to date first, so that changes made since the last pass show in the
  // picture.
  UpdateLayouts();
  RenderTexture target(size.width, size.height);
  DrawList list;
  Painter().PaintPhotograph(list, target, blur);
  renderer->Draw(list);
  return target.ToPicture();
}

}  // namespace engine
