// Easing curves. Each takes the elapsed time t, the start value b, the change c and the duration d; none clamps t.
#pragma once

#include "engine/core/Math.h"

// clang-format off
enum class Ease {
  // Must stay first, with the value 0: ShapeOf answers it apart from the table and takes one off
  // the others, so that EaseInQuad lands on index 0.
  Linear,
  // One row for each family, in the order of FAMILIES, and within a row in, out, in-out, out-in,
  // the order of Family's shapes. A new family needs a row in both places, at the same position.
  EaseInQuad,    EaseOutQuad,    EaseInOutQuad,    EaseOutInQuad,
  EaseInCubic,   EaseOutCubic,   EaseInOutCubic,   EaseOutInCubic,
  EaseInQuart,   EaseOutQuart,   EaseInOutQuart,   EaseOutInQuart,
  EaseInQuint,   EaseOutQuint,   EaseInOutQuint,   EaseOutInQuint,
  EaseInSine,    EaseOutSine,    EaseInOutSine,    EaseOutInSine,
  EaseInExpo,    EaseOutExpo,    EaseInOutExpo,    EaseOutInExpo,
  EaseInCirc,    EaseOutCirc,    EaseInOutCirc,    EaseOutInCirc,
  // Elastic and back curves leave the range between start and end on their way: EaseInBack from 0
  // to 100 first falls to about -10, and EaseOutBack rises to about 110 before it settles.
  EaseInElastic, EaseOutElastic, EaseInOutElastic, EaseOutInElastic,
  EaseInBack,    EaseOutBack,    EaseInOutBack,    EaseOutInBack,
  // EaseOutInBounce is the upper bound that ShapeOf checks, so a family added after it needs that
  // check moved too.
  EaseInBounce,  EaseOutBounce,  EaseInOutBounce,  EaseOutInBounce,
};
// clang-format on

namespace Equations {

// An ease that names no curve answers zero.
float ChangeFloat(float t, float b, float c, float d, Ease ease);
// The three components share one eased fraction, so the point moves along the straight line from b
// to b + c. An unknown ease gives the zero vector, not b.
engine::Vec3 ChangeVector(float t, engine::Vec3 b, engine::Vec3 c, float d, Ease ease);

// A curve that is called like a function: Equations::EaseInQuad(t, b, c, d).
struct Curve {
  Ease ease;
  // With EaseInQuad, t = 0.5, b = 10, c = 20 and d = 2, a quarter of the time has gone, so the
  // answer is 10 + 20 * 0.0625 = 11.25.
  float operator()(float t, float b, float c, float d) const { return ChangeFloat(t, b, c, d, ease); }
};

// The one curve whose name differs from its enumerator.
inline constexpr Curve EaseNone{Ease::Linear};
inline constexpr Curve EaseInQuad{Ease::EaseInQuad};
inline constexpr Curve EaseOutQuad{Ease::EaseOutQuad};
inline constexpr Curve EaseInOutQuad{Ease::EaseInOutQuad};
// Out-in curves slow down towards the middle and speed up again after it, the reverse of in-out.
inline constexpr Curve EaseOutInQuad{Ease::EaseOutInQuad};
inline constexpr Curve EaseInCubic{Ease::EaseInCubic};
inline constexpr Curve EaseOutCubic{Ease::EaseOutCubic};
inline constexpr Curve EaseInOutCubic{Ease::EaseInOutCubic};
inline constexpr Curve EaseOutInCubic{Ease::EaseOutInCubic};
inline constexpr Curve EaseInQuart{Ease::EaseInQuart};
inline constexpr Curve EaseOutQuart{Ease::EaseOutQuart};
inline constexpr Curve EaseInOutQuart{Ease::EaseInOutQuart};
inline constexpr Curve EaseOutInQuart{Ease::EaseOutInQuart};
inline constexpr Curve EaseInQuint{Ease::EaseInQuint};
inline constexpr Curve EaseOutQuint{Ease::EaseOutQuint};
inline constexpr Curve EaseInOutQuint{Ease::EaseInOutQuint};
inline constexpr Curve EaseOutInQuint{Ease::EaseOutInQuint};
inline constexpr Curve EaseInSine{Ease::EaseInSine};
inline constexpr Curve EaseOutSine{Ease::EaseOutSine};
inline constexpr Curve EaseInOutSine{Ease::EaseInOutSine};
inline constexpr Curve EaseOutInSine{Ease::EaseOutInSine};
inline constexpr Curve EaseInExpo{Ease::EaseInExpo};
inline constexpr Curve EaseOutExpo{Ease::EaseOutExpo};
inline constexpr Curve EaseInOutExpo{Ease::EaseInOutExpo};
inline constexpr Curve EaseOutInExpo{Ease::EaseOutInExpo};
inline constexpr Curve EaseInCirc{Ease::EaseInCirc};
inline constexpr Curve EaseOutCirc{Ease::EaseOutCirc};
inline constexpr Curve EaseInOutCirc{Ease::EaseInOutCirc};
inline constexpr Curve EaseOutInCirc{Ease::EaseOutInCirc};
inline constexpr Curve EaseInElastic{Ease::EaseInElastic};
inline constexpr Curve EaseOutElastic{Ease::EaseOutElastic};
inline constexpr Curve EaseInOutElastic{Ease::EaseInOutElastic};
inline constexpr Curve EaseOutInElastic{Ease::EaseOutInElastic};
inline constexpr Curve EaseInBack{Ease::EaseInBack};
inline constexpr Curve EaseOutBack{Ease::EaseOutBack};
inline constexpr Curve EaseInOutBack{Ease::EaseInOutBack};
inline constexpr Curve EaseOutInBack{Ease::EaseOutInBack};
inline constexpr Curve EaseInBounce{Ease::EaseInBounce};
// Reaches the end value at about 0.36, 0.73 and 0.91 of the duration and falls back each time,
// without going past it.
inline constexpr Curve EaseOutBounce{Ease::EaseOutBounce};
inline constexpr Curve EaseInOutBounce{Ease::EaseInOutBounce};
inline constexpr Curve EaseOutInBounce{Ease::EaseOutInBounce};

}  // namespace Equations
