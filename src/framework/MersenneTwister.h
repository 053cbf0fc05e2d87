// A seeded 64-bit generator (MT19937-64) whose sequence is the same on every platform.
#pragma once

#include <cstdint>
#include <random>

namespace VantorPlatform {

class MersenneTwister {
 public:
  explicit MersenneTwister(std::uint64_t seed) : engine_(seed) {}

  void seed_mt(std::uint64_t seed) { engine_.seed(seed); }

  std::uint64_t Next() { return engine_(); }

  // Below `max`; 0 when the range is empty.
  std::uint64_t Next(std::uint64_t max) { return max == 0 ? 0 : Next() % max; }

  // From `min` to below `max`; `min` when the range is empty.
  std::uint64_t Next(std::uint64_t min, std::uint64_t max) {
    if (min >= max) return min;
    std::uint64_t value = Next(max);
    while (value < min) value = Next(max);
    return value;
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace VantorPlatform
