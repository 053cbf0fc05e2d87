/*
 * Derives every fitting value from the aspect of the current scene's root node. The reference
 * sizes are worked out at each call, while the fitting factor is stored in the Environment and
 * shared by its callers. After the screen changes shape, RecalculateUIFittingScaleFactor has to
 * run before GetUIFittingScaleFactor gives the new value.
 */
#include "services/utility/Screen.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scene.h"
#include "framework/Const.h"
#include "services/Environment.h"
#include "services/utility/Numbers.h"

namespace Utility {
namespace {

constexpr float WIDTH = CONST::REF_SCREEN_W;
constexpr float HEIGHT = CONST::REF_SCREEN_H;
constexpr float REFERENCE_ASPECT = WIDTH / HEIGHT;
// Screens between these two count as 16:9.
constexpr double NARROW_BELOW = 1.77;
constexpr double WIDE_ABOVE = 1.78;
// From 16:9 down to 1.33, and up to 2.1.
constexpr float NARROW_RANGE = 0.44777775f;
constexpr float WIDE_RANGE = 0.3222221f;

float OrCurrent(float aspect) { return aspect < 0 ? GetScreenAspect() : aspect; }

}  // namespace

float GetScreenAspect() {
  // Without a scene, or while the root has no area, the reference aspect stands in, so the callers
  // that divide by the aspect never divide by zero.
  if (!engine::Scene::Exists()) return REFERENCE_ASPECT;
  const engine::Vec2 size = engine::Scene::Current().Root().Size();
  return size.x > 0 && size.y > 0 ? size.x / size.y : REFERENCE_ASPECT;
}

float GetWHMatchFactor(float aspect) { return OrCurrent(aspect) > NARROW_BELOW ? 0.0f : 1.0f; }

float GetRefScreenW() {
  const float aspect = GetScreenAspect();
  // A 4:3 screen shows 1440 x 1080 of the frame; one of 2:1 shows 1920 x 960, by GetRefScreenH.
  return aspect < NARROW_BELOW ? aspect * HEIGHT : WIDTH;
}

float GetRefScreenH() {
  const float aspect = GetScreenAspect();
  return aspect > WIDE_ABOVE ? WIDTH / aspect : HEIGHT;
}

float GetUIFittingScaleFactor() {
  const auto& stored = Environment::Current().UIFITTING_SCALE_FACTOR;
  return stored ? *stored : RecalculateUIFittingScaleFactor();
}

// An aspect passed in also replaces the stored factor, so later calls of GetUIFittingScaleFactor
// return the value for that aspect.
float RecalculateUIFittingScaleFactor(float aspect) {
  const float excess = OrCurrent(aspect) - REFERENCE_ASPECT;
  // Each side of 16:9 has its own range. An aspect of 2.0 gives 0.222 / 0.322, about 0.69; one of
  // 1.5 gives -0.278 / 0.448, about -0.62.
  const float factor = std::clamp(excess / (excess < 0 ? NARROW_RANGE : WIDE_RANGE), -1.0f, 1.0f);
  Environment::Current().UIFITTING_SCALE_FACTOR = factor;
  return factor;
}

engine::Vec2 ParsePictureSize(std::string_view size) {
  const float aspect = GetScreenAspect();
  if (size == "full_stretch") return {WIDTH, WIDTH / aspect};
  if (size == "full_cut") {
    if (aspect >= REFERENCE_ASPECT) return {WIDTH, HEIGHT};
    // Keeps the picture at 16:9 and as high as "full_stretch" makes it, so that the sides
    // overflow: at 4:3 that is 2560 x 1440 against 1920 x 1440.
    return {WIDTH * REFERENCE_ASPECT / aspect, WIDTH / aspect};
  }
  const auto numbers = engine::Split(size, CONST::LETTER_CONTENT_PARAMETER_VECTOR_VALUES_SEPARATOR);
  // Values after the second are ignored, and a part that is no number becomes 0 through Parse.
  if (numbers.size() >= 2) return {Parse(numbers[0]), Parse(numbers[1])};
  engine::LogError("The picture size \"{}\" should be a width and a height", size);
  return {0, 0};
}

}  // namespace Utility
