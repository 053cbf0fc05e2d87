/*
 * Packs glyph bitmaps side by side on shelves in a one-channel picture. `Insert` has `FindShelf`
 * pick or open a shelf, copies the rows in and widens the changed range; `TakeChangedRows` hands
 * that range over and empties it. `Clear` drops the shelves and pixels, so places given before it
 * no longer hold.
 */
#include "engine/render/GlyphSheet.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr int FIRST_HEIGHT = 256;
// An empty margin all round keeps filtering from reading the neighbours.
constexpr int MARGIN = 1;
// Shelves come in steps of this height, so that glyphs of like size share one.
constexpr int SHELF_STEP = 8;

}  // namespace

std::optional<GlyphSheet::Place> GlyphSheet::Insert(int width, int height, const uint8_t* rows, int pitch) {
  Shelf* shelf = FindShelf(width + 2 * MARGIN, height + 2 * MARGIN);
  if (!shelf) return std::nullopt;
  const Place place{shelf->used + MARGIN, shelf->y + MARGIN};
  shelf->used += width + 2 * MARGIN;
  for (int row = 0; row < height; ++row, rows += pitch) {
    std::copy_n(rows, width, coverage_.data() + static_cast<size_t>(place.y + row) * WIDTH + place.x);
  }
  changed_ = {std::min(changed_.first, shelf->y), std::max(changed_.after, shelf->y + shelf->height)};
  return place;
}

GlyphSheet::Shelf* GlyphSheet::FindShelf(int width, int height) {
  // Rounds up to a whole step: a glyph 13 high arrives as 15 with its margins and gets a shelf of
  // 16.
  height = (height + SHELF_STEP - 1) / SHELF_STEP * SHELF_STEP;
  for (Shelf& shelf : shelves_) {
    if (shelf.height == height && shelf.used + width <= WIDTH) return &shelf;
  }
  const int top = UsedHeight();
  if (width > WIDTH || top + height > MAX_HEIGHT) return nullptr;
  int needed = std::max(Height(), FIRST_HEIGHT);
  while (needed < top + height) needed *= 2;
  // The width is fixed, so growing keeps the old rows where they are and adds zeroed ones, which
  // is what leaves the margins empty.
  coverage_.resize(static_cast<size_t>(needed) * WIDTH);
  return &shelves_.emplace_back(Shelf{top, height, 0});
}

void GlyphSheet::Clear() {
  coverage_ = std::vector<uint8_t>();
  shelves_.clear();
  changed_ = {};
  ++generation_;
}

GlyphSheet::Rows GlyphSheet::TakeChangedRows() { return std::exchange(changed_, {}); }

}  // namespace engine
