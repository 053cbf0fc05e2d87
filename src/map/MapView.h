// The arithmetic of the map's view: where the map area goes so that a point of it is centred, and the countdown text.
#pragma once

#include <string>

#include "map/rules/Cell.h"

struct MapViewGeometry {
  float scale = 1;
  int zoom_level = 0;
  engine::Vec2 screen{1920, 1080};  // the reference screen
  engine::Vec2 area;                // the map area, unscaled
  engine::Vec2 view;                // the scroll view
  engine::Vec2 area_position;       // where the area is now
};

// The centre of a cell lands half a screen right of the view's left edge and this much less than half a screen
// below its top, unless the map's edges stop it.
inline constexpr float CENTRING_RAISE = 111;

// Where the area goes so that `point` (map units, y up) is centred. Zoomed out, only what the zoom level allows moves,
// unless `as_zoom_zero`. On a map smaller than the view the offset stays 0.
engine::Vec2 CentredAreaPosition(engine::Vec2 point, const MapViewGeometry& view, bool as_zoom_zero);

// Where the area goes across (x) and down (y) when the scale changes from `scale` to `new_scale`, so that the map's
// point under the pointer stays where it is; the pointer is given in view units from the view's left and top edges.
float CalculateNewX(float x, float scale, float new_scale, float pointer_x);
float CalculateNewY(float y, float scale, float new_scale, float pointer_y);

// Hours, minutes and seconds of at least two digits each; the hours do not wrap. A negative time shows as zero.
std::string ConvertRestTime(int seconds);
