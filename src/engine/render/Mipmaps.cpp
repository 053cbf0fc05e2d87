/*
 * Builds a chain of ever smaller pictures. `WithMipmaps` keeps the given picture as level 0 and
 * appends what `Halved` makes of the last level.
 */
#include "engine/render/Mipmaps.h"

#include <algorithm>

namespace engine {
namespace {

// An odd last row or column is left out, as the card leaves it; a side of one pixel stays one, averaged with itself.
Picture Halved(const Picture& source) {
  Picture half(std::max(1, source.Width() / 2), std::max(1, source.Height() / 2));
  const int right = source.Width() - 1;
  const int bottom = source.Height() - 1;
  for (int y = 0; y < half.Height(); ++y) {
    // The clamp matters for a side of one pixel, where both indices become 0. A side of 5 gives 2
    // pixels, read from 0 to 3.
    const int top = std::min(2 * y, bottom);
    const int below = std::min(2 * y + 1, bottom);
    for (int x = 0; x < half.Width(); ++x) {
      const int left = std::min(2 * x, right);
      const int beside = std::min(2 * x + 1, right);
      const Pixel p[] = {source.At(left, top), source.At(beside, top), source.At(left, below),
                         source.At(beside, below)};
      const auto mean = [&p](uint8_t Pixel::*channel) {
        // The sum is an int, so four bytes cannot overflow it; adding 2 rounds to nearest, so a
        // sum of 10 gives 3.
        return static_cast<uint8_t>((p[0].*channel + p[1].*channel + p[2].*channel + p[3].*channel + 2) / 4);
      };
      half.At(x, y) = {mean(&Pixel::r), mean(&Pixel::g), mean(&Pixel::b), mean(&Pixel::a)};
    }
  }
  return half;
}

}  // namespace

std::vector<Picture> WithMipmaps(Picture premultiplied) {
  std::vector<Picture> levels;
  levels.reserve(SMALLEST_MIPMAP + 1);
  levels.push_back(std::move(premultiplied));
  // Gives at most four levels: 16x1 becomes 8x1, 4x1 and 2x1. An empty or 1x1 picture comes back
  // alone.
  while (static_cast<int>(levels.size()) <= SMALLEST_MIPMAP && !levels.back().Empty() &&
         (levels.back().Width() > 1 || levels.back().Height() > 1)) {
    levels.push_back(Halved(levels.back()));
  }
  return levels;
}

}  // namespace engine
