/*
 * Draws numbers from one shared Mersenne Twister, seeded from the system's random device on first
 * use.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine::Random {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

}  // namespace

void Seed(std::uint32_t seed) { Generator().seed(seed); }

// The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
int Range(int low, int high) { return high > low ? std::uniform_int_distribution(low, high - 1)(Generator()) : low; }

float Range(float low, float high) { return high > low ? std::uniform_real_distribution(low, high)(Generator()) : low; }

}  // namespace engine::Random
