// Tells a widget's shader where in the widget's rectangle each vertex lies.
#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

class RelativePositionAsUV1 : public engine::MeshEffect {
 public:
  void Modify(engine::Mesh& mesh) const override {
    const engine::Rect area = GetNode().LocalRect();
    if (area.IsEmpty()) return;
    for (engine::Vertex& vertex : mesh.vertices) vertex.uv1 = (vertex.position - area.min) / area.Size();
  }
};
