/*
 * Appends a rectangle to a mesh as four vertices and two triangles that share a diagonal.
 */
#include "engine/render/Mesh.h"

namespace engine {

void Mesh::AddQuad(const Rect& rect, const Rect& uv, Pixel color) {
  // Taken before the insert, since indices count from the vertices already there: with four
  // present, the quad adds 4, 5, 6, 6, 7, 4.
  const auto first = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {{rect.min, uv.min, color},
                                   {{rect.min.x, rect.max.y}, {uv.min.x, uv.max.y}, color},
                                   {rect.max, uv.max, color},
                                   {{rect.max.x, rect.min.y}, {uv.max.x, uv.min.y}, color}});
  indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

}  // namespace engine
