/*
 * Computes eased values in two steps: ShapeOf turns an Ease into a function from the share of time
 * gone to the share of the change done, and the Change functions scale that share by c and add b.
 * The families are put together at compile time from in-curves, most out-curves being mirrored and
 * the two-part curves joined from halves. The table of families is indexed by arithmetic on the
 * enum, so its order and that of Ease must change together.
 */
#include "services/Equations.h"

#include <cmath>
#include <iterator>
#include <numbers>

// Every curve is written once as a shape: the share of the change that is done at the share u of the duration.
namespace {

using Shape = float (*)(float u);

constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK_OVERSHOOT = 1.70158f;
constexpr float BACK_IN_OUT_OVERSHOOT = BACK_OVERSHOOT * 1.525f;
constexpr float ELASTIC_PERIOD = 0.3f;
constexpr float ELASTIC_IN_OUT_PERIOD = 0.45f;

template <int POWER>
float InPower(float u) {
  // A POWER of 1 skips the loop and gives u itself, which serves as the linear shape.
  float result = u;
  for (int i = 1; i < POWER; ++i) result *= u;
  return result;
}

float InSine(float u) { return 1 - std::cos(u * PI / 2); }
// Holds only up to u = 1: past it the root is of a negative number, so t must not run beyond the
// duration.
float InCirc(float u) { return 1 - std::sqrt(1 - u * u); }

// An exponential never reaches zero; the thousandths hide most of the jump at its flat end.
float InExpo(float u) { return u == 0 ? 0 : std::exp2(10 * (u - 1)) - 0.001f; }
// The factor lifts the end of the curve: just before u = 1 it gives 1.001 * (1 - 1/1024), about
// 1.00002, so the step to the exact 1 can't be seen.
float OutExpo(float u) { return u == 1 ? 1 : 1.001f * (1 - std::exp2(-10 * u)); }
float InOutExpo(float u) {
  if (u == 0 || u == 1) return u;
  const float w = 2 * u - 1;
  return w < 0 ? std::exp2(10 * w) / 2 - 0.0005f : 1.0005f / 2 * (2 - std::exp2(-10 * w));
}

// The quarter-period shift makes the sine -1 at u = 0, so OutElastic starts at -1 + 1 = 0.
float Oscillation(float u, float period) { return std::sin((u - period / 4) * 2 * PI / period); }
float InElastic(float u) {
  return u == 0 || u == 1 ? u : -std::exp2(10 * (u - 1)) * Oscillation(u - 1, ELASTIC_PERIOD);
}
float OutElastic(float u) { return u == 0 || u == 1 ? u : std::exp2(-10 * u) * Oscillation(u, ELASTIC_PERIOD) + 1; }
float InOutElastic(float u) {
  if (u == 0 || u == 1) return u;
  const float w = 2 * u - 1;
  const float swing = Oscillation(w, ELASTIC_IN_OUT_PERIOD) / 2;
  return w < 0 ? -std::exp2(10 * w) * swing : std::exp2(-10 * w) * swing + 1;
}

// Negative until u reaches amount / (amount + 1): with BACK_OVERSHOOT it dips to about -0.1 near u
// = 0.42, then climbs to 1.
float Overshoot(float u, float amount) { return u * u * ((amount + 1) * u - amount); }
float InBack(float u) { return Overshoot(u, BACK_OVERSHOOT); }
// Dips to about -0.2, which Joined halves, so the in-out curve swings as far as InBack does.
float InDeepBack(float u) { return Overshoot(u, BACK_IN_OUT_OVERSHOOT); }

float OutBounce(float u) {
  constexpr float SPAN = 2.75f;
  const auto arc = [u](float centre, float height) {
    // Neighbouring arcs meet at 1: at u = 1 / SPAN the first gives 1 and the second 0.25 + 0.75.
    return SPAN * SPAN * (u - centre / SPAN) * (u - centre / SPAN) + height;
  };
  if (u < 1 / SPAN) return arc(0, 0);
  if (u < 2 / SPAN) return arc(1.5f, 0.75f);
  if (u < 2.5f / SPAN) return arc(2.25f, 0.9375f);
  return arc(2.625f, 0.984375f);
}

template <Shape SHAPE>
float Mirrored(float u) {
  // Turns the curve half round, so an in-curve becomes its out-curve and the ends stay at 0 and 1.
  return 1 - SHAPE(1 - u);
}

template <Shape FIRST, Shape SECOND>
float Joined(float u) {
  // Each half runs a whole curve at double speed and half height: for in-out quad, u = 0.25 gives
  // 0.25 / 2 = 0.125.
  return u < 0.5f ? FIRST(2 * u) / 2 : 0.5f + SECOND(2 * u - 1) / 2;
}

// In the order of Ease.
struct Family {
  Shape shapes[4];
};

template <Shape IN, Shape OUT = Mirrored<IN>, Shape IN_OUT = Joined<IN, OUT>>
constexpr Family FAMILY = {{IN, OUT, IN_OUT, Joined<OUT, IN>}};

constexpr Family FAMILIES[] = {
    FAMILY<InPower<2>>,
    FAMILY<InPower<3>>,
    FAMILY<InPower<4>>,
    FAMILY<InPower<5>>,
    FAMILY<InSine>,
    FAMILY<InExpo, OutExpo, InOutExpo>,
    FAMILY<InCirc>,
    FAMILY<InElastic, OutElastic, InOutElastic>,
    FAMILY<InBack, Mirrored<InBack>, Joined<InDeepBack, Mirrored<InDeepBack>>>,
    FAMILY<Mirrored<OutBounce>, OutBounce>,
};

Shape ShapeOf(Ease ease) {
  if (ease == Ease::Linear) return InPower<1>;
  if (ease < Ease::Linear || ease > Ease::EaseOutInBounce) return nullptr;
  constexpr int PER_FAMILY = std::size(Family{}.shapes);
  const int index = static_cast<int>(ease) - 1;
  // EaseOutCubic is 6, so its index is 5: family 5 / 4 = 1, shape 5 % 4 = 1.
  return FAMILIES[index / PER_FAMILY].shapes[index % PER_FAMILY];
}

}  // namespace

float Equations::ChangeFloat(float t, float b, float c, float d, Ease ease) {
  const Shape shape = ShapeOf(ease);
  return shape ? b + c * shape(t / d) : 0.0f;
}

engine::Vec3 Equations::ChangeVector(float t, engine::Vec3 b, engine::Vec3 c, float d, Ease ease) {
  const Shape shape = ShapeOf(ease);
  return shape ? b + c * shape(t / d) : engine::Vec3{0, 0, 0};
}
