// Where the selection frame goes next: from block to block with the d-pad, to the nearest block after the stick, and
// to the next unfinished letter. Only blocks of unlocked letters are candidates.
#pragma once

#include <optional>
#include <vector>

#include "map/rules/Cell.h"

enum class Direction { LEFT, RIGHT, DOWN, UP };

struct CursorColumn {
  struct Candidate {
    int block = -1;
    Cell cell;  // in world cells
  };

  std::vector<Candidate> candidates;  // in the column's order
  bool selectable = true;
};

struct Found {
  int block = -1;
  float distance = 0;  // in map units, across plus down
};

class CursorSearch {
 public:
  // Same column within these rows, before looking at the neighbours.
  static constexpr int SAME_COLUMN_ROWS = 3;
  // Past this the frame settles on nothing.
  static constexpr float NEAREST_BOUND = 22200;
  // The frame travels this far in the settling time, and never faster.
  static constexpr float SETTLE_DISTANCE = 740;
  static constexpr float SETTLE_TIME = 0.2f;

  explicit CursorSearch(const std::vector<CursorColumn>& columns) : columns_(columns) {}

  // The d-pad: none means stay.
  std::optional<int> Step(int column, int block, Cell at, Direction direction) const;
  // The sticks: the nearest block in the direction's quarter, else in the direction at all, else anywhere.
  std::optional<int> Towards(engine::Vec2 position, Direction direction) const;
  // The nearest block within the bound.
  std::optional<Found> Nearest(engine::Vec2 position) const;
  static float SettleTime(float distance);

 private:
  std::optional<int> Across(int column, int block, Cell at, Direction direction) const;
  std::optional<int> Along(int column, Cell at, Direction direction) const;

  const std::vector<CursorColumn>& columns_;
};

// The next letter without its double S after the selected one, around the end; the selected one itself only when
// `selected_counts`. `targets` marks the candidates of the whole map in its order.
std::optional<int> QuickFind(const std::vector<bool>& targets, int selected, bool selected_counts);
