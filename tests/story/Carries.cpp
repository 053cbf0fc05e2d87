#include "story/Carries.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "data/DataManager.h"
#include "data/Limit.h"

namespace {

constexpr std::string_view SIDE_LETTERS = "LRM";

struct Place {
  int side = 0;
  int index = 0;
};

class Board {
 public:
  Board(const DataManager& story, const LevelData& level, Arrangement order)
      : story_(story), level_(level), order_(std::move(order)) {}

  const Arrangement& Order() const { return order_; }
  bool IsLegal() const { return FindBrokenLimit(story_, level_.limits_, level_.rowcount_, order_) == nullptr; }

  // One drag; false when the board refuses it or puts everything back at the end.
  bool Carry(const RecordedMove& move) {
    const Arrangement snapshot = order_;
    bool moved = false;
    if (move.side == RecordedMove::SAME_SIDE) {
      for (int step = 0; step < std::abs(move.steps); ++step) moved |= Step(move.sentence, move.steps < 0, snapshot);
    } else {
      moved = Across(move.sentence, move.side, move.place, snapshot);
    }
    if (!moved || !IsLegal()) {
      order_ = snapshot;
      return false;
    }
    return true;
  }

 private:
  std::optional<Place> Find(const std::string& id) const {
    for (int side = 0; side < level_.rowcount_; ++side) {
      const auto found = std::ranges::find(order_[side], id);
      if (found != order_[side].end()) return Place{side, static_cast<int>(found - order_[side].begin())};
    }
    return std::nullopt;
  }
  bool IsFixed(const std::string& id) const { return level_.sentences_.at(id).type_ == SentenceType::Fixed; }
  static bool IsBetween(int index, const Column& column) {
    return index >= 1 && index <= static_cast<int>(column.size()) - 1;
  }

  // Past one neighbour, which the moved sentence then refers to.
  bool Step(const std::string& id, bool up, const Arrangement& snapshot) {
    const auto from = Find(id);
    if (!from) return false;
    Column& column = order_[from->side];
    const int to = from->index + (up ? -1 : 1);
    if (to < 0 || to >= static_cast<int>(column.size())) return false;
    const std::string passed = column[to];
    const Arrangement before = order_;
    column.erase(column.begin() + from->index);
    if (!IsBetween(to, column)) return Undo(before);
    column.insert(column.begin() + to, id);
    if (!Pushes(from->side, id, from->index, passed, snapshot)) return Undo(before);
    return true;
  }

  bool Across(const std::string& id, int target, int place, const Arrangement& snapshot) {
    const auto from = Find(id);
    if (!from || target >= level_.rowcount_) return false;
    const Arrangement before = order_;
    order_[from->side].erase(order_[from->side].begin() + from->index);
    Column& column = order_[target];
    if (column.size() < 2) return Undo(before);
    column.insert(column.begin() + std::clamp(place, 1, static_cast<int>(column.size()) - 1), id);
    if (!Pushes(target, id, from->index, "", snapshot)) return Undo(before);
    return true;
  }

  bool Undo(const Arrangement& before) {
    order_ = before;
    return false;
  }

  bool Pushes(int side, const std::string& id, int old_index, const std::string& passed, const Arrangement& snapshot) {
    if (!PushConflict(side, id, old_index, snapshot)) return false;
    return passed.empty() || PushCount(side, id, passed);
  }

  // A sentence that may not stand beside the moved one (or, on two sides, share its column) goes where it came from.
  bool PushConflict(int side, const std::string& id, int old_index, const Arrangement& snapshot) {
    Column& column = order_[side];
    const int i = static_cast<int>(std::ranges::find(column, id) - column.begin());
    for (const Limit& limit : level_.limits_) {
      if (limit.type_ != LimitType::Conflict) continue;
      const std::string other = limit.conflict_.CheckConflict(id);
      const auto found = std::ranges::find(column, other);
      if (other.empty() || found == column.end()) continue;
      const int k = static_cast<int>(found - column.begin());
      if (level_.rowcount_ != 2 && std::abs(k - i) > 1) continue;
      if (IsFixed(other)) return true;
      int destination = side;
      int index = old_index;
      if (level_.rowcount_ == 3 && side == 2) return false;
      if (level_.rowcount_ != 1) {
        destination = 1 - side;
        const Column& earlier = snapshot[destination];
        const auto first = std::ranges::find_if(earlier, [&](const std::string& s) { return s == other || s == id; });
        if (first == earlier.end()) return false;
        index = static_cast<int>(first - earlier.begin());
      }
      column.erase(found);
      if (!IsBetween(index, order_[destination])) return false;
      order_[destination].insert(order_[destination].begin() + index, other);
      return true;
    }
    return true;
  }

  // Carrying a sentence past one end of a counted pair pushes its neighbour round to keep the count.
  bool PushCount(int side, const std::string& id, const std::string& passed) {
    Column& column = order_[side];
    const auto index_of = [&](const std::string& s) {
      const auto found = std::ranges::find(column, s);
      return found == column.end() ? -1 : static_cast<int>(found - column.begin());
    };
    const int i = index_of(id);
    const int r = index_of(passed);
    if (i < 0 || r < 0) return true;
    for (const Limit& limit : level_.limits_) {
      if (limit.type_ != LimitType::Count) continue;
      const int count = limit.count_.GetCount(side, order_);
      if (count < 0 || (count >= limit.count_.CountMin && count <= limit.count_.CountMax)) continue;
      const int pushed_at = r < i ? i + 1 : i - 1;
      if (pushed_at < 0 || pushed_at >= static_cast<int>(column.size())) return true;
      const std::string pushed = column[pushed_at];
      if (IsFixed(pushed)) return true;
      column.erase(column.begin() + pushed_at);
      const int moved_at = index_of(id);
      const int passed_at = index_of(passed);
      const int to = moved_at <= passed_at ? passed_at + 1 : passed_at;
      if (!IsBetween(to, column)) return false;
      column.insert(column.begin() + to, pushed);
      return true;
    }
    return true;
  }

  const DataManager& story_;
  const LevelData& level_;
  Arrangement order_;
};

std::string Describe(const RecordedMove& move) {
  if (move.side == RecordedMove::SAME_SIDE) {
    return move.sentence + (move.steps < 0 ? " up " : " down ") + std::to_string(std::abs(move.steps));
  }
  return move.sentence + " " + SIDE_LETTERS[move.side] + " " + std::to_string(move.place);
}

}  // namespace

CarryResult ReplayCarries(const DataManager& story, const LevelData& level, Arrangement order,
                          const std::vector<RecordedMove>& moves) {
  Board board(story, level, std::move(order));
  for (const RecordedMove& move : moves) {
    if (!board.Carry(move)) return {board.Order(), Describe(move)};
  }
  return {board.Order(), ""};
}
