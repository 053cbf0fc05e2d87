// The live graphics of a scene, each with its place, alpha and clip, from back to front.
#pragma once

#include <span>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

// It holds plain pointers, so it is good only until the scene next changes. Refilling it allocates nothing.
class GraphicList {
 public:
  struct Entry {
    Graphic* graphic;
    Surroundings surroundings;
    size_t tree_order;
  };

  void Collect(const Node& root);
  std::span<const Entry> Entries() const { return entries_; }

  // The node of the topmost pointer target at a point of the window.
  Node* HitTest(Vec2 point) const;

 private:
  void Walk(const Node& node, const Surroundings& outer);

  std::vector<Entry> entries_;
};

}  // namespace engine
