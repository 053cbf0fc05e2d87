/*
 * Turns a list of points into a row of separate quads, one for each pair of neighbouring points,
 * each carrying the whole sprite. Load reads the points and gaps from text, and BuildMesh scales
 * the points to the node's rectangle and adds the quads. Neighbouring quads share no vertices.
 */
#include "services/widgets/UILineRenderer.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/scene/Attributes.h"
#include "framework/Const.h"

using namespace engine;

Texture* UILineRenderer::GetTexture() const {
  // The sprite wins over the material. BuildMesh makes the matching choice of UVs: the sprite's
  // own rectangle, or the default one without a sprite.
  if (const Sprite* shown = sprite.Get()) return shown->GetTexture();
  const Material* material = GetMaterial();
  return material ? material->GetTexture() : nullptr;
}

void UILineRenderer::Load(const Attributes& attributes) {
  Graphic::Load(attributes);
  attributes.Read("sprite", sprite);
  attributes.Read("thickness", lineThickness);

  const auto point_list = attributes.Get<std::string>("points", {});
  for (const std::string_view point : Split(point_list, ' ')) {
    if (point.empty()) continue;
    const auto numbers = Split(point, ',');
    const auto x = ParseFloat(numbers.front());
    const auto y = ParseFloat(numbers.back());
    // The count is tested as well because front and back alone would accept "0.5" as 0.5,0.5 and
    // "1,2,3" as 1,3.
    if (numbers.size() != 2 || !x || !y) attributes.Fail("points", "pairs such as \"0,0 0.5,1\"");
    points.emplace_back(*x, *y);
  }

  const auto gap_list = attributes.Get<std::string>("gaps", {});
  for (const std::string_view gap : Split(gap_list, ' ')) {
    if (gap.empty()) continue;
    const auto segment = ParseInt(gap);
    if (!segment) attributes.Fail("gaps", "segment numbers between blanks");
    interval.push_back(*segment);
  }
}

void UILineRenderer::BuildMesh(Mesh& mesh) {
  const Rect area = GetNode().LocalRect();
  const Rect uv = sprite.Get() ? sprite.Get()->OuterUv() : CONST::DEFAULT_UV_RECT;
  const Pixel color = Pixel::From(GetColor());

  for (int i = 0; i + 1 < std::ssize(points); ++i) {
    const Vec2 along = points[i + 1] - points[i];
    const float length = Length(along);
    const Vec2 side = length > 0 ? Vec2{-along.y, along.x} * (lineThickness / length) : Vec2{0, 0};
    const Vec2 from = area.min + points[i] * area.Size();
    const Vec2 to = area.min + points[i + 1] * area.Size();

    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({from + side, {uv.min.x, uv.max.y}, color});
    mesh.vertices.push_back({from - side, uv.min, color});
    mesh.vertices.push_back({to + side, uv.max, color});
    mesh.vertices.push_back({to - side, {uv.max.x, uv.min.y}, color});
    // Segment i runs from point i to point i + 1, so with three points a gap of 1 drops the second
    // stretch. Its four vertices stay in the mesh, unused by any triangle of this line.
    if (std::ranges::count(interval, i) > 0) continue;
    mesh.AddTriangle(first, first + 1, first + 2);
    mesh.AddTriangle(first + 1, first + 3, first + 2);
  }
}
