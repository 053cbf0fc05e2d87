/*
 * Turns the story's persons and letters into cells of a map. Build makes the columns and blocks
 * and keeps a pointer to the data, which must outlive the placing and the lookups. PlaceBlocks
 * then gives the blocks their cells within the columns, and LayOut sets the visible columns side
 * by side. Blocks and columns refer to each other by index into two vectors, so an index holds
 * until the next Build or Clear.
 */
#include "map/grid/MapGrid.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/LevelSide.h"
#include "engine/core/Log.h"

void MapGrid::Build(const DataManager& data) {
  Clear();
  data_ = &data;
  for (const std::string& name_code : data.GetPersonNameCodes()) {
    LevelCharacterBlocksLogicV5& column = columns_.emplace_back();
    column.name_code = name_code;
    for (const std::string& level_id : data.GetPersonLevelIDs(name_code)) {
      // Taken before the block is added, when the size is still the index that the block will get.
      column.sub_blocks_.push_back(static_cast<int>(blocks_.size()));
      Block& block = blocks_.emplace_back(Block{.level_id = level_id,
                                                .name_code = name_code,
                                                .side = data.GetPersonSide(level_id, name_code),
                                                .row_count = data.GetRowCount(level_id)});
      block.SetCharacter(static_cast<int>(columns_.size()) - 1);
    }
  }
}

void MapGrid::Clear() {
  columns_.clear();
  blocks_.clear();
}

Cell MapGrid::PlaceFor(const Block& block, int base_row) const {
  // Only the row builds on base_row; m counts from the column's anchor. With base_row 6, a place
  // of {1, 2} gives {1, 8}, and no place gives {0, 9}.
  if (const auto place = data_->GetLevelBlockPosition(block.level_id, block.side)) {
    return {place->m, base_row + place->n};
  }
  return {0, base_row + AUTO_ARRANGE_BLOCK_INTERVAL};
}

bool MapGrid::TryToInitBlockPositions(int column) {
  bool all_placed = true;
  for (const int index : columns_[column].GetLevels()) {
    Block& block = blocks_[index];
    if (block.IsPositionSet()) continue;
    int base_row = 0;
    // A colon tells a reference to a letter's side from no predecessor at all; without one the
    // block counts from row 0.
    if (data_->GetPreviousLevelIdAndSide(block.level_id, block.side).find(':') != std::string::npos) {
      const int previous = PreviousBlock(index);
      // A letter that is not on the map cannot be waited for: its follower goes where a chain starts.
      if (previous >= 0 && !blocks_[previous].IsPositionSet()) {
        // The predecessor may stand in a column that this pass has not reached, so the block waits
        // for a later pass.
        all_placed = false;
        continue;
      }
      // A world row can serve as a local one because every column's anchor row is 0.
      if (previous >= 0) base_row = WorldPosition(previous).n;
    }
    block.SetPosition(PlaceFor(block, base_row));
  }
  return all_placed;
}

void MapGrid::PlaceBlocks() {
  for (Block& block : blocks_) {
    if (const std::string& previous = data_->GetPreviousLevelIdAndSide(block.level_id, block.side);
        previous.find(':') != std::string::npos && PreviousBlock(static_cast<int>(&block - blocks_.data())) < 0) {
      engine::LogError("PlaceBlocks: {} follows {}, which is not on the map.", block.level_id, previous);
    }
  }
  while (true) {
    const auto placed_before = std::ranges::count_if(blocks_, &Block::IsPositionSet);
    bool all_placed = true;
    for (int column = 0; column < static_cast<int>(columns_.size()); ++column) {
      // The call comes first, so that short-circuiting does not skip the columns after one that
      // still waits.
      all_placed = TryToInitBlockPositions(column) && all_placed;
    }
    if (all_placed) return;
    // Every repeated pass has placed at least one more block, so the loop ends.
    if (std::ranges::count_if(blocks_, &Block::IsPositionSet) > placed_before) continue;
    // Nothing moved: what is left waits on itself.
    for (Block& block : blocks_) {
      if (block.IsPositionSet()) continue;
      engine::LogError("PlaceBlocks: the letters before {} form a circle.", block.level_id);
      block.SetPosition(PlaceFor(block, 0));
    }
    return;
  }
}

MapGrid::Layout MapGrid::LayOut(const std::vector<Span>& spans, int screen_half_width) {
  Layout layout;
  layout.anchors.assign(columns_.size(), -1);
  int cursor = 0;
  bool placed_one = false;
  for (size_t i = 0; i < std::min(spans.size(), columns_.size()); ++i) {
    const Span& span = spans[i];
    // A hidden column takes no room: its anchor in the layout stays -1, while local_m_ keeps its
    // earlier value.
    if (!span.visible) continue;
    // With a half width of 10 and spans from -2 to 2, the first anchor is 11 and its column fills
    // cells 9 to 13. The cursor then marks the empty cell 14, and the next anchor is 17, its
    // column starting at 15.
    const int anchor = placed_one ? cursor + 1 - span.m_min : screen_half_width - 1 - span.m_min;
    if (!placed_one) layout.left_border = anchor;
    layout.right_border = anchor;
    placed_one = true;
    layout.anchors[i] = anchor;
    columns_[i].local_m_ = anchor;
    layout.extent = std::max(layout.extent, anchor);
    cursor = anchor + span.m_max + 1;
    layout.extent = std::max(layout.extent, cursor);
    layout.rows = std::max(layout.rows, span.n_max);
  }
  if (placed_one) layout.extent = std::max(layout.extent, cursor + screen_half_width - 2);
  return layout;
}

Cell MapGrid::WorldPosition(int block) const {
  const Block& b = blocks_[block];
  const LevelCharacterBlocksLogicV5& column = columns_[b.GetCharacter()];
  return {column.AnchorPositionM() + b.LocalPositionM(), column.AnchorPositionN() + b.LocalPositionN()};
}

int MapGrid::GetLevelCharacterBlocksLogic(std::string_view name_code) const {
  const auto found = std::ranges::find(columns_, name_code, &LevelCharacterBlocksLogicV5::name_code);
  return found == columns_.end() ? -1 : static_cast<int>(found - columns_.begin());
}

int MapGrid::FindBlock(std::string_view name_code, std::string_view level_id) const {
  const int column = GetLevelCharacterBlocksLogic(name_code);
  if (column < 0) return -1;
  for (const int block : columns_[column].GetLevels()) {
    if (blocks_[block].level_id == level_id) return block;
  }
  return -1;
}

int MapGrid::PreviousBlock(int block) const {
  const Block& b = blocks_[block];
  const std::optional<LevelSide> previous = LevelSide::Parse(data_->GetPreviousLevelIdAndSide(b.level_id, b.side));
  if (!previous) return -1;
  // The reference names a side, while blocks are found by person, so the data is asked who writes
  // that side.
  return FindBlock(data_->GetPersonNameCode(previous->level_id, previous->side), previous->level_id);
}

int MapGrid::FindCharacterOfPreviousBlock(int block) const {
  const int previous = PreviousBlock(block);
  return previous < 0 ? blocks_[block].GetCharacter() : blocks_[previous].GetCharacter();
}
