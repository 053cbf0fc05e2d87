// Shows a sprite, or without one a rectangle of plain colour.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// While its sprite is missing or unloaded, or its alpha is 0, it draws nothing.
class Image : public Graphic {
 public:
  // Sliced is the default, and the same as Simple for a sprite with no border.
  enum class Type { Simple, Sliced, Tiled };

  Sprite* GetSprite() const { return sprite_.Get(); }
  void SetSprite(AssetLink<Sprite> sprite);
  Type GetType() const { return type_; }
  void SetType(Type type);
  // Shrinks an unsliced picture towards the pivot to keep its shape.
  void SetPreserveAspect(bool preserve);

  // In canvas units, trimmed margins included; zero without a sprite.
  Vec2 NativeSize() const;
  // With a sprite: collapses the anchors onto the lower one and takes the native size.
  void SetNativeSize();

  float PreferredWidth() override;
  float PreferredHeight() override;
  Texture* GetTexture() const override;
  void Draw(DrawList& list, const Affine& to_pixels, Color tint) override;
  void Load(const Attributes& attributes) override;
  void OnCreated() override;

 protected:
  // The transparent margin (left, bottom, right, top, in pixels) that was cut from the sprite when it was packed.
  virtual Vec4 TrimOf(const Sprite&) const { return {0, 0, 0, 0}; }
  void BuildMesh(Mesh& mesh) override;
  bool IsMeshStale() const override { return GetSprite() != built_from_.Get(); }

 private:
  Rect SimpleRect(const Sprite& sprite) const;

  AssetLink<Sprite> sprite_;
  Ref<Sprite> built_from_;
  Type type_ = Type::Sliced;
  bool preserve_aspect_ = false;
  bool fill_center_ = true;
  // Of an unsliced picture whose middle is clear: the share of its width and height, on each side, that is drawn. The
  // middle is left out, so that a large outline does not fill its every pixel.
  float hollow_ = 0;
  bool starts_at_native_size_ = false;
};

}  // namespace engine
