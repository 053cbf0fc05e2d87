// Copies of a graphic in one colour, drawn behind it.
#pragma once

#include <span>

#include "engine/ui/Graphic.h"

namespace engine {

class Shadow : public MeshEffect {
 public:
  // Its alpha is multiplied by the graphic's, so that the two fade together.
  Color GetColor() const { return color_; }
  void SetColor(Color color);
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  // One copy is drawn at the offset times each of these.
  virtual std::span<const Vec2> Directions() const;

  void Modify(Mesh& mesh) const override;
  void Load(const Attributes& attributes) override;

 private:
  Color color_{0, 0, 0, 0.5f};
  Vec2 offset_{1, -1};
};

// A shadow towards all four corners.
class Outline : public Shadow {
 public:
  std::span<const Vec2> Directions() const override;
};

}  // namespace engine
