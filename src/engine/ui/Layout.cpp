/*
 * Measures nodes and sets their sizes and places, going over the layouts until a round changes
 * nothing or the limit of rounds is reached. Canvases are fitted first, since the room inside them
 * is what the layouts share out. Groups place the children of their node, while fitters resize the
 * node itself; both ask PreferredSize, directly or through a group, where a size should follow
 * from content. Each Apply must return false once it has nothing to do, as that is what ends the
 * rounds.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Attributes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Layouts that feed on each other's results could otherwise go on for ever.
constexpr int MAX_ROUNDS = 16;
// Sizes closer than this are the same: a stretched node does not get back exactly the size it was given.
constexpr float SIZE_TOLERANCE = 0.01f;

Axis Across(Axis axis) { return axis == X_AXIS ? Y_AXIS : X_AXIS; }

// There is one gap fewer than there are items: three items of 90 in total with a spacing of 5 take
// 100. An empty run has no gaps.
float LengthOfRun(int count, float total, float spacing) { return total + spacing * std::max(0, count - 1); }

template <class T>
T* Enabled(const Node& node) {
  T* component = node.Get<T>();
  return component && component->IsEnabled() ? component : nullptr;
}

// Answers whether the size changed.
bool Resize(Node& node, Axis axis, float size) {
  // Without the tolerance, rounding alone could report a change in every round.
  if (std::abs(node.Size()[axis] - size) < SIZE_TOLERANCE) return false;
  axis == X_AXIS ? node.SetWidth(size) : node.SetHeight(size);
  return true;
}

template <class ForEachLayout>
void ApplyUntilSettled(const ForEachLayout& for_each) {
  bool changed = true;
  for (int round = 0; changed && round < MAX_ROUNDS; ++round) {
    changed = false;
    // The `|=` still calls Apply on each layout after one has reported a change.
    for_each([&](Layout& layout) { changed |= layout.Apply(); });
  }
}

}  // namespace

void UpdateLayouts() {
  Canvas::ForEach([](Canvas& canvas) { canvas.Fit(); });
  ApplyUntilSettled([](const auto& apply) {
    Layout::ForEach([&](Layout& layout) {
      if (layout.IsLive()) apply(layout);
    });
  });
}

void UpdateLayouts(Node& root) {
  if (Canvas* canvas = root.GetInParents<Canvas>()) canvas->Fit();
  ApplyUntilSettled([&](const auto& apply) {
    root.Visit([&](const Node& node) {
      for (const auto& component : node.Components()) {
        // Asks only whether the layout is enabled, not whether it is live, so that an inactive
        // subtree can be measured before it is shown.
        if (auto* layout = dynamic_cast<Layout*>(component.get()); layout && layout->IsEnabled()) apply(*layout);
      }
    });
  });
}

float PreferredSize(const Node& node, Axis axis) {
  if (const auto* element = Enabled<LayoutElement>(node)) {
    // An element that names only one of its sizes leaves the other to the group or the graphic.
    if (const auto size = axis == X_AXIS ? element->preferred_width : element->preferred_height) return *size;
  }
  if (const auto* group = Enabled<LayoutGroup>(node)) return group->Preferred(axis);
  if (auto* graphic = Enabled<Graphic>(node)) {
    return axis == X_AXIS ? graphic->PreferredWidth() : graphic->PreferredHeight();
  }
  return node.Size()[axis];
}

void LayoutElement::Load(const Attributes& attributes) {
  // Without the attribute the optional is left alone, which is different from asking for a size of
  // 0.
  if (float width; attributes.Read("width", width)) preferred_width = width;
  if (float height; attributes.Read("height", height)) preferred_height = height;
  attributes.Read("flexible", flexible);
  attributes.Read("ignored", ignored);
}

bool LayoutGroup::Arranges(const Node& child) {
  if (!child.IsActive()) return false;
  const auto* element = Enabled<LayoutElement>(child);
  return !element || !element->ignored;
}

float LayoutGroup::Room(Axis axis) const { return GetNode().Size()[axis] - PaddingAlong(axis); }

float LayoutGroup::Start(Axis axis, float size) const {
  // Negative when the content is too long; it then sticks out on the side away from the alignment,
  // or on both when centred.
  const float spare = Room(axis) - size;
  // A width of 300 with padding of 10 on both sides and content of 200 has 80 to spare, so centred
  // content starts at 10 + 40 = 50. The vertical start is counted from the top, hence the top
  // padding and the flipped alignment.
  return axis == X_AXIS ? padding_.x + spare * alignment_.x : padding_.w + spare * (1 - alignment_.y);
}

void LayoutGroup::Place(Node& child, Vec2 corner, Vec2 size) {
  child.SetAnchors({0, 1}, {0, 1});
  child.SetSizeDelta(size);
  // Anchored positions run upwards and refer to the pivot. A corner of (20, 30) with a size of
  // (100, 50) and a centred pivot gives (70, -55).
  child.SetAnchoredPosition(Vec2{corner.x, -corner.y - size.y} + size * child.Pivot());
}

void LayoutGroup::Load(const Attributes& attributes) {
  attributes.Read("padding", padding_);
  attributes.Read("align", alignment_,
                  {{"top-left", {0, 1}},
                   {"top", {0.5f, 1}},
                   {"top-right", {1, 1}},
                   {"left", {0, 0.5f}},
                   {"center", {0.5f, 0.5f}},
                   {"right", {1, 0.5f}},
                   {"bottom-left", {0, 0}},
                   {"bottom", {0.5f, 0}},
                   {"bottom-right", {1, 0}}});
}

void GridLayout::SetFlow(Axis flow, int line_length) {
  Change(flow_, flow);
  Change(line_length_, line_length);
}

int GridLayout::LineLength() const {
  if (line_length_ > 0) return line_length_;
  const float pitch = std::max(1.0f, cell_[flow_] + spacing_[flow_]);
  // A line of n cells has n - 1 gaps, so one more spacing is added before dividing: room for 320
  // with cells of 100 and a spacing of 10 gives 330 / 110 = 3. The tolerance keeps an exact fit
  // from rounding down to 2, and the result is at least 1 because callers divide by it.
  return std::max(1, static_cast<int>((Room(flow_) + spacing_[flow_] + SIZE_TOLERANCE) / pitch));
}

float GridLayout::Preferred(Axis axis) const {
  const auto count =
      static_cast<int>(std::ranges::count_if(GetNode().Children(), [](const auto& child) { return Arranges(*child); }));
  const int length = LineLength();
  // Seven children in lines of three need (7 + 2) / 3 = 3 lines, the last one partly filled.
  const int cells = axis == flow_ ? std::min(count, length) : (count + length - 1) / length;
  return LengthOfRun(cells, cell_[axis] * cells, spacing_[axis]) + PaddingAlong(axis);
}

bool GridLayout::Apply() {
  if (!std::exchange(dirty_, false)) return false;
  // Preferred includes the padding, but Start wants the size of the content alone.
  const auto start = [&](Axis axis) { return Start(axis, Preferred(axis) - PaddingAlong(axis)); };
  const Vec2 origin{start(X_AXIS), start(Y_AXIS)};
  const int length = LineLength();
  int index = 0;
  for (const auto& child : GetNode().Children()) {
    if (!Arranges(*child)) continue;
    Vec2 cell;
    cell[flow_] = static_cast<float>(index % length);
    cell[Across(flow_)] = static_cast<float>(index / length);
    Place(*child, origin + cell * (cell_ + spacing_), cell_);
    ++index;
  }
  return true;
}

void GridLayout::Load(const Attributes& attributes) {
  LayoutGroup::Load(attributes);
  attributes.Read("cell", cell_);
  attributes.Read("spacing", spacing_);
  if (int columns; attributes.Read("columns", columns)) SetColumns(columns);
  // Read after the columns, so the rows win when both are given.
  if (int rows; attributes.Read("rows", rows)) SetRows(rows);
}

float StackLayout::Measure(const Node& child, Axis axis) const {
  if (sizing_[axis] == Sizing::Keep) return child.Size()[axis];
  return PreferredSize(child, axis);
}

float StackLayout::Preferred(Axis axis) const {
  int count = 0;
  float size = 0;
  for (const auto& child : GetNode().Children()) {
    if (!Arranges(*child)) continue;
    // Lengths add up along the stack; across it, the largest child decides.
    size = axis == direction_ ? size + Measure(*child, axis) : std::max(size, Measure(*child, axis));
    ++count;
  }
  return (axis == direction_ ? LengthOfRun(count, size, spacing_) : size) + PaddingAlong(axis);
}

void StackLayout::MeasureChildren() {
  const Axis across = Across(direction_);
  measured_.clear();
  for (const auto& child : GetNode().Children()) {
    if (!Arranges(*child)) continue;
    const auto* element = Enabled<LayoutElement>(*child);
    Entry entry{child.get(), {0, 0}, element ? element->flexible : 0};
    // A child's own flexible share takes precedence; Fill gives a share of 1 to those without one.
    if (entry.flexible <= 0 && sizing_[direction_] == Sizing::Fill) entry.flexible = 1;
    // A flexible child starts from nothing, since its size would otherwise depend on what it was given last time.
    if (entry.flexible <= 0) entry.size[direction_] = Measure(*child, direction_);
    entry.size[across] = sizing_[across] == Sizing::Fill ? Room(across) : Measure(*child, across);
    measured_.push_back(entry);
  }
}

bool StackLayout::Apply() {
  MeasureChildren();
  // Children are measured on each call because a child's new size need not set the flag; comparing
  // with the last arrangement catches it. The exchange comes first so that the flag is cleared
  // either way.
  if (!std::exchange(dirty_, false) && measured_ == arranged_) return false;
  arranged_ = measured_;

  float length = LengthOfRun(static_cast<int>(measured_.size()), 0, spacing_);
  float shares = 0;
  for (const Entry& entry : measured_) {
    length += entry.size[direction_];
    shares += entry.flexible;
  }
  // With room for 300, a spacing of 10, one fixed child of 80 and two flexible ones with shares 1
  // and 3, the length is 100 and the spare 200, split into 50 and 150. With no flexible child
  // nothing is handed out, and the alignment places the whole run.
  const float spare = shares > 0 ? std::max(0.0f, Room(direction_) - length) : 0;

  const Axis across = Across(direction_);
  Vec2 corner;
  corner[direction_] = Start(direction_, length + spare);
  for (const Entry& entry : measured_) {
    Vec2 size = entry.size;
    if (entry.flexible > 0) size[direction_] = spare * entry.flexible / shares;
    corner[across] = Start(across, size[across]);
    Place(*entry.node, corner, size);
    corner[direction_] += size[direction_] + spacing_;
  }
  return true;
}

void StackLayout::Load(const Attributes& attributes) {
  LayoutGroup::Load(attributes);
  attributes.Read("direction", direction_, {{"horizontal", X_AXIS}, {"vertical", Y_AXIS}});
  attributes.Read("spacing", spacing_);
  for (const Axis axis : {X_AXIS, Y_AXIS}) {
    attributes.Read(axis == X_AXIS ? "child-width" : "child-height", sizing_[axis],
                    {{"keep", Sizing::Keep}, {"preferred", Sizing::Preferred}, {"fill", Sizing::Fill}});
  }
}

bool ContentFitter::Apply() {
  // Width first: the height of a text depends on it.
  const auto fit = [&](Axis axis) { return Resize(GetNode(), axis, PreferredSize(GetNode(), axis) + margin[axis]); };
  const bool width_changed = fits_width && fit(X_AXIS);
  // Kept apart from the width, since joining the two calls with `||` would skip the height
  // whenever the width had changed.
  const bool height_changed = fits_height && fit(Y_AXIS);
  return width_changed || height_changed;
}

void ContentFitter::Load(const Attributes& attributes) {
  attributes.Read("width", fits_width);
  attributes.Read("height", fits_height);
  attributes.Read("margin", margin);
}

bool AspectFitter::Apply() {
  Node& node = GetNode();
  // Written as a negation so that a NaN aspect is turned away too.
  if (!node.Parent() || !(aspect > 0)) return false;
  const Vec2 room = node.Parent()->Size();
  // In a room of 100 by 100 with an aspect of 2, Cover gives 200 by 100 and Contain gives 100 by
  // 50.
  const float width = mode == Mode::Cover ? std::max(room.x, room.y * aspect) : std::min(room.x, room.y * aspect);
  const Vec2 size{width, width / aspect};
  if (Length(node.Size() - size) < SIZE_TOLERANCE) return false;
  node.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  node.SetSizeDelta(size);
  // Moves the pivot off the parent's centre by as much as it is off the node's own, which leaves
  // the node centred whatever its pivot.
  node.SetAnchoredPosition(size * (node.Pivot() - 0.5f));
  return true;
}

void AspectFitter::Load(const Attributes& attributes) {
  attributes.Read("mode", mode, {{"cover", Mode::Cover}, {"contain", Mode::Contain}});
  attributes.Read("aspect", aspect);
}

}  // namespace engine
