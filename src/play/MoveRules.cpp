/*
 * Decides where a dragged block stands in the board's columns and what its drop leaves behind.
 * BeginDrag must come first, since it copies the sentence ids that EndDrag compares with and
 * RestoreBlockSequence rebuilds from. Drag takes the block out, picks a gap, pushes a block aside
 * for a broken conflict or count limit and lays the columns out again; when a push finds no place,
 * the columns go back as they were. CheckLimit stores its verdict in is_legal_, and EndDrag
 * restores the starting order when that is false.
 */
#include "play/MoveRules.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "services/utility/Story.h"

namespace {

constexpr float FAR_AWAY = 10000;

int IndexOfId(const BlockColumn& column, std::string_view id) {
  for (size_t i = 0; i < column.size(); ++i) {
    if (column[i]->SentenceID() == id) return static_cast<int>(i);
  }
  return -1;
}

int IndexOf(const BlockColumn& column, const BlockLogic& block) {
  for (size_t i = 0; i < column.size(); ++i) {
    if (column[i].get() == &block) return static_cast<int>(i);
  }
  return -1;
}

// Whether a block inserted there stands between two others, as every moved block must.
bool IsBetween(int index, const BlockColumn& column) {
  // The index is one to insert at, so the column's size would mean after the last block and is
  // refused here, while Fits accepts it.
  return index >= 1 && index <= static_cast<int>(column.size()) - 1;
}

// A block pushed aside by a conflict goes back to a place that it or the moved block held when the drag began, the
// first or the last one too: a movable block stood there.
bool Fits(int index, const BlockColumn& column) { return index >= 0 && index <= static_cast<int>(column.size()); }

// Moves the offset's distance from the middle towards min for a negative fitting and towards max
// for a positive one, keeping its sign. An offset of -300 with limits 250 and 350 gives -250 at
// -1, -300 at 0 and -325 at 0.5.
float Scaled(float offset, float fitting, float min, float max) {
  const float sign = offset > 0 ? 1.0f : (offset < 0 ? -1.0f : 0.0f);
  return fitting <= 0 ? offset + sign * fitting * (std::abs(offset) - min)
                      : offset + sign * fitting * (max - std::abs(offset));
}

}  // namespace

float MoveRules::CalculateBlockX(int side, int rowcount, float fitting) {
  switch (rowcount) {
    case 1: return Scaled(BLOCK_OFFSET_SINGLE, fitting, BLOCK_OFFSET_SINGLE_MIN, BLOCK_OFFSET_SINGLE_MAX);
    case 2:
      return side == 0 || side == 1
                 ? Scaled(BLOCK_OFFSET_DOUBLE[side], fitting, BLOCK_OFFSET_DOUBLE_MIN, BLOCK_OFFSET_DOUBLE_MAX)
                 : 0;
    case 3:
      return IsSide(side) ? Scaled(BLOCK_OFFSET_TRIPLE[side], fitting, BLOCK_OFFSET_TRIPLE_MIN, BLOCK_OFFSET_TRIPLE_MAX)
                          : 0;
    default: return 0;
  }
}

int MoveRules::ColumnOfX(float x, int rowcount) {
  // Side 1 is the right column and side 2 the middle one, so the sides run 0, 2, 1 across the
  // screen. The right one is tested first, because its x values may pass the middle's bound as
  // well.
  if (rowcount >= 3) return x > TRIPLE_R_FROM ? 1 : (x > TRIPLE_M_FROM ? 2 : 0);
  if (rowcount == 2) return x >= 0 ? 1 : 0;
  return 0;
}

bool MoveRules::CheckLimitBlocks(const DataManager& story, const Arrangement& blocks, int rowcount) {
  return FindBrokenLimit(story, story.GetLimits(), rowcount, blocks) == nullptr;
}

MoveRules::MoveRules(const DataManager& story, Board& board, ColumnX column_x)
    : story_(story), board_(board), column_x_(std::move(column_x)) {}

void MoveRules::SetFlashable(std::set<std::string> ids) {
  flashable_ = std::move(ids);
  // Cleared so that the next changed drop marks the blocks of the new set.
  is_flashing_ = false;
}

void MoveRules::StopFlashing() {
  board_.ForEach([](BlockLogic& block, Board::Place) { block.SetFlashing(false); });
  is_flashing_ = false;
}

void MoveRules::BeginDrag() {
  snapshot_ = {};
  for (int side = 0; side < board_.RowCount(); ++side) {
    for (const BlockPtr& block : board_.Column(side)) snapshot_[side].push_back(block->SentenceID());
  }
  // A drag that never changes the order must end as Unchanged, not Restored, so it starts out
  // legal.
  is_legal_ = true;
}

// Answers true when the columns were changed and laid out, even if the new order breaks a limit;
// the verdict is left in is_legal_. On false the columns are as they were before the call.
bool MoveRules::Drag(const BlockPtr& moved, engine::Vec2 current, const BlockLogic* referenced) {
  const std::optional<Board::Place> from = board_.Find(*moved);
  if (!from) return false;
  const int rowcount = board_.RowCount();
  const int source = from->side;
  const int target = rowcount == 1 ? source : std::min(ColumnOfX(current.x, rowcount), rowcount - 1);
  const engine::Vec2 rest = moved->FixedPos();

  // Nothing happens until the block has passed half of the neighbour it would change places with.
  if (target == source) {
    // Positions grow upwards, so a negative distance means the block was dragged down. A neighbour
    // 120 high opens only after more than 60; a move into another column skips this test.
    const float d = current.y - rest.y;
    const BlockPtr below = board_.At({source, from->index + 1});
    const BlockPtr above = board_.At({source, from->index - 1});
    const bool opens = (d < 0 && below && below->Height() / 2 < -d) || (d > 0 && above && above->Height() / 2 < d);
    if (!opens) return false;
  }

  // The columns are copied whole because a push may alter two of them. Layout runs only after the
  // last possible undo, so putting the lists back is enough.
  const auto before = board_.Columns();
  const auto undo = [&] {
    board_.Columns() = before;
    return false;
  };
  BlockColumn& source_column = board_.Column(source);
  // From here the indices count the column without the dragged block, and places 1 to n - 1 are
  // the gaps between the others.
  source_column.erase(source_column.begin() + from->index);

  BlockColumn& column = board_.Column(target);
  const int n = static_cast<int>(column.size());
  const float y = current.y;
  int index = -1;
  if (n < 2) return undo();  // there is no place between two blocks
  if (target == source) {
    if (y < rest.y) {
      // Going down, the search starts at the bottom and stops at the lowest block still above the
      // pointer. With others resting at 300, 200 and 100 and the pointer at 150, it gives 2,
      // between 200 and 100.
      for (int k = n - 1; k >= 1 && index < 0; --k) {
        if (column[k - 1]->FixedPos().y > y) index = k;
      }
      // Without a block named by the caller, a fixed one next to the new place serves as the block
      // passed, which the count check needs.
      if (index >= 0 && !referenced && column[index - 1]->Type() == SentenceType::Fixed) {
        referenced = column[index - 1].get();
      }
      if (index < 0) index = 1;
    } else {
      // Going up, the search runs from the top and takes the place of the first block that lies
      // below the pointer.
      for (int k = 1; k <= n - 1 && index < 0; ++k) {
        if (column[k]->FixedPos().y < y) index = k;
      }
      if (index >= 0 && !referenced && column[index]->Type() == SentenceType::Fixed) referenced = column[index].get();
      if (index < 0) index = n - 1;
    }
  } else {
    // In another column the nearest gap wins, measured from the summed heights. With the top at 0,
    // blocks 100 high and the pointer at -180, the gaps at -100 and -200 are 80 and 20 away, so
    // the index is 2. The distances shrink and then grow, so the search can stop at the first that
    // is no better.
    float best = FAR_AWAY;
    float sum = 0;
    for (int k = 1; k <= n - 1; ++k) {
      sum += column[k - 1]->Height();
      const float distance = std::abs(y - (board_.AreaTop() - sum));
      if (distance >= best) break;
      best = distance;
      index = k;
    }
  }
  column.insert(column.begin() + index, moved);

  // The conflict is settled first, as its push may take a block out of this column and so change
  // what the count check sees.
  if (const BlockPtr pushed = CheckLimitConflict(target, *moved)) {
    if (!PushConflict(target, pushed, *moved, from->index)) return undo();
  }
  if (referenced) {
    if (const BlockPtr pushed = CheckLimitCount(target, *moved, *referenced)) {
      if (!PushCount(target, pushed, *moved, *referenced)) return undo();
    }
  }
  board_.Layout(column_x_);
  CheckLimit();
  return true;
}

MoveRules::Drop MoveRules::EndDrag() {
  // An illegal order may stand while the drag goes on, but not after the drop.
  if (!is_legal_) {
    RestoreBlockSequence();
    return Drop::Restored;
  }
  const Arrangement now = board_.Ids();
  bool changed = false;
  for (int side = 0; side < board_.RowCount(); ++side) changed |= now[side] != snapshot_[side];
  if (!changed) return Drop::Unchanged;
  // The marks are set once and stay through later drops, until StopFlashing or SetFlashable clears
  // the flag.
  if (!is_flashing_) {
    board_.ForEach([&](BlockLogic& block, Board::Place) {
      for (const std::string& id : flashable_) {
        if (Utility::SameSeID(block.SentenceID(), id)) block.SetFlashing(true);
      }
    });
    is_flashing_ = true;
  }
  return Drop::Changed;
}

void MoveRules::RestoreBlockSequence() {
  // The same block objects are put back, not new ones, so they are gathered by id before Clear
  // empties the columns. Blocks are taken out of the map as they are placed, and what remains is
  // what the snapshot did not name.
  std::map<std::string, BlockPtr, std::less<>> by_id;
  for (const BlockColumn& column : board_.Columns()) {
    for (const BlockPtr& block : column) by_id.emplace(block->SentenceID(), block);
  }
  board_.Clear();
  for (int side = 0; side < board_.RowCount(); ++side) {
    for (const std::string& id : snapshot_[side]) {
      const auto found = by_id.find(id);
      // A sentence that has left the board since the drag began is skipped, and the ones after it
      // close up.
      if (found == by_id.end()) continue;
      board_.Column(side).push_back(found->second);
      by_id.erase(found);
    }
  }
  // A block that the snapshot does not name stays on the board, at the end of its first column.
  for (auto& [id, block] : by_id) {
    engine::LogError("Restoring the board found {}, which the drag began without", id);
    board_.Column(0).push_back(block);
  }
  board_.Layout(column_x_);
  // The stored verdict still belongs to the refused order, so it is worked out again.
  CheckLimit();
}

bool MoveRules::CheckLimit() {
  is_legal_ = CheckLimitBlocks(story_, board_.Ids(), board_.RowCount());
  return is_legal_;
}

BlockPtr MoveRules::CheckLimitConflict(int side, const BlockLogic& moved) const {
  const BlockColumn& column = board_.Column(side);
  const int i = IndexOfId(column, moved.SentenceID());
  for (const Limit& limit : story_.GetLimits()) {
    if (limit.type_ != LimitType::Conflict) continue;
    const std::string other = limit.conflict_.CheckConflict(moved.SentenceID());
    if (other.empty()) continue;
    const int k = IndexOfId(column, other);
    if (k < 0) continue;
    // With two columns a shared column is already a conflict; otherwise the two must be
    // neighbours. In a single column, places 3 and 4 conflict but 3 and 5 do not.
    if (board_.RowCount() == 2 || std::abs(k - i) <= 1) return column[k];
  }
  return nullptr;
}

BlockPtr MoveRules::CheckLimitCount(int side, const BlockLogic& moved, const BlockLogic& referenced) const {
  const BlockColumn& column = board_.Column(side);
  const int i = IndexOfId(column, moved.SentenceID());
  const int r = IndexOfId(column, referenced.SentenceID());
  if (i < 0 || r < 0) return nullptr;
  const Arrangement ids = board_.Ids();
  for (const Limit& limit : story_.GetLimits()) {
    if (limit.type_ != LimitType::Count) continue;
    const int count = limit.count_.GetCount(side, ids);
    if (count < 0 || (count <= limit.count_.CountMax && count >= limit.count_.CountMin)) continue;
    // The block to push is the moved block's neighbour on the side away from the referenced one:
    // with the referenced at 2 and the moved at 3, it is the one at 4.
    return board_.At({side, r < i ? i + 1 : i - 1});
  }
  return nullptr;
}

// Sends the pushed block to the moved block's old place in a single column, or else to the
// opposite column. In A M X P B, dragging M down next to P gives A X M P B, and pushing P to index
// 1 gives A P X M B.
bool MoveRules::PushConflict(int side, const BlockPtr& pushed, const BlockLogic& moved, int moved_old_index) {
  if (pushed->Type() == SentenceType::Fixed) return true;  // it stays; the red shadow tells why
  const int rowcount = board_.RowCount();
  int destination = side;
  if (rowcount == 2) destination = 1 - side;
  if (rowcount == 3) {
    if (side == 2) return false;  // the middle has no opposite column
    destination = 1 - side;
  }
  BlockColumn& column = board_.Column(side);
  int index = moved_old_index;
  if (rowcount != 1) {
    const Column& before = snapshot_[destination];
    // The place is where either of the two stood in the opposite column when the drag began,
    // whichever came first. If neither stood there, the push fails and Drag undoes the move.
    const auto found = std::find_if(before.begin(), before.end(), [&](const std::string& id) {
      return id == pushed->SentenceID() || id == moved.SentenceID();
    });
    if (found == before.end()) return false;
    index = static_cast<int>(found - before.begin());
  }
  column.erase(column.begin() + IndexOf(column, *pushed));
  BlockColumn& target = board_.Column(destination);
  // The pushed block is already out of its column here, so a false answer relies on Drag to put
  // the columns back.
  if (!Fits(index, target)) return false;
  target.insert(target.begin() + index, pushed);
  return true;
}

// Moves the pushed block across the referenced one, against the moved block's direction. With F
// referenced, A M F P B becomes A F M P B by the drag and A P F M B by the push, so F keeps as
// many blocks on either side.
bool MoveRules::PushCount(int side, const BlockPtr& pushed, const BlockLogic& moved, const BlockLogic& referenced) {
  if (pushed->Type() == SentenceType::Fixed) return true;  // it stays; the red shadow tells why
  BlockColumn& column = board_.Column(side);
  column.erase(column.begin() + IndexOf(column, *pushed));
  // Both places are looked up after the erase, which shifts the blocks that stood behind the
  // pushed one.
  const int i = IndexOf(column, moved);
  const int r = IndexOf(column, referenced);
  const int index = i <= r ? r + 1 : r;
  // The block passed is fixed, and may be the letter's first or last: a neighbour pushed across it to the end of the
  // column would stand before the letter's opening or after its close.
  if (i < 0 || r < 0 || !IsBetween(index, column)) return false;
  column.insert(column.begin() + index, pushed);
  return true;
}
