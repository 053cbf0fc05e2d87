// Where the map's columns and letters stand: a column for each person, and in it a block for each side of a letter
// that the person writes. It knows the story, not the screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "map/rules/Cell.h"

class DataManager;

// One person's column: where it stands across, and the blocks of the letters it writes.
struct LevelCharacterBlocksLogicV5 {
  // How far a column reaches left and right of its anchor.
  static constexpr int CHARACTER_AREA_M_MIN_DEFAULT = -2;
  static constexpr int CHARACTER_AREA_M_MAX_DEFAULT = 2;

  std::string name_code;
  int local_m_ = 0;              // where the column stands across: its anchor
  std::vector<int> sub_blocks_;  // into MapGrid::Blocks(), in the person's level order
  // The lowest row in use, and the screen's half height below it; kept from the last refresh of a shown column.
  int n_max_ = 0;

  int GetPreferredMMin() const { return CHARACTER_AREA_M_MIN_DEFAULT; }
  int GetPreferredMMax() const { return CHARACTER_AREA_M_MAX_DEFAULT; }
  int GetNMax() const { return n_max_; }
  const std::vector<int>& GetLevels() const { return sub_blocks_; }
  int AnchorPositionM() const { return local_m_; }
  // Every column starts at the top of the map.
  int AnchorPositionN() const { return 0; }
};

class MapGrid {
 public:
  // Rows between a letter and the next when the story gives no place.
  static constexpr int AUTO_ARRANGE_BLOCK_INTERVAL = 3;
  // How far a column reaches left and right of its anchor.
  static constexpr int CHARACTER_AREA_M_MIN_DEFAULT = -2;
  static constexpr int CHARACTER_AREA_M_MAX_DEFAULT = 2;

  struct Block {
    std::string level_id;
    std::string name_code;
    int side = 0;
    int row_count = 1;
    int character_ = 0;
    Cell local;
    bool is_position_set_ = false;

    // The column that holds it, by its index.
    int GetCharacter() const { return character_; }
    void SetCharacter(int column) { character_ = column; }
    int LocalPositionM() const { return local.m; }
    int LocalPositionN() const { return local.n; }
    bool IsPositionSet() const { return is_position_set_; }
    void SetPosition(Cell at) { local = at, is_position_set_ = true; }
  };

  // What the layout gives: a place for every visible column, and the size of the whole in cells.
  struct Layout {
    std::vector<int> anchors;  // -1 for a hidden column
    int left_border = 0;
    int right_border = 0;
    int extent = 0;
    int rows = 0;
    engine::Vec2 AreaSize() const { return {(extent + 1) * GRID, (rows + 0.5f) * GRID}; }
  };

  void Build(const DataManager& data);
  void Clear();

  // Places every block: below the letter it follows, by the story's offset. A letter whose predecessor can never be
  // placed (a circle in the story, or a letter that is not on the map) is logged and placed as if it had none.
  void PlaceBlocks();
  // One pass over one column; true when all its blocks have a place.
  bool TryToInitBlockPositions(int column);

  // What a column asks of the layout; the screen hides the columns of persons not met yet.
  struct Span {
    bool visible = true;
    int m_min = LevelCharacterBlocksLogicV5::CHARACTER_AREA_M_MIN_DEFAULT;
    int m_max = LevelCharacterBlocksLogicV5::CHARACTER_AREA_M_MAX_DEFAULT;
    int n_max = 0;
  };
  // One span a column. The first column's first cell is `screen_half_width` - 1 from the left, one empty cell
  // separates neighbours, and as much room as before the first follows the last.
  Layout LayOut(const std::vector<Span>& spans, int screen_half_width);
  // Moves a column; lines drawn in world cells must follow by the difference.
  void SetAnchor(int column, int anchor) { columns_[column].local_m_ = anchor; }
  void SetNMax(int column, int n_max) { columns_[column].n_max_ = n_max; }

  const std::vector<LevelCharacterBlocksLogicV5>& Columns() const { return columns_; }
  const std::vector<Block>& Blocks() const { return blocks_; }
  const Block& GetBlock(int block) const { return blocks_[block]; }
  Cell WorldPosition(int block) const;

  // The index of the person's column, or of the block; -1 when absent.
  int GetLevelCharacterBlocksLogic(std::string_view name_code) const;
  int FindBlock(std::string_view name_code, std::string_view level_id) const;
  // The block that this one follows on the map; -1 at the start of a chain, or when that letter has no block.
  int PreviousBlock(int block) const;
  // The column of the block this one follows, else its own.
  int FindCharacterOfPreviousBlock(int block) const;

 private:
  Cell PlaceFor(const Block& block, int base_row) const;

  const DataManager* data_ = nullptr;
  std::vector<LevelCharacterBlocksLogicV5> columns_;
  std::vector<Block> blocks_;
};
