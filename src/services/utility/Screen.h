// Arithmetic for fitting the 1920 x 1080 layouts to any screen. A negative aspect means the current one.
#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace Utility {

inline constexpr int GAUSSIAN_BLUR_DEFAULT_V = 50;

float GetScreenAspect();
// What a canvas scaler should match: 0 the width, 1 the height.
float GetWHMatchFactor(float aspect = -1.0f);
// The part of the reference frame that the screen shows.
float GetRefScreenW();
float GetRefScreenH();

// -1 at 4:3 and narrower, 0 at 16:9, 1 at 2.1 and wider. Kept until it is recalculated.
float GetUIFittingScaleFactor();
float RecalculateUIFittingScaleFactor(float aspect = -1.0f);

// "full_stretch", "full_cut" or "width,height".
engine::Vec2 ParsePictureSize(std::string_view size);

}  // namespace Utility
