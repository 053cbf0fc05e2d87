// A texture that a pass of a draw list paints, and that later passes can show.
#pragma once

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
 public:
  // Transparent until it is painted.
  RenderTexture(int width, int height);

  void Resize(int width, int height);
  // Reads back what was last drawn into it. With no renderer, a transparent picture of its size.
  Picture ToPicture() const override;

 private:
  friend class DrawList;
};

}  // namespace engine
