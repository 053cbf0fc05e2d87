/*
 * Moves the pad's hand by height: each search covers one column and picks the movable block
 * closest to the remembered y. Find stays in the hand's own column for up and down, and asks
 * Beside for another column for left and right. It only answers a place; MoveTo and SetDefault are
 * what change the cursor.
 */
#include "play/PadCursor.h"

#include <cmath>

#include "services/utility/Story.h"

void PadCursor::MoveTo(Board::Place place) { cursor_ = place; }

void PadCursor::SetDefault() {
  // Sides go by number, not from left to right, so with three columns the right one (1) is tried
  // before the middle one (2).
  for (int side = 0; side < board_.RowCount(); ++side) {
    const BlockColumn& column = board_.Column(side);
    for (size_t i = 0; i < column.size(); ++i) {
      if (!column[i]->IsMovable()) continue;
      cursor_ = {side, static_cast<int>(i)};
      remembered_y_ = column[i]->FixedPos().y;
      return;
    }
  }
  // Nothing to carry: keep the old place, but never one off the board.
  cursor_.side = std::clamp(cursor_.side, 0, std::max(0, board_.RowCount() - 1));
  // The size belongs to the side clamped above, so that clamp must come first. An empty column
  // gives index 0, since std::clamp needs an upper bound no lower than its lower one.
  const int size = static_cast<int>(board_.Column(cursor_.side).size());
  cursor_.index = std::clamp(cursor_.index, 0, std::max(0, size - 1));
  if (const BlockPtr block = board_.At(cursor_)) remembered_y_ = block->FixedPos().y;
}

std::optional<Board::Place> PadCursor::NearestIn(int side, int from, int to, bool prefer_lower) const {
  const BlockColumn& column = board_.Column(side);
  std::optional<Board::Place> best;
  float best_distance = 0;
  for (int i = std::max(0, from); i < std::min(to, static_cast<int>(column.size())); ++i) {
    if (!column[i]->IsMovable()) continue;
    const float distance = std::abs(column[i]->FixedPos().y - remembered_y_);
    // Blocks come from the top, so on a tie the later one is the lower.
    if (!best || distance < best_distance || (distance == best_distance && prefer_lower)) {
      best = Board::Place{side, i};
      best_distance = distance;
    }
  }
  return best;
}

std::optional<int> PadCursor::Beside(int side, PadDirection direction) const {
  const int n = board_.RowCount();
  if (direction == PadDirection::LEFT) {
    if (side == 0) return std::nullopt;
    return Utility::GetPrevSide(side, n);
  }
  // Side 1 is the right-hand column even when there are three, so the edge is not the highest
  // number.
  if (side == 1 || n == 1) return n == 1 ? std::optional<int>(0) : std::nullopt;
  return Utility::GetNextSide(side, n);
}

std::optional<Board::Place> PadCursor::Find(PadDirection direction, bool is_press) const {
  const int side = cursor_.side;
  const int index = cursor_.index;
  switch (direction) {
    case PadDirection::DOWN: return NearestIn(side, index + 1, static_cast<int>(board_.Column(side).size()), true);
    case PadDirection::UP: return NearestIn(side, 0, index, false);
    default: break;
  }
  const std::optional<int> next = Beside(side, direction);
  if (!next) return std::nullopt;
  if (auto found = NearestIn(*next, 0, static_cast<int>(board_.Column(*next).size()), true)) return found;
  // A held direction stops at a column with nothing movable; only a press goes on.
  if (!is_press || board_.RowCount() != 3) return std::nullopt;
  // On round the cycle, past the edge if need be: from the middle, an empty side leads on to the far one.
  const int n = board_.RowCount();
  const int further = direction == PadDirection::LEFT ? Utility::GetPrevSide(*next, n) : Utility::GetNextSide(*next, n);
  return NearestIn(further, 0, static_cast<int>(board_.Column(further).size()), true);
}
