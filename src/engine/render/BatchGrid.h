// A coarse map of a pass that knows the last batch to have painted each place. A new mesh may join that batch or any
// later one without changing the picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class BatchGrid {
 public:
  void Reset(int width, int height);

  // The rectangle is in pixels, not empty and inside the pass; its far edges are excluded.
  size_t Highest(int left, int bottom, int right, int top) const;
  void Paint(int left, int bottom, int right, int top, size_t batch);

 private:
  int cell_shift_ = 0;
  int columns_ = 0;
  std::vector<uint32_t> cells_;
};

}  // namespace engine
