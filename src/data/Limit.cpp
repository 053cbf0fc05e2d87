/*
 * Judges an arrangement of blocks against a letter's limits. FindBrokenLimit puts the limits to
 * the sides below rowcount and stops at the first failure, while Limit::Judge passes the question
 * to the rule that type_ selects.
 */
#include "data/Limit.h"

#include <algorithm>
#include <cstdlib>

#include "services/utility/Story.h"

bool Conflict::Judge(int side, int rowcount, const Arrangement& blocks) const {
  if (!IsSide(side)) return true;
  const int first = Condition::FindSentence(blocks[side], ids_[0]);
  const int second = Condition::FindSentence(blocks[side], ids_[1]);
  // A pair that is not complete in this column cannot clash here.
  if (first == Condition::NOT_FOUND || second == Condition::NOT_FOUND) return true;
  // In a two-sided letter, sharing the column already breaks the rule. With one side, positions 2
  // and 4 pass and 2 and 3 fail.
  return rowcount == 1 && std::abs(first - second) != 1;
}

std::string Conflict::CheckConflict(std::string_view id) const {
  if (id == ids_[0]) return ids_[1];
  if (id == ids_[1]) return ids_[0];
  return {};
}

bool Count::Judge(int side, const Arrangement& blocks) const {
  const int count = GetCount(side, blocks);
  return CountMin <= count && count <= CountMax;
}

int Count::GetCount(int side, const Arrangement& blocks) const {
  if (!IsSide(side)) return NO_PAIR;
  const Column& column = blocks[side];
  const auto matches = [this](const std::string& id) {
    return Utility::SameSeID(id, Id1) || Utility::SameSeID(id, Id2);
  };
  // A missing or repeated sentence gives -1, which fails any range that starts at 0 or above.
  if (std::ranges::count_if(column, matches) != 2) return NO_PAIR;
  // Two matches are certain here, so the step past the first stays within the column. Matches at 1
  // and 4 give 4 - 2 = 2 blocks between.
  const auto after_upper = std::ranges::find_if(column, matches) + 1;
  return static_cast<int>(std::find_if(after_upper, column.end(), matches) - after_upper);
}

bool Limit::Judge(const DataManager& story, int side, int rowcount, const Arrangement& blocks) const {
  switch (type_) {
    case LimitType::Must: return condition_.Judge(story, side, blocks);
    case LimitType::Conflict: return conflict_.Judge(side, rowcount, blocks);
    case LimitType::Count: return count_.Judge(side, blocks);
  }
  return false;
}

bool Limit::SeOrder(std::string_view seid) const { return type_ == LimitType::Must && condition_.ContainSeID(seid); }

bool Limit::SeConflict(std::string_view seid) const {
  return type_ == LimitType::Conflict && std::ranges::count(conflict_.ids_, seid) > 0;
}

const Limit* FindBrokenLimit(const DataManager& story, std::span<const Limit> limits, int rowcount,
                             const Arrangement& blocks) {
  for (int side = 0; side < rowcount; ++side) {
    for (const Limit& limit : limits) {
      if (!limit.Judge(story, side, rowcount, blocks)) return &limit;
    }
  }
  return nullptr;
}
