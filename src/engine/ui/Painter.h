// Turns the scene into a draw list.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/ui/GraphicList.h"

namespace engine {

class Painter {
 public:
  // One pass for each camera that has a target, then one for the window.
  void PaintWindow(DrawList& list);
  // The same with `target` in place of the window, and no overlays.
  void PaintPhotograph(DrawList& list, RenderTexture& target, const Blur& blur);
  // What was last painted.
  const GraphicList& Graphics() const { return graphics_; }

 private:
  void PaintCameras(DrawList& list);
  void PaintGraphics(DrawList& list, const Camera* camera, const Affine& to_pixels, Vec2 size, bool overlays) const;

  GraphicList graphics_;
};

}  // namespace engine
