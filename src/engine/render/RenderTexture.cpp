/*
 * Keeps a render texture's size within 1 and the largest picture side, while the pixels stay with
 * the renderer, which reads them back on request.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height) : Texture("RenderTexture", PictureSize{}) { Resize(width, height); }

void RenderTexture::Resize(int width, int height) {
  size_ = {std::clamp(width, 1, Picture::MAX_SIDE), std::clamp(height, 1, Picture::MAX_SIDE)};
}

Picture RenderTexture::ToPicture() const {
  Renderer* renderer = Renderer::Current();
  return renderer ? renderer->Read(*this) : Picture(Width(), Height());
}

}  // namespace engine
