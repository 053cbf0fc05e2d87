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
  static constexpr float ZOOM1_SCALE_RATE = 0.285f;
  static constexpr float ZOOM2_SCALE_RATE = 0.145f;
  static constexpr float ZOOM_SCALES[] = {1, ZOOM1_SCALE_RATE, ZOOM2_SCALE_RATE};
  // At the farthest level the map's top stands this far below the view's.
  static constexpr float LEVEL2_TOP = 25;
  // Each second the scale closes ten times its distance to the target, in steps of at most the whole of it.
  static constexpr float ZOOM_RATE = 10;
  static constexpr float ZOOM_SNAP = 0.003f;

  MapCamera(engine::Node& area, engine::ScrollView& view);

  void Reset();
  void UpdateArea(engine::Vec2 size);
  engine::Vec2 AreaSize() const;
  engine::Vec2 ViewSize() const { return Geometry().view; }

  // The level the map stands at; while zooming, the one it comes from.
  int ZoomLevel() const { return zoom_level_; }
  int TargetZoomLevel() const { return target_level_; }
  float Scale() const { return scale_; }
  bool IsZooming() const { return zooming_; }
  bool IsZoomedOut() const { return scale_ < 1; }
  // Zooms towards a level. Zoomed out, the map stands in the middle across (the farthest out, from its top); zoomed
  // back in, the view returns to where it was before.
  void BeginZooming(int level);
  // Zooms in to full size on its way to centring `focus` (map units, y up).
  void ZoomInOn(engine::Vec2 focus);
  // Zooms in to full size, or out to the first level, keeping the map's point under `pointer` (world) where it is.
  void ZoomAt(int level, engine::Vec2 pointer);

  // Where `point` of the map (map units, y up) shows in the middle.
  void MoveTo(engine::Vec2 point, float duration, bool as_zoom_zero);
  engine::Vec2 AreaPosition() const;
  void SetAreaPosition(engine::Vec2 position);
  // The map point in the middle of the view.
  engine::Vec2 ViewCentre() const;

  void Update(float delta);
  // Puts what is drawn on the area on whole pixels, however the area stands; called whenever the view has moved.
  void UpdateAntiJitterPos();
  // Close up the map drags every way, at the first level out only up and down, further out and while zooming not at
  // all.
  bool CanDrag() const { return !zooming_ && zoom_level_ < AREA_ZOOM_LEVEL_MAX; }

 private:
  MapViewGeometry Geometry() const;
  void ApplyScale(float scale, engine::Vec2 keep_centre);
  // The level reached: the view drags as far as it allows.
  void EndZoom();
  void CentreSmallMap();
  // Close up the view scrolls every way, at the first level out only up and down, and while zooming or at the last
  // level not at all.
  void EnableFullDragging();
  void EnableVerticalDragging();
  void DisableDragging();

  engine::Ref<engine::Node> area_;
  engine::Ref<engine::ScrollView> view_;
  engine::Ref<engine::Node> content_;  // what is drawn on the area
  int zoom_level_ = 0;
  int target_level_ = 0;
  float scale_ = 1;
  float from_scale_ = 1;
  float to_scale_ = 1;
  // Zooming out, the map point in the middle of the view travels to where that level shows it.
  engine::Vec2 centre_from_{0, 0}, centre_to_{0, 0};
  bool zooming_ = false;
  // Zooming in, the area travels from where it was to where it was before zooming out, or to centre a point.
  bool zoom_to_position_ = false;
  engine::Vec2 position_from_{0, 0}, position_to_{0, 0};
  engine::Vec2 base_position_{0, 0};  // close up, before zooming out
  engine::Vec2 move_from_{0, 0};
  engine::Vec2 move_to_{0, 0};
  float move_time_ = 0;
  float move_duration_ = 0;
};
