/*
 * Picks the block a cursor move should land on, from columns of candidate cells. Step starts from
 * a known cell: vertical moves stay in the column, horizontal ones may pass into others. Towards
 * and Nearest start from a free position instead and look at selectable columns only. The free
 * function QuickFind works on a plain list of flags. An empty result means there is nowhere to go.
 */
#include "map/cursor/CursorSearch.h"

#include <cmath>
#include <cstdlib>

std::optional<int> CursorSearch::Step(int column, int block, Cell at, Direction direction) const {
  // Along and Across index columns_ unchecked and rely on this test.
  if (column < 0 || column >= static_cast<int>(columns_.size())) return std::nullopt;
  if (direction == Direction::DOWN || direction == Direction::UP) return Along(column, at, direction);
  return Across(column, block, at, direction);
}

std::optional<int> CursorSearch::Across(int column, int block, Cell at, Direction direction) const {
  const int sign = direction == Direction::LEFT ? -1 : 1;
  std::optional<int> found;
  // The furthest row difference still accepted within the same column.
  int best = SAME_COLUMN_ROWS;
  for (const CursorColumn::Candidate& c : columns_[column].candidates) {
    // Going left from m 5, cell 3 gives 2 and stays, cell 7 gives -2 and is dropped.
    if (c.block == block || (c.cell.m - at.m) * sign <= 0) continue;
    // Ties go to the later block.
    if (const int rows = std::abs(c.cell.n - at.n); rows <= best) {
      best = rows;
      found = c.block;
    }
  }
  if (found) return found;
  // A column that is not selectable cannot be left sideways.
  if (!columns_[column].selectable) return std::nullopt;
  for (int other = column + sign; other >= 0 && other < static_cast<int>(columns_.size()); other += sign) {
    if (!columns_[other].selectable || columns_[other].candidates.empty()) continue;
    const CursorColumn::Candidate* nearest = nullptr;
    int nearest_distance = 0;
    for (const CursorColumn::Candidate& c : columns_[other].candidates) {
      const int distance = std::abs(c.cell.m - at.m) + std::abs(c.cell.n - at.n);
      // On equal distance the one nearer the start of the move: the larger m going left.
      const bool better = !nearest || distance < nearest_distance ||
                          (distance == nearest_distance && (c.cell.m - nearest->cell.m) * sign < 0);
      if (better) {
        nearest = &c;
        nearest_distance = distance;
      }
    }
    // The first selectable column with candidates decides, even if a later one holds something
    // closer.
    return nearest->block;
  }
  return std::nullopt;
}

std::optional<int> CursorSearch::Along(int column, Cell at, Direction direction) const {
  const int sign = direction == Direction::UP ? -1 : 1;
  std::optional<int> found;
  int best = 0;
  for (const CursorColumn::Candidate& c : columns_[column].candidates) {
    const int rows = (c.cell.n - at.n) * sign;
    // The nearest row wins, and the later candidate on a tie.
    if (rows > 0 && (!found || rows <= best)) {
      best = rows;
      found = c.block;
    }
  }
  return found;
}

std::optional<int> CursorSearch::Towards(engine::Vec2 position, Direction direction) const {
  struct Best {
    std::optional<int> block;
    float distance = 0;
    void Offer(int candidate, float d) {
      if (!block || d <= distance) {
        block = candidate;
        distance = d;
      }
    }
  } in_quarter, in_direction, anywhere;
  for (const CursorColumn& column : columns_) {
    if (!column.selectable) continue;
    for (const CursorColumn::Candidate& c : column.candidates) {
      const engine::Vec2 centre = c.cell.Centre();
      const float dx = std::abs(centre.x - position.x);
      const float dy = std::abs(centre.y - position.y);
      const float d = dx + dy;
      bool ahead = false;
      bool quarter = false;
      switch (direction) {
        case Direction::LEFT: ahead = centre.x < position.x, quarter = dx >= dy; break;
        case Direction::RIGHT: ahead = centre.x > position.x, quarter = dx >= dy; break;
        // Centres have y growing upwards, while the row n in Along grows downwards.
        case Direction::DOWN: ahead = centre.y < position.y, quarter = dx <= dy; break;
        case Direction::UP: ahead = centre.y > position.y, quarter = dx <= dy; break;
      }
      // Going right with dx 3 and dy 4, a block is ahead but outside the quarter.
      if (ahead && quarter) in_quarter.Offer(c.block, d);
      if (ahead) in_direction.Offer(c.block, d);
      anywhere.Offer(c.block, d);
    }
  }
  if (in_quarter.block) return in_quarter.block;
  if (in_direction.block) return in_direction.block;
  // The last resort ignores the direction, so any selectable candidate yields a result.
  return anywhere.block;
}

std::optional<Found> CursorSearch::Nearest(engine::Vec2 position) const {
  std::optional<Found> found;
  float bound = NEAREST_BOUND;
  for (const CursorColumn& column : columns_) {
    if (!column.selectable) continue;
    for (const CursorColumn::Candidate& c : column.candidates) {
      const engine::Vec2 centre = c.cell.Centre();
      const float d = std::abs(centre.x - position.x) + std::abs(centre.y - position.y);
      // The bound shrinks with each find; a distance equal to it still counts.
      if (d <= bound) {
        bound = d;
        found = Found{c.block, d};
      }
    }
  }
  return found;
}

// Distances up to SETTLE_DISTANCE take SETTLE_TIME; three times as far takes three times as long.
float CursorSearch::SettleTime(float distance) { return std::max(1.0f, distance / SETTLE_DISTANCE) * SETTLE_TIME; }

std::optional<int> QuickFind(const std::vector<bool>& targets, int selected, bool selected_counts) {
  const int count = static_cast<int>(targets.size());
  if (selected >= 0 && selected < count) {
    if (selected_counts && targets[selected]) return selected;
    for (int i = selected + 1; i < count; ++i) {
      if (targets[i]) return i;
    }
  }
  // Wraps round to the start: with targets at 0 and 2 and 2 selected but not counting, the answer
  // is 0. An index out of range also starts here.
  for (int i = 0; i < count; ++i) {
    if (targets[i] && (i != selected || selected_counts)) return i;
  }
  return std::nullopt;
}
