/*
 * Modify appends a shifted copy of the whole mesh in the shadow's colour for each direction, then
 * reorders the indices so that the copies are drawn first. Outline differs only in its directions.
 */
#include "engine/ui/Shadow.h"

#include <algorithm>

#include "engine/scene/Attributes.h"

namespace engine {

void Shadow::SetColor(Color color) {
  if (std::exchange(color_, color) != color) MarkMeshDirty();
}

void Shadow::SetOffset(Vec2 offset) {
  if (std::exchange(offset_, offset) != offset) MarkMeshDirty();
}

std::span<const Vec2> Shadow::Directions() const {
  static constexpr Vec2 ONE_WAY[] = {{1, 1}};
  return ONE_WAY;
}

std::span<const Vec2> Outline::Directions() const {
  static constexpr Vec2 CORNERS[] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  return CORNERS;
}

void Shadow::Modify(Mesh& mesh) const {
  const Pixel color = Pixel::From(color_);
  if (color.a == 0) return;
  // Counted before anything is added, so that each round copies the original and not earlier
  // copies.
  const size_t vertex_count = mesh.vertices.size();
  const size_t index_count = mesh.indices.size();
  for (const Vec2 direction : Directions()) {
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (size_t i = 0; i < vertex_count; ++i) {
      // Copied by value, since push_back may move the vector's storage.
      Vertex copy = mesh.vertices[i];
      copy.position += offset_ * direction;
      copy.color = color * Pixel{255, 255, 255, copy.color.a};
      mesh.vertices.push_back(copy);
    }
    // For a quad of 4 vertices the first copy's indices are raised by 4 and the second's by 8.
    for (size_t i = 0; i < index_count; ++i) mesh.indices.push_back(mesh.indices[i] + first);
  }
  // The original goes last, over its copies.
  std::rotate(mesh.indices.begin(), mesh.indices.begin() + index_count, mesh.indices.end());
}

void Shadow::Load(const Attributes& attributes) {
  attributes.Read("color", color_);
  attributes.Read("offset", offset_);
}

}  // namespace engine
