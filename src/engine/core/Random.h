// The game's one source of chance; tests seed it. Main thread only.
#pragma once

#include <cstdint>

namespace engine::Random {

void Seed(std::uint32_t seed);

// From `low` up to but not including `high`. An empty range gives `low`.
int Range(int low, int high);
float Range(float low, float high);

}  // namespace engine::Random
