// The one-channel picture that holds the coverage of rasterised glyphs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Packs in shelves and grows downwards, so a place once given stays valid until `Clear`.
class GlyphSheet {
 public:
  static constexpr int WIDTH = 2048;
  static constexpr int MAX_HEIGHT = 8192;

  struct Place {
    int x = 0;
    int y = 0;
  };

  // Copies a bitmap in. Nothing when there is no room.
  std::optional<Place> Insert(int width, int height, const uint8_t* rows, int pitch);
  void Clear();

  int Height() const { return static_cast<int>(coverage_.size() / WIDTH); }
  int UsedHeight() const { return shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height; }
  const uint8_t* Row(int y) const { return coverage_.data() + static_cast<size_t>(y) * WIDTH; }
  // Grows with every `Clear`.
  uint64_t Generation() const { return generation_; }

  struct Rows {
    int first = MAX_HEIGHT;
    int after = 0;
  };
  // The rows written since the last call, for the renderer to upload.
  Rows TakeChangedRows();

 private:
  struct Shelf {
    int y;
    int height;
    int used;
  };

  Shelf* FindShelf(int width, int height);

  std::vector<uint8_t> coverage_;
  std::vector<Shelf> shelves_;
  Rows changed_;
  uint64_t generation_ = 1;
};

}  // namespace engine
