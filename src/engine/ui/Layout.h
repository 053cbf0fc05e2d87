// Components that size and place nodes, and the pass that runs them.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Roster.h"

namespace engine {

// Doubles as an index into a Vec2.
enum Axis { X_AXIS = 0, Y_AXIS = 1 };

// Runs before every frame is drawn. Call it to have the sizes and places of what is live at once.
void UpdateLayouts();
// The same for one subtree, even while it is inactive.
void UpdateLayouts(Node& root);

// What a node asks for: the word of its LayoutElement, else of its group, else of its graphic, else the size it has.
float PreferredSize(const Node& node, Axis axis);

class Layout : public Component, public Roster<Layout> {
 public:
  // Answers whether anything had to change. Layouts are applied in any order, again and again until none does.
  virtual bool Apply() = 0;
};

// Tells the layouts around a node how to treat it.
class LayoutElement : public Component {
 public:
  std::optional<float> preferred_width;
  std::optional<float> preferred_height;
  float flexible = 0;    // above 0, its length along a stack is this share of what the others leave
  bool ignored = false;  // groups leave it where it is

  void Load(const Attributes& attributes) override;
};

// Arranges the active children of its node, anchoring them at its top left. It acts only when they or its settings have
// changed, so code may animate a child in between.
class LayoutGroup : public Layout {
 public:
  Vec4 Padding() const { return padding_; }  // left, bottom, right, top
  void SetPadding(Vec4 padding) { Change(padding_, padding); }
  // Where the children gather when there is room to spare: (0, 1) is the top left.
  void SetAlignment(Vec2 alignment) { Change(alignment_, alignment); }

  virtual float Preferred(Axis axis) const = 0;

  void Load(const Attributes& attributes) override;
  void OnEnabled() override { dirty_ = true; }
  void OnResized() override { dirty_ = true; }
  void OnChildrenChanged() override { dirty_ = true; }

 protected:
  template <class T>
  void Change(T& setting, T value) {
    dirty_ = dirty_ || setting != value;
    setting = value;
  }
  static bool Arranges(const Node& child);
  float PaddingAlong(Axis axis) const { return padding_[axis] + padding_[axis + 2]; }
  float Room(Axis axis) const;
  // From the left or top edge to something of that size, aligned within the padding.
  float Start(Axis axis, float size) const;
  // `corner` runs right and down from the top left.
  static void Place(Node& child, Vec2 corner, Vec2 size);

  bool dirty_ = true;

 private:
  Vec4 padding_{0, 0, 0, 0};
  Vec2 alignment_{0, 1};
};

// Equal cells, filled row by row or column by column.
class GridLayout : public LayoutGroup {
 public:
  Vec2 CellSize() const { return cell_; }
  void SetCellSize(Vec2 size) { Change(cell_, size); }
  Vec2 Spacing() const { return spacing_; }
  void SetSpacing(Vec2 spacing) { Change(spacing_, spacing); }
  // Fills rows of that many cells; 0, the default, is as many as fit.
  void SetColumns(int columns) { SetFlow(X_AXIS, columns); }
  // Fills columns of that many cells.
  void SetRows(int rows) { SetFlow(Y_AXIS, rows); }

  bool Apply() override;
  float Preferred(Axis axis) const override;
  void Load(const Attributes& attributes) override;

 private:
  void SetFlow(Axis flow, int line_length);
  int LineLength() const;

  Vec2 cell_{100, 100};
  Vec2 spacing_{0, 0};
  Axis flow_ = X_AXIS;
  int line_length_ = 0;
};

// One row, left to right, or one column, top to bottom.
class StackLayout : public LayoutGroup {
 public:
  enum class Sizing {
    Keep,
    Preferred,
    Fill,  // across the stack, all the room; along it, an equal share of what is left over
  };

  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { Change(spacing_, spacing); }
  void SetDirection(Axis direction) { Change(direction_, direction); }
  void SetChildSizing(Axis axis, Sizing sizing) { Change(sizing_[axis], sizing); }

  bool Apply() override;
  float Preferred(Axis axis) const override;
  void Load(const Attributes& attributes) override;

 private:
  struct Entry {
    Node* node;
    Vec2 size;
    float flexible;
    bool operator==(const Entry&) const = default;
  };

  float Measure(const Node& child, Axis axis) const;
  void MeasureChildren();

  Axis direction_ = Y_AXIS;
  float spacing_ = 0;
  Sizing sizing_[2] = {Sizing::Keep, Sizing::Keep};
  std::vector<Entry> measured_;
  std::vector<Entry> arranged_;  // only ever compared: its nodes may be gone
};

// Keeps its node at its preferred width, height or both, plus a margin.
class ContentFitter : public Layout {
 public:
  bool fits_width = false;
  bool fits_height = false;
  Vec2 margin{0, 0};

  bool Apply() override;
  void Load(const Attributes& attributes) override;
};

// Keeps its node centred in its parent at one shape: just covering it, or just inside it.
class AspectFitter : public Layout {
 public:
  enum class Mode { Cover, Contain };

  Mode mode = Mode::Cover;
  float aspect = 16.0f / 9;

  bool Apply() override;
  void Load(const Attributes& attributes) override;
};

}  // namespace engine
