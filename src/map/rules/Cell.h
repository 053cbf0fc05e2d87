// The grid that the map is laid out on.
#pragma once

#include "engine/core/Math.h"

inline constexpr float GRID = 74;

// `m` grows to the right and `n` downwards. Map space has y up, with its origin at the top left of cell (0, 0).
struct Cell {
  int m = 0;
  int n = 0;

  engine::Vec2 Centre() const { return {(m + 0.5f) * GRID, -(n + 0.5f) * GRID}; }
  bool operator==(const Cell&) const = default;
};

// On a map smaller than the view the bounds cross; the lower one then wins.
inline float KeepWithin(float value, float lower, float upper) {
  const float capped = value > upper ? upper : value;
  return capped < lower ? lower : capped;
}
