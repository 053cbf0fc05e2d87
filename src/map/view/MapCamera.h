// What the view shows of the map: three zoom levels, centring on a point, and the wheel.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "map/MapView.h"

namespace engine {
class ScrollView;
}

class MapCamera {
 public:
  static constexpr int AREA_ZOOM_LEVEL_MIN = 0;
  static constexpr int AREA_ZOOM_LEVEL_MAX = 2;
  static constexpr float ZOOM_SCALES[] = {1, 0.285f, 0.145f};
  static constexpr float ZOOM_TIME = 0.25f;

  MapCamera(engine::Node& area, engine::ScrollView& view);

  void Reset();
  void SetAreaSize(engine::Vec2 size);
  engine::Vec2 AreaSize() const;
  engine::Vec2 ViewSize() const { return Geometry().view; }

  int ZoomLevel() const { return zoom_level_; }
  float Scale() const { return scale_; }
  bool IsZooming() const { return zooming_; }
  bool IsZoomedOut() const { return scale_ < 1; }
  // Zooms towards a level; the point under the view's centre stays there.
  void BeginZooming(int level);
  // Zooms in to full size on its way to centring `focus` (map units, y up).
  void ZoomInOn(engine::Vec2 focus);

  // Where `point` of the map (map units, y up) shows in the middle.
  void MoveTo(engine::Vec2 point, float duration, bool as_zoom_zero);
  engine::Vec2 AreaPosition() const;
  void SetAreaPosition(engine::Vec2 position);
  // The map point in the middle of the view.
  engine::Vec2 ViewCentre() const;

  void Update(float delta);

 private:
  MapViewGeometry Geometry() const;
  void ApplyScale(float scale, engine::Vec2 keep_centre);
  void CentreSmallMap();

  engine::Ref<engine::Node> area_;
  engine::Ref<engine::ScrollView> view_;
  engine::Ref<engine::Node> content_;  // what is drawn on the area
  int zoom_level_ = 0;
  float scale_ = 1;
  float from_scale_ = 1;
  float to_scale_ = 1;
  float zoom_time_ = 0;
  engine::Vec2 zoom_centre_{0, 0};
  bool zooming_ = false;
  // Zooming in on a point, the area travels from where it was to where it centres the point, as the scale grows.
  bool zoom_to_focus_ = false;
  engine::Vec2 focus_from_{0, 0}, focus_to_{0, 0};
  engine::Vec2 move_from_{0, 0};
  engine::Vec2 move_to_{0, 0};
  float move_time_ = 0;
  float move_duration_ = 0;
};
