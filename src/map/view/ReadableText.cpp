#include "map/view/ReadableText.h"

#include <algorithm>
#include <cmath>

namespace readable {

namespace {

// How bright a colour looks, from its channels in the usual screen encoding.
float Luminance(engine::Color c) {
  const auto linear = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

}  // namespace

float ContrastRatio(engine::Color a, engine::Color b) {
  const float la = Luminance(a);
  const float lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::Color TextOn(engine::Color ground) {
  return ContrastRatio(INK, ground) >= ContrastRatio(PAPER, ground) ? INK : PAPER;
}

}  // namespace readable
