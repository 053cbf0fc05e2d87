// The rules that say where a letter's sentences may stand on the board.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "data/Arrangement.h"
#include "data/Condition.h"

enum class LimitType { Must, Conflict, Count };

// Two sentences that may not share a column or, in a one-sided letter, stand next to each other.
struct Conflict {
  std::array<std::string, 2> ids_;

  bool Judge(int side, int rowcount, const Arrangement& blocks) const;
  // The other sentence of the pair; empty when id is neither.
  std::string CheckConflict(std::string_view id) const;
};

// Two sentences that keep a number of blocks between them.
struct Count {
  static constexpr int NO_PAIR = -1;

  std::string Id1;
  std::string Id2;
  int CountMin = 1;
  int CountMax = 1;

  bool Judge(int side, const Arrangement& blocks) const;
  // The blocks between the two, or NO_PAIR unless exactly two blocks of the column match.
  int GetCount(int side, const Arrangement& blocks) const;
};

// Only the member that belongs to type_ has a meaning.
struct Limit {
  LimitType type_ = LimitType::Must;
  Condition condition_;
  Conflict conflict_;
  Count count_;

  bool Judge(const DataManager& story, int side, int rowcount, const Arrangement& blocks) const;
  // Whether this is a Must rule that names the sentence.
  bool SeOrder(std::string_view seid) const;
  // Whether this is a Conflict rule that names the sentence.
  bool SeConflict(std::string_view seid) const;
};

struct LimitDesc {
  std::string type_id_;
  std::string content_id_;
};

// The first limit that the arrangement breaks, side by side and then in list order; null when it is legal.
const Limit* FindBrokenLimit(const DataManager& story, std::span<const Limit> limits, int rowcount,
                             const Arrangement& blocks);
