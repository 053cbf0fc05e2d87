// Shows a part of any texture: a large picture, a film, or what a camera sees.
#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// With no texture it is a rectangle of plain colour. While its texture is missing or unloaded, or its alpha is 0, it
// draws nothing.
class RawImage : public Graphic {
 public:
  Texture* GetTexture() const override { return texture_.Get(); }
  void SetTexture(AssetLink<Texture> texture) { texture_ = std::move(texture); }
  // The part shown, from (0, 0) at the texture's bottom left to (1, 1).
  const Rect& UvRect() const { return uv_; }
  void SetUvRect(const Rect& uv);
  // With a texture: collapses the anchors onto the lower one and takes the size of the part shown.
  void SetNativeSize();

  void Draw(DrawList& list, const Affine& to_pixels, Color tint) override;
  void Load(const Attributes& attributes) override;

 protected:
  void BuildMesh(Mesh& mesh) override;

 private:
  AssetLink<Texture> texture_;
  Rect uv_{{0, 0}, {1, 1}};
};

}  // namespace engine
