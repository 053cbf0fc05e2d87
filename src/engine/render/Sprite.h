// A named rectangle of a texture, with the border that slicing keeps unstretched.
#pragma once

#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

// In pixels of the texture.
struct SpriteBorder {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
  bool operator==(const SpriteBorder&) const = default;
};

class Sprite : public Asset {
 public:
  // `rect` is in pixels from the texture's BOTTOM left corner. A picture drawn at twice the resolution of the canvas
  // has 2 pixels per unit.
  Sprite(std::string name, Texture* texture, Rect rect, SpriteBorder border = {}, float pixels_per_unit = 1);
  // The whole texture.
  Sprite(std::string name, Texture* texture);

  // Null once the texture has been unloaded.
  Texture* GetTexture() const { return texture_.Get(); }
  const Rect& GetRect() const { return rect_; }
  const SpriteBorder& Border() const { return border_; }
  bool HasBorder() const { return border_ != SpriteBorder{}; }
  float PixelsPerUnit() const { return pixels_per_unit_; }

  // In canvas units.
  Vec2 NativeSize() const { return rect_.Size() / pixels_per_unit_; }
  // Texture coordinates of the whole sprite, and of what lies inside its border.
  const Rect& OuterUv() const { return outer_uv_; }
  const Rect& InnerUv() const { return inner_uv_; }

 private:
  Ref<Texture> texture_;
  Rect rect_;
  SpriteBorder border_;
  float pixels_per_unit_;
  Rect outer_uv_;
  Rect inner_uv_;
};

}  // namespace engine
