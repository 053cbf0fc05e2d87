/*
 * Fills, pastes, flips and rescales pictures stored as rows without padding. `Scaled` treats the
 * two axes apart: `Footprints` works out once for the columns and once for the rows which source
 * pixels count and how much, and `Average` then combines one of each for every pixel of the
 * result.
 */
#include "engine/render/Picture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The source pixels that make up one scaled pixel along one axis.
struct Footprint {
  int first = 0;
  std::vector<float> weights;
};

// A tent filter, widened when shrinking so that no source pixel is skipped.
std::vector<Footprint> Footprints(int from, int to) {
  const float step = static_cast<float>(from) / static_cast<float>(to);
  const float reach = std::max(step, 1.0f);
  std::vector<Footprint> footprints(to);
  for (int i = 0; i < to; ++i) {
    // Pixel centres lie at halves, hence the shifts. From 4 pixels to 2, the step and reach are 2
    // and the first centre is 0.5, so pixels 0, 1 and 2 weigh 0.75, 0.75 and 0.25.
    const float centre = (static_cast<float>(i) + 0.5f) * step - 0.5f;
    Footprint& footprint = footprints[i];
    footprint.first = std::max(0, static_cast<int>(std::ceil(centre - reach)));
    const int last = std::min(from - 1, static_cast<int>(std::floor(centre + reach)));
    float total = 0;
    for (int source = footprint.first; source <= last; ++source) {
      total += footprint.weights.emplace_back(1 - std::abs(static_cast<float>(source) - centre) / reach);
    }
    // Makes the weights add up to 1, also at the borders, where part of the tent falls outside the
    // picture.
    for (float& weight : footprint.weights) weight /= total;
  }
  return footprints;
}

// Weighted by alpha, so that the colour of transparent pixels does not bleed into their neighbours.
Pixel Average(const Picture& source, const Footprint& columns, const Footprint& rows) {
  float r = 0, g = 0, b = 0, a = 0;
  int y = rows.first;
  for (const float row_weight : rows.weights) {
    int x = columns.first;
    for (const float column_weight : columns.weights) {
      const Pixel pixel = source.At(x++, y);
      // Opaque red beside a transparent pixel, at equal weights, stays full red with alpha 128.
      const float weight = row_weight * column_weight * pixel.a;
      r += weight * pixel.r;
      g += weight * pixel.g;
      b += weight * pixel.b;
      a += weight;
    }
    ++y;
  }
  // Wholly transparent: there is no colour to recover, and the divisions below would be by zero.
  if (a <= 0) return {};
  const auto byte = [](float value) { return static_cast<uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f)); };
  return {byte(r / a), byte(g / a), byte(b / a), byte(a)};
}

}  // namespace

Picture::Picture(int width, int height, Pixel fill) {
  // Leaves both sides 0, so that the size and the pixels agree that the picture is empty.
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * height, fill);
}

void Picture::Fill(int x, int y, int width, int height, Pixel color) {
  const int left = std::max(x, 0);
  const int count = std::min(x + width, width_) - left;
  if (count <= 0) return;
  for (int row = std::max(y, 0); row < std::min(y + height, height_); ++row) std::fill_n(&At(left, row), count, color);
}

void Picture::Blit(const Picture& source, int x, int y) {
  const int left = std::max(x, 0);
  const int count = std::min(x + source.width_, width_) - left;
  if (count <= 0) return;
  for (int row = std::max(y, 0); row < std::min(y + source.height_, height_); ++row) {
    // What was cut off on the left or top is skipped in the source too: with x at -3, copying
    // starts at its column 3.
    std::copy_n(&source.pixels_[source.Index(left - x, row - y)], count, &At(left, row));
  }
}

Picture Picture::Scaled(int width, int height) const {
  Picture scaled(width, height);
  // An empty source gives a transparent picture of the size asked for.
  if (Empty() || scaled.Empty()) return scaled;
  const auto columns = Footprints(width_, width);
  const auto rows = Footprints(height_, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) scaled.At(x, y) = Average(*this, columns[x], rows[y]);
  }
  return scaled;
}

void Picture::FlipRows() {
  // With an odd height the middle row stays where it is.
  for (int y = 0; y < height_ / 2; ++y) std::swap_ranges(&At(0, y), &At(0, y) + width_, &At(0, height_ - 1 - y));
}

}  // namespace engine
