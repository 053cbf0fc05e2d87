/*
 * Works out what a timed event shows at a given moment: the offset of a shake, or the region,
 * position or scale of a picture. Callers keep the time and pass it in. The shake differs from the
 * rest, since it draws a new random offset on each call and drives the gamepad's rumble as well.
 */
#include "text/LetterEvents.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/platform/Gamepad.h"
#include "services/utility/Platform.h"

using namespace engine;

namespace {

constexpr float FULL_RUMBLE_OFFSET = 25;
// Motors do not stir below these levels.
constexpr float WEAKEST_SWITCH_RUMBLE = 0.2f;
constexpr float WEAKEST_RUMBLE = 0.5f;

// The ends are answered as they are, since one of them may be NaN.
template <class Value>
Value Travel(Value start, Value end, float elapsed, float duration) {
  if (start == end) return start;
  // Tested before the division, so a duration of zero goes straight to the end.
  if (elapsed >= duration) return end;
  return elapsed <= 0 ? start : Lerp(start, end, elapsed / duration);
}

}  // namespace

Vec2 RandomPointInUnitCircle() {
  const float angle = Random::Range(0.0f, 2 * PI);
  // The square root spreads points evenly over the area; a plain random radius would crowd them at
  // the centre.
  return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Random::Range(0.0f, 1.0f));
}

Vec2 LetterEventParamsCameraShake::Get(float elapsed) const {
  const float duration = FadeInTime + CentralTime + FadeOutTime;
  if (elapsed >= duration) {
    CancelVibration();
    return {0, 0};
  }

  float strength = 1;
  if (elapsed < FadeInTime) {
    strength = elapsed / FadeInTime;
  } else if (elapsed >= FadeInTime + CentralTime) {
    // With the default times, 0.45 s gives (0.5 - 0.45) / 0.1 = 0.5. A fade of zero length never
    // reaches its division.
    strength = (duration - elapsed) / FadeOutTime;
  }
  const Vec2 offset = RandomPointInUnitCircle() * (BaseAmplitude + Amplitude * strength);
  SetVibration(offset);
  return offset;
}

void LetterEventParamsCameraShake::SetVibration(Vec2 offset) {
  // The default amplitudes give offsets up to 5 long, so force reaches 0.2: a level of 0.36 on
  // Switch, 0.6 elsewhere.
  const float force = Length(offset) / FULL_RUMBLE_OFFSET;
  if (Utility::IsSwitch()) {
    Gamepad::Rumble(Lerp(WEAKEST_SWITCH_RUMBLE, 1.0f, force), 0);
  } else {
    Gamepad::Rumble(0, Lerp(WEAKEST_RUMBLE, 1.0f, force));
  }
}

void LetterEventParamsCameraShake::CancelVibration() { Gamepad::StopRumble(); }

Rect LetterEventParamsCgPerformance::GetRegion(float progress) const {
  return {Travel(RegionStart.min, RegionEnd.min, progress, 1), Travel(RegionStart.max, RegionEnd.max, progress, 1)};
}

Vec2 LetterEventParamsPicturePerformance::GetPosition(float elapsed) const {
  return Travel(PositionStart, PositionEnd, elapsed, PositionTime);
}

float LetterEventParamsPicturePerformance::GetScale(float elapsed) const {
  return Travel(ScaleStart, ScaleEnd, elapsed, ScaleTime);
}
