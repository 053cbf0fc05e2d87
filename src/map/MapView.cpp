/*
 * Works out where the scaled map area goes in its view and writes the countdown; nothing here
 * keeps state, so the caller applies the results.
 */
#include "map/MapView.h"

#include <fmt/format.h>

#include <algorithm>

engine::Vec2 CentredAreaPosition(engine::Vec2 point, const MapViewGeometry& view, bool as_zoom_zero) {
  const float s = view.scale;
  engine::Vec2 target = view.area_position;
  if (as_zoom_zero || view.zoom_level == 0) {
    target.x = -KeepWithin(point.x * s - view.screen.x / 2, 0, view.area.x * s - view.view.x);
  }
  if (as_zoom_zero || view.zoom_level <= 1) {
    target.y = KeepWithin(CENTRING_RAISE - point.y * s - view.screen.y / 2, 0, view.area.y * s - view.view.y);
  }
  return target;
}

// With x -100, a pointer at 300 and the scale going from 1 to 0.5, the map's point is 400 and x
// becomes 300 - 200 = 100.
float CalculateNewX(float x, float scale, float new_scale, float pointer_x) {
  return pointer_x - (pointer_x - x) / scale * new_scale;
}

float CalculateNewY(float y, float scale, float new_scale, float pointer_y) {
  return (pointer_y + y) / scale * new_scale - pointer_y;
}

std::string ConvertRestTime(int seconds) {
  constexpr int MINUTE = 60;
  constexpr int HOUR = 60 * MINUTE;
  const int t = std::max(seconds, 0);
  return fmt::format("{:02}:{:02}:{:02}", t / HOUR, t / MINUTE % MINUTE, t % MINUTE);
}
