/*
 * Draws one quad that shows the chosen part of a texture in the graphic's colour.
 */
#include "engine/ui/RawImage.h"

#include "engine/scene/Attributes.h"

namespace engine {

void RawImage::SetUvRect(const Rect& uv) {
  if (std::exchange(uv_, uv) != uv) MarkMeshDirty();
}

void RawImage::SetNativeSize() {
  const Texture* texture = GetTexture();
  if (!texture) return;
  Node& node = GetNode();
  // With both anchors on one point the size delta is the whole size: a 200 by 100 texture with a
  // uv size of (0.5, 1) gives 100 by 100.
  node.SetAnchors(node.AnchorMin(), node.AnchorMin());
  node.SetSizeDelta(texture->Size() * uv_.Size());
}

void RawImage::Draw(DrawList& list, const Affine& to_pixels, Color tint) {
  if (Alpha() > 0 && (texture_.IsEmpty() || GetTexture())) Graphic::Draw(list, to_pixels, tint);
}

void RawImage::BuildMesh(Mesh& mesh) {
  if (Alpha() > 0) mesh.AddQuad(GetNode().LocalRect(), uv_, Pixel::From(GetColor()));
}

void RawImage::Load(const Attributes& attributes) {
  Graphic::Load(attributes);
  attributes.Read("texture", texture_);
  // The last two numbers are a size, not a corner: 0.5, 0, 0.5, 1 is the right half.
  if (Vec4 uv; attributes.Read("uv", uv)) uv_ = Rect::FromSize({uv.x, uv.y}, {uv.z, uv.w});
}

}  // namespace engine
