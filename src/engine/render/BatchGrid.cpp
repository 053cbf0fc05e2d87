/*
 * Keeps, for each square cell of a pass, the number of the batch that painted it last. Reset sizes
 * the cells; after that a mesh asks Highest about its rectangle before Paint records the batch it
 * joined.
 */
#include "engine/render/BatchGrid.h"

#include <algorithm>

namespace engine {
namespace {

// Finer cells tell close neighbours apart; coarser ones make a full-screen layer cheaper to paint.
constexpr int MAX_CELLS_A_SIDE = 128;

}  // namespace

// A 1920 by 1080 pass ends with a shift of 4: cells of 16 pixels, in 121 columns and 68 rows.
void BatchGrid::Reset(int width, int height) {
  cell_shift_ = 0;
  while ((std::max(width, height) >> cell_shift_) >= MAX_CELLS_A_SIDE) ++cell_shift_;
  columns_ = (width >> cell_shift_) + 1;
  cells_.assign(static_cast<size_t>(columns_) * ((height >> cell_shift_) + 1), 0);
}

size_t BatchGrid::Highest(int left, int bottom, int right, int top) const {
  const int first = left >> cell_shift_;
  const int last = (right - 1) >> cell_shift_;
  uint32_t highest = 0;
  for (int row = bottom >> cell_shift_; row <= (top - 1) >> cell_shift_; ++row) {
    const uint32_t* cells = cells_.data() + static_cast<size_t>(row) * columns_;
    for (int column = first; column <= last; ++column) highest = std::max(highest, cells[column]);
  }
  return highest;
}

// Overwrites without comparing, so the batch must be no lower than what Highest answers for the
// same rectangle.
void BatchGrid::Paint(int left, int bottom, int right, int top, size_t batch) {
  const int first = left >> cell_shift_;
  const int count = ((right - 1) >> cell_shift_) - first + 1;
  for (int row = bottom >> cell_shift_; row <= (top - 1) >> cell_shift_; ++row) {
    std::fill_n(cells_.data() + static_cast<size_t>(row) * columns_ + first, count, static_cast<uint32_t>(batch));
  }
}

}  // namespace engine
