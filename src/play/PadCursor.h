// Where the pad's hand rests on the board, and which movable block each direction leads it to.
#pragma once

#include <optional>

#include "input/HeldDirections.h"
#include "play/Board.h"

// Columns run in the side cycle: in a letter of three, left of L is refused, then M, then R.
class PadCursor {
 public:
  explicit PadCursor(const Board& board) : board_(board) {}

  Board::Place Cursor() const { return cursor_; }
  void MoveTo(Board::Place place);
  // The block under the hand, or null when the remembered place no longer holds one.
  BlockPtr Block() const { return board_.At(cursor_); }
  float RememberedY() const { return remembered_y_; }
  void SetRememberedY(float y) { remembered_y_ = y; }
  bool IsHolding() const { return holding_; }
  void SetHolding(bool holding) { holding_ = holding; }

  // The first movable block; a board without one keeps the old place, kept within the board.
  void SetDefault();
  // Where a direction leads the free hand, or nothing. A press may jump over a column without movable blocks.
  std::optional<Board::Place> Find(PadDirection direction, bool is_press) const;
  // The column beside the hand's, or nothing at the edge.
  std::optional<int> Beside(int side, PadDirection direction) const;

 private:
  std::optional<Board::Place> NearestIn(int side, int from, int to, bool prefer_lower) const;

  const Board& board_;
  Board::Place cursor_;
  float remembered_y_ = 0;
  bool holding_ = false;
};
