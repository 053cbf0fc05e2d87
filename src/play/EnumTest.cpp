/*
 * Builds the orders of a letter's middle sentences by recursive insertion and judges the ones that
 * keep its rules against the ending tables. TestEnums reads the items from the board and starts
 * CalculateEnums, which hands a finished order to Test; Test filters it, splits it into columns,
 * counts the packs reached and files the order as known or unknown. Orders are stored as packed
 * codes that index items_, so they can be read only while the items of the same run are in place.
 * The getters and reports work from these results and need TestEnums to have run first.
 */
#include "play/EnumTest.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "play/Board.h"
#include "play/MoveRules.h"
#include "play/Submission.h"

namespace {

// Sixteen items at four bits fill the 64 bits of a Code exactly, so a wider item number would need
// a lower MAX_ITEMS.
constexpr int BITS_PER_ITEM = 4;
constexpr uint64_t ITEM_MASK = (1u << BITS_PER_ITEM) - 1;
constexpr char SIDE_LETTERS[] = {'L', 'R', 'M'};

}  // namespace

void EnumTest::TestEnums(const Board& initial) {
  rowcount_ = initial.RowCount();
  items_.clear();
  unknown_.clear();
  known_.clear();
  multi_ends_.clear();
  // One slot more than the highest pack id, so that an id is its own index; ReportZeroEnding
  // starts at 1 and leaves slot 0 out.
  pack_hits_.assign(static_cast<size_t>(story_.GetConditionPackMax()) + 1, 0);
  counts_ = {};
  for (int side = 0; side < rowcount_; ++side) {
    const BlockColumn& column = initial.Column(side);
    counts_[side] = static_cast<int>(column.size());
    // The end sentences are named from the side and the column's size, not read from the blocks: a
    // left column of four gives L1 and L4.
    first_ids_[side] = fmt::format("{}1", SIDE_LETTERS[side]);
    last_ids_[side] = fmt::format("{}{}", SIDE_LETTERS[side], counts_[side]);
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // column.
    for (size_t i = 1; i + 1 < column.size(); ++i) {
      Item item{column[i]->SentenceID()};
      const Sentence* sentence = story_.GetSentence(item.id);
      item.type = sentence ? sentence->type_ : SentenceType::Fixed;
      item.letter = item.id[0];
      std::from_chars(item.id.data() + 1, item.id.data() + item.id.size(), item.number);
      items_.push_back(std::move(item));
    }
  }
  // The first separator goes last, so that it is the item inserted at every place in every order of the others.
  if (rowcount_ == 3) items_.push_back({std::string(SEPARATOR), SentenceType::Repositionable, true});
  if (rowcount_ >= 2) items_.push_back({std::string(SEPARATOR), SentenceType::Repositionable, true});
  if (items_.empty()) {
    engine::LogError("EnumTest: {} has no sentence between the first and the last", story_.GetLevelID());
    return;
  }
  // The limit is tested before any order is made, and the items are cleared so that no later call
  // works on a set that was not judged.
  if (items_.size() > MAX_ITEMS) {
    engine::LogError("EnumTest: {} has {} sentences to order, more than {}", story_.GetLevelID(), items_.size(),
                     MAX_ITEMS);
    items_.clear();
    return;
  }
  // Item 0 alone is the first order; CalculateEnums inserts the rest from item 1 on.
  std::vector<int> order{0};
  order.reserve(items_.size());
  CalculateEnums(order, 1);
  // The lists read as if the orders had been judged from the last one made to the first.
  std::reverse(known_.begin(), known_.end());
  // Reversing the whole list also turns round the sides within one order, so each run of equal
  // codes is then reversed again. Records A-L, A-R, B-L become B-L, A-R, A-L and end as B-L, A-L,
  // A-R.
  std::reverse(multi_ends_.begin(), multi_ends_.end());
  for (auto group = multi_ends_.begin(); group != multi_ends_.end();) {
    const auto end =
        std::find_if(group, multi_ends_.end(), [&](const MultiEnding& m) { return m.code != group->code; });
    std::reverse(group, end);
    group = end;
  }
}

// Each order of the first `depth` items, and into it the next item at every place from the front.
void EnumTest::CalculateEnums(std::vector<int>& order, int depth) {
  if (depth == static_cast<int>(items_.size())) {
    Test(order);
    return;
  }
  // From {0}, item 1 gives {1,0} and {0,1}; item 2 then turns {1,0} into {2,1,0}, {1,2,0} and
  // {1,0,2}. The erase after the recursion gives the next place the same order to start from.
  for (int at = 0; at <= depth; ++at) {
    order.insert(order.begin() + at, depth);
    CalculateEnums(order, depth + 1);
    order.erase(order.begin() + at);
  }
}

// The tests on item numbers come before Split, which has to build strings. An order that fails a
// test is in neither list and adds no pack hits.
void EnumTest::Test(const std::vector<int>& order) {
  if (rowcount_ == 2 && !PassesSideTest(order)) return;
  if (rowcount_ <= 2 && !PassesOrderTest(order)) return;
  Split(order, scratch_);
  if (!MoveRules::CheckLimitBlocks(story_, scratch_, rowcount_)) return;
  bool resolved = true;
  for (int side = 0; side < rowcount_; ++side) {
    std::vector<const ConditionPack*> packs =
        Submission::JudgeEndingTest(story_, side, scratch_, story_.GetConditionPacks(side));
    if (packs.empty()) {
      resolved = false;
      continue;
    }
    for (const ConditionPack* pack : packs) {
      if (pack->id_ >= 0 && pack->id_ < static_cast<int>(pack_hits_.size())) ++pack_hits_[pack->id_];
      if (pack->endingID_ != packs.front()->endingID_) {
        // Looking at the last record is enough to keep one per column, since the records of one
        // order and side are made in succession.
        if (multi_ends_.empty() || multi_ends_.back().code != Encode(order) || multi_ends_.back().side != side) {
          multi_ends_.push_back({Encode(order), side});
        }
      }
    }
  }
  (resolved ? known_ : unknown_).push_back(Encode(order));
}

// Fixed L sentences must come before the separator and fixed R ones after it; sentences of other
// types may stand on either side.
bool EnumTest::PassesSideTest(const std::vector<int>& order) const {
  bool after_separator = false;
  for (const int index : order) {
    const Item& item = items_[index];
    if (item.is_separator) after_separator = true;
    if (item.type != SentenceType::Fixed) continue;
    if ((item.letter == 'L' && after_separator) || (item.letter == 'R' && !after_separator)) return false;
  }
  return true;
}

// Fixed sentences of one letter must keep rising numbers: L2 before L4 passes, L4 before L2 fails.
// Comparing with the previous fixed one is enough for two columns, as the side test has already
// put the L ones ahead of the R ones.
bool EnumTest::PassesOrderTest(const std::vector<int>& order) const {
  const Item* previous = nullptr;
  for (const int index : order) {
    const Item& item = items_[index];
    if (item.is_separator || item.type != SentenceType::Fixed) continue;
    if (previous && previous->letter == item.letter && previous->number > item.number) return false;
    previous = &item;
  }
  return true;
}

// Separators close one column and open the next, and the end sentences are added here. With items
// L2, R2 and a separator and columns of three, the order {1,2,0} gives L1 R2 L3 and R1 L2 R3.
void EnumTest::Split(const std::vector<int>& order, Arrangement& columns) const {
  for (Column& column : columns) column.clear();
  int side = 0;
  const auto open = [&](int s) {
    if (s < rowcount_) columns[s].push_back(first_ids_[s]);
  };
  const auto close = [&](int s) {
    if (s < rowcount_) columns[s].push_back(last_ids_[s]);
  };
  open(0);
  for (const int index : order) {
    const Item& item = items_[index];
    if (item.is_separator) {
      close(side);
      open(++side);
      continue;
    }
    columns[std::min(side, MAX_SIDES_PER_LEVEL - 1)].push_back(item.id);
  }
  close(side);
}

// The first place takes the lowest bits, so {1,2,0} becomes 0x21. Item 0 at the end leaves no
// trace in the code, which is why GetNextSeq takes the length from items_.
EnumTest::Code EnumTest::Encode(const std::vector<int>& order) {
  Code code = 0;
  for (size_t i = 0; i < order.size(); ++i) code |= static_cast<Code>(order[i]) << (i * BITS_PER_ITEM);
  return code;
}

Arrangement EnumTest::GetNextSeq(Code code) const {
  std::vector<int> order(items_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>((code >> (i * BITS_PER_ITEM)) & ITEM_MASK);
  Arrangement columns;
  Split(order, columns);
  return columns;
}

std::optional<Arrangement> EnumTest::Next(const std::vector<Code>& list, size_t& position) const {
  if (list.empty()) return std::nullopt;
  // The position is kept between calls and may lie past the end of a list, so it is brought back
  // to the start before it is used.
  if (position >= list.size()) position = 0;
  return GetNextSeq(list[position++]);
}

std::optional<Arrangement> EnumTest::GetNextUnknown() { return Next(unknown_, current_unknown_); }

std::optional<Arrangement> EnumTest::GetNextKnown() { return Next(known_, current_known_); }

std::vector<std::string> EnumTest::ReportMultiEnding() const {
  std::vector<std::string> lines;
  for (const MultiEnding& record : multi_ends_) {
    const Arrangement columns = GetNextSeq(record.code);
    // Only the code and the side were recorded, so the packs are found again by judging the
    // rebuilt columns.
    const std::vector<const ConditionPack*> packs =
        Submission::JudgeEndingTest(story_, record.side, columns, story_.GetConditionPacks(record.side));
    std::string line = "MutiEnding:";
    for (int side = 0; side < rowcount_; ++side) {
      if (side > 0) line += "||";
      for (const std::string& id : columns[side]) line += id + " ";
    }
    line += "=====> ";
    for (const ConditionPack* pack : packs) line += fmt::format("{}({}),", pack->endingID_, pack->id_);
    engine::LogError("{}", line);
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<int> EnumTest::ReportZeroEnding() const {
  std::vector<int> unreached;
  for (int id = 1; id <= story_.GetConditionPackMax(); ++id) {
    // An id beyond the counters is taken as unreached too, so before TestEnums has run the whole
    // range is reported.
    if (id < static_cast<int>(pack_hits_.size()) && pack_hits_[id] > 0) continue;
    engine::LogError("ZeroEnding:ID-{}", id);
    unreached.push_back(id);
  }
  return unreached;
}
