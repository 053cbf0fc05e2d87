/*
 * Turns a sprite's pixel rectangle and border into texture coordinates once, when it is built, so
 * that later calls only fetch stored values.
 */
#include "engine/render/Sprite.h"

namespace engine {
namespace {

Rect WholeOf(const Texture* texture) { return texture ? Rect{{0, 0}, texture->Size()} : Rect{}; }

Rect UvOf(const Rect& pixels, const Texture* texture) {
  const Rect whole = WholeOf(texture);
  // Pixels 64 to 128 of a texture 256 wide become 0.25 to 0.5; a null or empty texture gives an
  // empty rectangle, not a division by zero.
  return whole.IsEmpty() ? Rect{} : Rect{pixels.min / whole.max, pixels.max / whole.max};
}

}  // namespace

Sprite::Sprite(std::string name, Texture* texture, Rect rect, SpriteBorder border, float pixels_per_unit)
    : texture_(texture),
      rect_(rect),
      border_(border),
      pixels_per_unit_(pixels_per_unit > 0 ? pixels_per_unit : 1),
      outer_uv_(UvOf(rect, texture)),
      inner_uv_(
          UvOf({rect.min + Vec2(border.left, border.bottom), rect.max - Vec2(border.right, border.top)}, texture)) {
  SetName(std::move(name));
}

Sprite::Sprite(std::string name, Texture* texture) : Sprite(std::move(name), texture, WholeOf(texture)) {}

}  // namespace engine
