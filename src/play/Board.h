// The columns of sentence blocks on the board, top to bottom, and where the layout puts each of them.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "data/Arrangement.h"
#include "play/BlockLogic.h"

class DataManager;

// Columns are numbered by side (L 0, R 1, M 2); a letter of three shows them L, M, R from the left.
class Board {
 public:
  static constexpr float COLUMN_TOP = -46;  // where the first block's box begins
  static constexpr float AREA_TOP = -80;    // the sentence area's top margin
  static constexpr float AREA_BOTTOM_MARGIN = 80;

  struct Place {
    int side = 0;
    int index = 0;
    bool operator==(const Place&) const = default;
  };

  // Room kept clear above and below the columns, where the screen's controls would hide a slip; both move the
  // whole board, so that the rules and the layout agree on every place.
  void SetMargins(float top, float bottom) { top_margin_ = top, bottom_margin_ = bottom; }
  // Where the columns' boundaries are counted from.
  float AreaTop() const { return AREA_TOP - top_margin_; }
  float TopMargin() const { return top_margin_; }

  int RowCount() const { return rowcount_; }
  void SetRowCount(int rowcount) { rowcount_ = rowcount; }
  BlockColumn& Column(int side) { return columns_.at(side); }
  const BlockColumn& Column(int side) const { return columns_.at(side); }
  std::array<BlockColumn, MAX_SIDES_PER_LEVEL>& Columns() { return columns_; }
  const std::array<BlockColumn, MAX_SIDES_PER_LEVEL>& Columns() const { return columns_; }
  void Clear();

  // The sentence ids, as the rules and the save record read them.
  Arrangement Ids() const;
  std::optional<Place> Find(const BlockLogic& block) const;
  // The first block that is the sentence or a variant of it, scanning the columns in order.
  BlockPtr FindSame(std::string_view id) const;
  BlockPtr At(Place place) const;
  int BlockCount() const;
  void ForEach(const std::function<void(BlockLogic&, Place)>& visit) const;

  // Fills the columns with fresh blocks, typed from the level's sentences.
  void ConvertSequenceSaveToBlockLogicLists(const DataManager& story, const Arrangement& ids, bool show_red_hints);
  // Whether every sentence of the arrangement is one that the level has.
  static bool IsComplete(const DataManager& story, const Arrangement& ids, int rowcount);
  // L1..Ln, R1..Rn, M1..Mn for the sides the letter has.
  static Arrangement InitialOrder(const DataManager& story, int rowcount);

  // Puts every block with a view at its resting place in the current order. `column_x` gives each column's x.
  void Layout(const std::function<float(int side)>& column_x);
  // The tallest column with the area's margin.
  float ContentHeight() const;
  // How far below the area's top a column's last block ends.
  float ColumnDepth(int side) const;

 private:
  std::array<BlockColumn, MAX_SIDES_PER_LEVEL> columns_;
  int rowcount_ = 1;
  float top_margin_ = 0;
  float bottom_margin_ = AREA_BOTTOM_MARGIN;
};
