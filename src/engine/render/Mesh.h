// The triangles of one widget, in its own space.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Picture.h"

namespace engine {

struct Vertex {
  Vec2 position{};
  Vec2 uv{};
  Pixel color = WHITE_PIXEL;
  // Where the vertex lies within its widget, 0..1, for shaders that sweep across it. When a mesh leaves it at zero
  // throughout, the mesh's own bounds are used.
  Vec2 uv1{};
};

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;

  bool Empty() const { return indices.empty(); }
  // Keeps the memory, so that a widget rebuilt every frame allocates nothing.
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
  // Adds the corners in the order bottom left, top left, top right, bottom right.
  void AddQuad(const Rect& rect, const Rect& uv, Pixel color = WHITE_PIXEL);
};

}  // namespace engine
