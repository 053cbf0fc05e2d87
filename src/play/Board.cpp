/*
 * Keeps the order of the sentence blocks in their columns and turns it into positions. An
 * arrangement of ids fills the columns with new blocks, the view then gives the blocks their
 * heights, and Layout stacks them from those heights, so it has to run again after a change of
 * order or height. The queries read the same columns, so a place from Find or ForEach holds only
 * until its column changes.
 */
#include "play/Board.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "services/utility/Story.h"

namespace {

constexpr char SIDE_LETTERS[] = {'L', 'R', 'M'};

}  // namespace

void Board::Clear() {
  for (BlockColumn& column : columns_) column.clear();
}

Arrangement Board::Ids() const {
  Arrangement ids;
  for (int side = 0; side < MAX_SIDES_PER_LEVEL; ++side) {
    for (const BlockPtr& block : columns_[side]) ids[side].push_back(block->SentenceID());
  }
  return ids;
}

// Compares addresses, so another block with the same sentence id does not match.
std::optional<Board::Place> Board::Find(const BlockLogic& block) const {
  for (int side = 0; side < MAX_SIDES_PER_LEVEL; ++side) {
    const BlockColumn& column = columns_[side];
    for (size_t i = 0; i < column.size(); ++i) {
      if (column[i].get() == &block) return Place{side, static_cast<int>(i)};
    }
  }
  return std::nullopt;
}

BlockPtr Board::FindSame(std::string_view id) const {
  for (const BlockColumn& column : columns_) {
    for (const BlockPtr& block : column) {
      if (Utility::SameSeID(block->SentenceID(), id)) return block;
    }
  }
  return nullptr;
}

BlockPtr Board::At(Place place) const {
  if (!IsSide(place.side)) return nullptr;
  const BlockColumn& column = columns_[place.side];
  if (place.index < 0 || place.index >= static_cast<int>(column.size())) return nullptr;
  return column[place.index];
}

int Board::BlockCount() const {
  int count = 0;
  for (const BlockColumn& column : columns_) count += static_cast<int>(column.size());
  return count;
}

void Board::ForEach(const std::function<void(BlockLogic&, Place)>& visit) const {
  for (int side = 0; side < MAX_SIDES_PER_LEVEL; ++side) {
    // A visit may reorder nothing, but it may be the last one to hold a block.
    const BlockColumn column = columns_[side];
    for (size_t i = 0; i < column.size(); ++i) visit(*column[i], {side, static_cast<int>(i)});
  }
}

// SetRowCount must come first, because only the first rowcount_ columns are filled and the others
// stay empty. A sentence the story cannot find becomes Fixed, which keeps it from being moved; a
// logical block is not looked up and stays Unknown.
void Board::ConvertSequenceSaveToBlockLogicLists(const DataManager& story, const Arrangement& ids,
                                                 bool show_red_hints) {
  Clear();
  for (int side = 0; side < rowcount_; ++side) {
    for (const std::string& id : ids[side]) {
      auto block = std::make_shared<BlockLogic>();
      block->SetSentenceID(id, show_red_hints);
      if (!block->IsLogical()) {
        const Sentence* sentence = story.GetSentence(id);
        block->SetType(sentence ? sentence->type_ : SentenceType::Fixed);
      }
      columns_[side].push_back(std::move(block));
    }
  }
}

// Logical ids are passed over, and the first unknown id ends the check.
bool Board::IsComplete(const DataManager& story, const Arrangement& ids, int rowcount) {
  const LevelData* level = story.GetLevelData(story.GetLevelID());
  if (!level) return false;
  for (int side = 0; side < rowcount; ++side) {
    for (const std::string& id : ids[side]) {
      if (!BlockLogic::IsLogicalId(id) && !FindIn(level->sentences_, id)) {
        engine::LogError("The board of {} names the sentence {}, which the letter lacks", level->level_id_, id);
        return false;
      }
    }
  }
  return true;
}

Arrangement Board::InitialOrder(const DataManager& story, int rowcount) {
  Arrangement ids;
  for (int side = 0; side < rowcount; ++side) {
    const int count = story.GetSentenceCount(side);
    for (int k = 1; k <= count; ++k) ids[side].push_back(fmt::format("{}{}", SIDE_LETTERS[side], k));
  }
  return ids;
}

// Y falls going down, and FixedPos is a block's middle. With no top margin, heights of 100 and 60
// start from -46 and give -96 and -176.
void Board::Layout(const std::function<float(int side)>& column_x) {
  for (int side = 0; side < MAX_SIDES_PER_LEVEL; ++side) {
    const float x = column_x(side);
    float top = COLUMN_TOP - top_margin_;
    for (const BlockPtr& block : columns_[side]) {
      if (block->IsLogical()) {
        block->SetFixedPos({x, top});  // so that it keeps its place among the others
        continue;
      }
      const float height = block->Height();
      block->SetFixedPos({x, top - height / 2});
      top -= height;
    }
  }
}

// The sign is turned so that depth grows downward: the same two blocks give 46 + 160 = 206.
float Board::ColumnDepth(int side) const {
  float depth = top_margin_ - COLUMN_TOP;
  for (const BlockPtr& block : columns_[side]) {
    if (!block->IsLogical()) depth += block->Height();
  }
  return depth;
}

// Logical blocks add 0 through Height(). With margins of 0 and 80, those two blocks make 240.
float Board::ContentHeight() const {
  float tallest = 0;
  for (const BlockColumn& column : columns_) {
    float sum = top_margin_ + bottom_margin_;
    for (const BlockPtr& block : column) sum += block->Height();
    tallest = std::max(tallest, sum);
  }
  return tallest;
}
