/*
 * Flattens the node tree into one list of graphics sorted from back to front, and finds what lies
 * under a point by reading that list backwards. Collect refills the list through Walk, which hands
 * each node's surroundings down to its children. HitTest reads whatever the last Collect left.
 */
#include "engine/ui/GraphicList.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

namespace engine {

void GraphicList::Collect(const Node& root) {
  entries_.clear();
  Walk(root, {});
  const auto is_behind = [](const Entry& a, const Entry& b) {
    if (a.surroundings.depth != b.surroundings.depth) return a.surroundings.depth < b.surroundings.depth;
    return a.tree_order < b.tree_order;
  };
  // The tree order settles ties, since this sort may otherwise swap graphics of equal depth.
  if (!std::ranges::is_sorted(entries_, is_behind)) std::ranges::sort(entries_, is_behind);
}

void GraphicList::Walk(const Node& node, const Surroundings& outer) {
  Surroundings inner = outer;
  inner.to_world = outer.to_world * node.LocalToParent();

  const size_t first = entries_.size();
  for (const auto& component : node.Components()) {
    if (!component->IsWidget() || !component->IsLive()) continue;
    auto* widget = static_cast<Widget*>(component.get());
    if (Graphic* graphic = widget->AsGraphic()) {
      entries_.push_back({graphic, {}, entries_.size()});
    } else {
      widget->Affect(inner);
    }
  }
  // Drops only what this node added; its children are still walked.
  if (!inner.on_canvas) entries_.resize(first);
  // Only now, since a group or a mask may come after the graphic among the node's components.
  for (Entry& entry : std::span(entries_).subspan(first)) {
    entry.surroundings = inner;
    // A graphic's own order replaces the inherited one for itself alone, as the children get
    // `inner`.
    entry.surroundings.depth.order = entry.graphic->SortingOrder().value_or(inner.depth.order);
  }

  for (const auto& child : node.Children()) {
    if (child->IsActive()) Walk(*child, inner);
  }
}

Node* GraphicList::HitTest(Vec2 point) const {
  for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
    const Surroundings& around = entry->surroundings;
    if (!around.takes_pointer || around.camera || !entry->graphic->IsPointerTarget()) continue;
    if (around.clipped && !around.clip.Contains(point)) continue;
    Node& node = entry->graphic->GetNode();
    // The box is the cheaper test, and it also rules out a node that is scaled to nothing.
    if (!around.to_world.Bounds(node.LocalRect()).Contains(point)) continue;
    // Testing in the node's own space keeps the corners around a rotated node from counting as
    // hits.
    if (node.LocalRect().Contains(around.to_world.Inverse().Point(point))) return &node;
  }
  return nullptr;
}

}  // namespace engine
