/*
 * Films one canvas with its own camera into a texture that another image shows.
 * UpdateRenderTexture makes the texture on its first call and resizes it on a later one if the
 * screen has changed, but does not switch the filming on. DisableRenderTexture undoes both, so
 * showing the layer again takes StartFilming and UpdateRenderTexture once more.
 */
#include "shell/CgCamera.h"

#include <fmt/format.h>

#include "engine/platform/Display.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "services/widgets/CameraEffectGaussianBlur.h"

using namespace engine;

PictureSize CgCamera::TextureSizeFor(PictureSize screen) {
  // Multiplying crosswise compares the shapes in whole numbers. 2560x1080 is wide (17280 < 23040),
  // keeps its width and becomes 2560x1440; 1024x768 is not, keeps its height and becomes 1365x768,
  // rounded down.
  const bool wide = screen.height * 16 < screen.width * 9;
  return wide ? PictureSize{screen.width, screen.width * 9 / 16} : PictureSize{screen.height * 16 / 9, screen.height};
}

CgCamera::CgCamera(int number) : number_(number) {
  const Node& camera = Scene::Current().Require(fmt::format("CameraCG{}", number));
  const Node& canvas = Scene::Current().Require(fmt::format("CanvasCG{}", number));
  camera_ = &camera.Require<Camera>();
  blur_ = &camera.Require<CameraEffectGaussianBlur>();
  canvas_ = &canvas.Require<Canvas>();
  image_ = &canvas.Require<RawImage>("CG");
  SetFilming(false);
}

// Defined here because unique_ptr needs the complete RenderTexture to delete it, and the header
// only declares that class.
CgCamera::~CgCamera() = default;

void CgCamera::SetFilming(bool filming) {
  camera_->GetNode().SetActive(filming);
  blur_->SetEnabled(filming);
  canvas_->GetNode().SetActive(filming);
}

void CgCamera::UpdateRenderTexture(RawImage& viewer) {
  const PictureSize size = TextureSizeFor({Display::Width(), Display::Height()});
  if (!texture_) {
    texture_ = std::make_unique<RenderTexture>(size.width, size.height);
    texture_->SetName(fmt::format("rtx_cg_{}_", number_));
    camera_->SetTarget(texture_.get());
  } else if (size != PictureSize{texture_->Width(), texture_->Height()}) {
    texture_->Resize(size.width, size.height);
  }
  if (viewer.GetTexture() != texture_.get()) viewer.SetTexture(texture_.get());
}

void CgCamera::DisableRenderTexture() {
  // The camera lets go of the texture before it is destroyed, so that it is not left with a dead
  // target.
  camera_->SetTarget(nullptr);
  SetFilming(false);
  texture_.reset();
}

int CgCamera::BlurValue() const { return blur_->V(); }
void CgCamera::SetBlurValue(int value) { blur_->SetV(value); }
