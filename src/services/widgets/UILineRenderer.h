// Draws a line through a list of points.
#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

// Call MarkMeshDirty after changing the fields.
class UILineRenderer : public engine::Graphic {
 public:
  engine::Texture* GetTexture() const override;
  void Load(const engine::Attributes& attributes) override;

  engine::AssetLink<engine::Sprite> sprite;
  // To either side of the line's middle.
  float lineThickness = 1;
  // From 0 to 1 across the node's rectangle.
  std::vector<engine::Vec2> points;
  // The segments that are left out.
  std::vector<int> interval;

 protected:
  void BuildMesh(engine::Mesh& mesh) override;
};
