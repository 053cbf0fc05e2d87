/*
 * Replays recorded moves on a Board through MoveRules and reports the order reached, with the
 * first move refused, if there was one. A Carrier opens the level and lays out its slips, then
 * makes one drag of each move. The replay stops at the first refusal, so the order returned is the
 * board as that attempt left it.
 */
#include "story/Carries.h"

#include <cstdlib>

#include "data/DataManager.h"
#include "play/Board.h"
#include "play/MoveRules.h"

namespace {

constexpr float SLIP_HEIGHT = 100;
constexpr float NUDGE = 1;  // past the passed slip's resting place, as the hand carries it
constexpr std::string_view SIDE_LETTERS = "LRM";

std::string Describe(const RecordedMove& move) {
  if (move.side == RecordedMove::SAME_SIDE) {
    return move.sentence + (move.steps < 0 ? " up " : " down ") + std::to_string(std::abs(move.steps));
  }
  // Sides 0, 1 and 2 read L, R and M, so side 1 at place 2 ends in " R 2".
  return move.sentence + " " + SIDE_LETTERS[move.side] + " " + std::to_string(move.place);
}

class Carrier {
 public:
  Carrier(DataManager& story, std::string_view level_id)
      : rules_(story, board_, [this](int side) { return MoveRules::CalculateBlockX(side, board_.RowCount(), 0); }) {
    story.SetLevelID(level_id);
    board_.SetRowCount(story.GetRowCount(level_id));
    board_.ConvertSequenceSaveToBlockLogicLists(story, Board::InitialOrder(story, board_.RowCount()), false);
    // No view measures the slips, so they get their height here, before Layout places them.
    board_.ForEach([](BlockLogic& block, Board::Place) { block.SetHeight(SLIP_HEIGHT); });
    Layout();
  }

  const Board& GetBoard() const { return board_; }

  // False for a slip that is missing or fixed, for a refused drag, and also for a drop that
  // changes nothing.
  bool Carry(const RecordedMove& move) {
    const BlockPtr block = board_.FindSame(move.sentence);
    if (!block || !block->IsMovable()) return false;
    rules_.BeginDrag();
    bool moved = true;
    if (move.side == RecordedMove::SAME_SIDE) {
      for (int step = 0; step < std::abs(move.steps) && moved; ++step) moved = Step(block, move.steps > 0);
    } else {
      // Heights are equal and y falls down the column, so place 3 lies 300 below AREA_TOP.
      const float y = Board::AREA_TOP - move.place * SLIP_HEIGHT;
      moved = rules_.Drag(block, {X(move.side), y}, nullptr);
    }
    // Reached after a refused step too, so the drag is closed either way.
    const MoveRules::Drop drop = rules_.EndDrag();
    return moved && drop == MoveRules::Drop::Changed;
  }

 private:
  float X(int side) const { return MoveRules::CalculateBlockX(side, board_.RowCount(), 0); }
  void Layout() {
    board_.Layout([this](int side) { return X(side); });
  }

  // Past the neighbour below or above, never past a column's first or last slip.
  bool Step(const BlockPtr& block, bool down) {
    // Looked up afresh for each step, since the step before has moved the slip.
    const Board::Place at = board_.Find(*block).value();
    const int count = static_cast<int>(board_.Column(at.side).size());
    // In a column of 5, index 3 cannot go down and index 1 cannot go up.
    if (down ? at.index >= count - 2 : at.index <= 1) return false;
    const BlockPtr passed = board_.At({at.side, at.index + (down ? 1 : -1)});
    const float y = passed->FixedPos().y + (down ? -NUDGE : NUDGE);
    return rules_.Drag(block, {X(at.side), y}, passed.get());
  }

  // Must stay above rules_, which is constructed with it.
  Board board_;
  MoveRules rules_;
};

}  // namespace

CarryResult ReplayCarries(DataManager& story, std::string_view level_id, const std::vector<RecordedMove>& moves) {
  Carrier carrier(story, level_id);
  for (const RecordedMove& move : moves) {
    if (!carrier.Carry(move)) return {carrier.GetBoard().Ids(), Describe(move)};
  }
  return {carrier.GetBoard().Ids(), ""};
}
