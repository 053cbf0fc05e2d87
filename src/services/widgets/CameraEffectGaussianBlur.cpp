#include "services/widgets/CameraEffectGaussianBlur.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Attributes.h"
#include "framework/Const.h"

engine::Blur CameraEffectGaussianBlur::BlurOfStrength(int v) {
  if (v <= 0) return {};
  // The rounds grow with the square of the strength; past this a picture is a wash of its colours anyway.
  v = std::min(v, DRAWN_STRENGTH_MAX);

  // The picture is halved once more from each of these strengths on.
  constexpr int HALVED_FROM[] = {2, 7, 22, 62};
  const int halvings = static_cast<int>(std::ranges::count_if(HALVED_FROM, [v](int from) { return v >= from; }));

  // Rounds add up by their squares: n of radius r blur like one of radius r * sqrt(n).
  const float whole_radius = static_cast<float>(v) / static_cast<float>(1 << halvings);
  const float widest_round = v >= 10 ? 2.0f : 1.5f;
  const float rounds = std::ceil(whole_radius * whole_radius / (widest_round * widest_round));
  return {
      .downsampling = halvings,
      .iterations = static_cast<int>(rounds),
      .radius = whole_radius / std::sqrt(rounds),
      .reference_size = {CONST::REF_SCREEN_W >> halvings, CONST::REF_SCREEN_H >> halvings},
  };
}

void CameraEffectGaussianBlur::Load(const engine::Attributes& attributes) { attributes.Read("v", v_); }
