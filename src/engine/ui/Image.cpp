/*
 * Turns a sprite and a few settings into the quads that fill a node's rectangle. BuildMesh picks
 * one of the shapes: a plain rectangle, tiles, nine slices, a hollow frame or a single quad. The
 * setters mark the mesh dirty, and BuildMesh also notes which sprite it used, so that a sprite
 * that loads or changes later shows up as stale.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/scene/Attributes.h"

namespace engine {
namespace {

constexpr Rect WHOLE_TEXTURE{{0, 0}, {1, 1}};
// Tiles grow rather than pass this count, so that a tiny sprite cannot make an enormous mesh.
constexpr float MAX_TILES_PER_SIDE = 128;

// Cuts the rectangle and the picture into three by three parts: the corners keep the size of the
// border, while the edges and the centre stretch.
void AddSlices(Mesh& mesh, const Rect& rect, const Sprite& sprite, Pixel color, bool fill_center) {
  const SpriteBorder& border = sprite.Border();
  Vec2 low = Vec2{border.left, border.bottom} / sprite.PixelsPerUnit();
  Vec2 high = Vec2{border.right, border.top} / sprite.PixelsPerUnit();
  for (const int axis : {0, 1}) {
    const float borders = low[axis] + high[axis];
    if (borders <= rect.Size()[axis]) continue;
    // Borders too long for the rectangle shrink in proportion, so that the cuts never cross: 30
    // and 10 on a width of 20 become 15 and 5.
    low[axis] *= rect.Size()[axis] / borders;
    high[axis] *= rect.Size()[axis] / borders;
  }

  const Vec2 cuts[] = {rect.min, rect.min + low, rect.max - high, rect.max};
  const Vec2 uv[] = {sprite.OuterUv().min, sprite.InnerUv().min, sprite.InnerUv().max, sprite.OuterUv().max};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      const Rect slice{{cuts[x].x, cuts[y].y}, {cuts[x + 1].x, cuts[y + 1].y}};
      if (slice.IsEmpty() || (x == 1 && y == 1 && !fill_center)) continue;
      mesh.AddQuad(slice, {{uv[x].x, uv[y].y}, {uv[x + 1].x, uv[y + 1].y}}, color);
    }
  }
}

void AddTiles(Mesh& mesh, const Rect& rect, const Sprite& sprite, Pixel color) {
  // For a sprite 4 wide on a rectangle 1000 wide, the tile grows to 1000 / 128 = 7.8125, which
  // makes 128 columns instead of 250.
  const Vec2 tile = glm::max(sprite.NativeSize(), rect.Size() / MAX_TILES_PER_SIDE);
  const Rect& uv = sprite.OuterUv();
  const Vec2 counts = glm::ceil(rect.Size() / tile);
  for (float y = 0; y < counts.y; ++y) {
    for (float x = 0; x < counts.x; ++x) {
      // The last tile of a row or column is cut at the edge, and its share of the picture with it.
      // A width of 250 with tiles of 100 takes three columns, the last 50 wide and showing the
      // left half.
      const Rect part = Rect::FromSize(rect.min + tile * Vec2{x, y}, tile).Intersection(rect);
      mesh.AddQuad(part, Rect::FromSize(uv.min, uv.Size() * part.Size() / tile), color);
    }
  }
}

// Four strips around the middle of the quad, which is left out. They meet on the same corners, so no pixel of their
// edges is drawn twice or missed, and each pixel samples the picture where the whole quad would have.
void AddFrame(Mesh& mesh, const Rect& rect, const Rect& uv, float share, Pixel color) {
  const auto at = [](const Rect& r, float t) { return Vec2{r.min.x + t * r.Width(), r.min.y + t * r.Height()}; };
  // With a share of 0.25, a rectangle from 0 to 200 has its clear middle from 50 to 150.
  const Vec2 inner_min = at(rect, share), inner_max = at(rect, 1 - share);
  const Vec2 uv_min = at(uv, share), uv_max = at(uv, 1 - share);
  mesh.AddQuad({rect.min, {rect.max.x, inner_min.y}}, {uv.min, {uv.max.x, uv_min.y}}, color);
  mesh.AddQuad({{rect.min.x, inner_max.y}, rect.max}, {{uv.min.x, uv_max.y}, uv.max}, color);
  mesh.AddQuad({{rect.min.x, inner_min.y}, {inner_min.x, inner_max.y}}, {{uv.min.x, uv_min.y}, {uv_min.x, uv_max.y}},
               color);
  mesh.AddQuad({{inner_max.x, inner_min.y}, {rect.max.x, inner_max.y}}, {{uv_max.x, uv_min.y}, {uv.max.x, uv_max.y}},
               color);
}

}  // namespace

void Image::SetSprite(AssetLink<Sprite> sprite) {
  sprite_ = std::move(sprite);
  MarkMeshDirty();
}

void Image::SetType(Type type) {
  type_ = type;
  MarkMeshDirty();
}

void Image::SetPreserveAspect(bool preserve) {
  preserve_aspect_ = preserve;
  MarkMeshDirty();
}

Vec2 Image::NativeSize() const {
  const Sprite* sprite = GetSprite();
  if (!sprite) return {0, 0};
  const Vec4 trim = TrimOf(*sprite);
  // The margins are in pixels and the size in units: 40 units with margins of 10 and 6 at 2 pixels
  // per unit make 48.
  return sprite->NativeSize() + Vec2{trim.x + trim.z, trim.y + trim.w} / sprite->PixelsPerUnit();
}

void Image::SetNativeSize() {
  if (!GetSprite()) return;
  Node& node = GetNode();
  // With both anchors on one point, the size delta is the whole size.
  node.SetAnchors(node.AnchorMin(), node.AnchorMin());
  node.SetSizeDelta(NativeSize());
}

float Image::PreferredWidth() { return GetSprite() ? NativeSize().x : Graphic::PreferredWidth(); }
float Image::PreferredHeight() { return GetSprite() ? NativeSize().y : Graphic::PreferredHeight(); }

Texture* Image::GetTexture() const {
  const Sprite* sprite = GetSprite();
  return sprite ? sprite->GetTexture() : nullptr;
}

void Image::Draw(DrawList& list, const Affine& to_pixels, Color tint) {
  // An empty link asks for a plain rectangle and is drawn. A link that is set but has no texture
  // yet is not, or it would flash up as a block of colour.
  if (sprite_.IsEmpty() || GetTexture()) Graphic::Draw(list, to_pixels, tint);
}

Rect Image::SimpleRect(const Sprite& sprite) const {
  const Vec2 full = NativeSize();
  Vec2 size = GetNode().Size();
  // The smaller ratio wins, so the picture fits both ways: 100 by 100 in a node of 200 by 100
  // stays 100 by 100.
  if (preserve_aspect_) size = full * std::min(size.x / full.x, size.y / full.y);
  const Vec4 trim = TrimOf(sprite) / sprite.PixelsPerUnit();
  const Vec2 stretch = size / full;
  // The pivot is the local origin. The trimmed margins shift and shrink the quad, so the visible
  // part lands where it would in the untrimmed picture.
  return Rect::FromSize(-size * GetNode().Pivot() + Vec2{trim.x, trim.y} * stretch, sprite.NativeSize() * stretch);
}

void Image::BuildMesh(Mesh& mesh) {
  // Noted before the early return, or an image with nothing to draw would stay stale.
  built_from_ = GetSprite();
  const Rect rect = GetNode().LocalRect();
  if (Alpha() <= 0 || rect.IsEmpty()) return;

  const Pixel color = Pixel::From(GetColor());
  if (const Sprite* sprite = built_from_; !sprite) {
    mesh.AddQuad(rect, WHOLE_TEXTURE, color);
  } else if (type_ == Type::Tiled) {
    AddTiles(mesh, rect, *sprite, color);
  } else if (type_ == Type::Sliced && sprite->HasBorder()) {
    AddSlices(mesh, rect, *sprite, color, fill_center_);
  } else if (hollow_ > 0 && hollow_ < 0.5f) {
    AddFrame(mesh, SimpleRect(*sprite), sprite->OuterUv(), hollow_, color);
  } else {
    mesh.AddQuad(SimpleRect(*sprite), sprite->OuterUv(), color);
  }
}

void Image::Load(const Attributes& attributes) {
  Graphic::Load(attributes);
  attributes.Read("sprite", sprite_);
  attributes.Read("type", type_, {{"simple", Type::Simple}, {"sliced", Type::Sliced}, {"tiled", Type::Tiled}});
  attributes.Read("preserve-aspect", preserve_aspect_);
  attributes.Read("fill-center", fill_center_);
  attributes.Read("hollow", hollow_);
  attributes.Read("native-size", starts_at_native_size_);
}

void Image::OnCreated() {
  // Load only notes the wish, which is granted here once; the flag is cleared so that a later size
  // is not overwritten.
  if (std::exchange(starts_at_native_size_, false)) SetNativeSize();
}

}  // namespace engine
