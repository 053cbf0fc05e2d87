#include "map/view/MapCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ScrollView.h"
#include "services/utility/Screen.h"

using namespace engine;

namespace {

float EaseOutSine(float t) { return std::sin(t * 3.14159265f / 2); }

}  // namespace

MapCamera::MapCamera(Node& area, ScrollView& view) : area_(&area), view_(&view), content_(area.Find("AntiJitter")) {}

void MapCamera::CentreSmallMap() {
  Node* content = content_.Get();
  if (!content) return;
  // The scroll view holds a map smaller than the view at its top left; what is drawn on it moves to the middle.
  const MapViewGeometry g = Geometry();
  const Vec2 room = g.view - g.area * scale_;
  const float spare_x = std::max(room.x, 0.0f) / (2 * scale_);
  // Down from the top: close up and at the first level out the map starts at the view's top, however short it is; on
  // the way to the farthest level it comes down to stand LEVEL2_TOP below it.
  const float towards_level2 =
      std::clamp((ZOOM1_SCALE_RATE - scale_) / (ZOOM1_SCALE_RATE - ZOOM2_SCALE_RATE), 0.0f, 1.0f);
  const Vec2 offset{spare_x, -LEVEL2_TOP * towards_level2 / scale_};
  content->SetAnchoredPosition(offset);
  // Less than a pixel's worth (the world is in pixels), so that lines and letters do not shimmer as the view glides.
  const Vec2 pixels = content->WorldPosition();
  const Vec2 whole{std::nearbyint(pixels.x), std::nearbyint(pixels.y)};
  if (const Node* area = content->Parent())
    content->SetAnchoredPosition(offset + (whole - pixels) / area->WorldScale());
}

void MapCamera::UpdateAntiJitterPos() { CentreSmallMap(); }

void MapCamera::EnableFullDragging() {
  if (ScrollView* view = view_.Get()) view->SetAxes(true, true);
}

void MapCamera::EnableVerticalDragging() {
  if (ScrollView* view = view_.Get()) view->SetAxes(false, true);
}

void MapCamera::DisableDragging() {
  if (ScrollView* view = view_.Get()) view->SetAxes(false, false);
}

void MapCamera::Reset() {
  zoom_level_ = target_level_ = 0;
  scale_ = from_scale_ = to_scale_ = 1;
  zooming_ = false;
  move_duration_ = 0;
  if (Node* area = area_.Get()) area->SetScale(1);
  CentreSmallMap();
  EnableFullDragging();
}

void MapCamera::UpdateArea(Vec2 size) {
  if (Node* area = area_.Get()) area->SetSize(size);
  CentreSmallMap();
}

Vec2 MapCamera::AreaSize() const { return area_ ? area_->Size() : Vec2(0); }

MapViewGeometry MapCamera::Geometry() const {
  MapViewGeometry geometry;
  geometry.scale = scale_;
  geometry.zoom_level = zoom_level_;
  geometry.screen = {Utility::GetRefScreenW(), Utility::GetRefScreenH()};
  geometry.area = AreaSize();
  geometry.view = view_ ? view_->GetNode().Size() : geometry.screen;
  geometry.area_position = AreaPosition();
  return geometry;
}

Vec2 MapCamera::AreaPosition() const { return area_ ? area_->AnchoredPosition() : Vec2(0); }

void MapCamera::SetAreaPosition(Vec2 position) {
  if (Node* area = area_.Get()) {
    const MapViewGeometry g = Geometry();
    // Upper bound first: a map smaller than the view stays at its edge.
    position.x = -KeepWithin(-position.x, 0, g.area.x * scale_ - g.view.x);
    position.y = KeepWithin(position.y, 0, g.area.y * scale_ - g.view.y);
    area->SetAnchoredPosition(position);
  }
}

Vec2 MapCamera::ViewCentre() const {
  const MapViewGeometry g = Geometry();
  const Vec2 position = AreaPosition();
  return {(-position.x + g.view.x / 2) / scale_, -(position.y + g.view.y / 2) / scale_};
}

void MapCamera::MoveTo(Vec2 point, float duration, bool as_zoom_zero) {
  const Vec2 target = CentredAreaPosition(point, Geometry(), as_zoom_zero);
  if (duration <= 0) {
    move_duration_ = 0;
    SetAreaPosition(target);
    return;
  }
  move_from_ = AreaPosition();
  move_to_ = target;
  move_time_ = 0;
  move_duration_ = duration;
}

void MapCamera::BeginZooming(int level) {
  level = std::clamp(level, AREA_ZOOM_LEVEL_MIN, AREA_ZOOM_LEVEL_MAX);
  if (zoom_level_ == AREA_ZOOM_LEVEL_MIN && level > AREA_ZOOM_LEVEL_MIN) base_position_ = AreaPosition();
  centre_from_ = ViewCentre();
  zoom_to_position_ = level == AREA_ZOOM_LEVEL_MIN;
  if (zoom_to_position_) {
    position_from_ = AreaPosition();
    position_to_ = base_position_;
    centre_to_ = centre_from_;
  } else {
    const MapViewGeometry g = Geometry();
    const float top = -g.view.y / 2 / ZOOM_SCALES[level];
    centre_to_ = {g.area.x / 2, level == AREA_ZOOM_LEVEL_MAX ? top : centre_from_.y};
  }
  target_level_ = level;
  from_scale_ = scale_;
  to_scale_ = ZOOM_SCALES[level];
  zooming_ = from_scale_ != to_scale_;
  move_duration_ = 0;
  if (zooming_) {
    DisableDragging();
  } else {
    EndZoom();
  }
}

void MapCamera::EndZoom() {
  zooming_ = false;
  zoom_level_ = target_level_;
  if (zoom_level_ == AREA_ZOOM_LEVEL_MIN) {
    EnableFullDragging();
  } else if (zoom_level_ == 1) {
    EnableVerticalDragging();
  } else {
    DisableDragging();
  }
}

void MapCamera::ZoomInOn(Vec2 focus) {
  BeginZooming(AREA_ZOOM_LEVEL_MIN);
  MapViewGeometry full = Geometry();
  full.scale = 1;
  full.zoom_level = AREA_ZOOM_LEVEL_MIN;
  position_to_ = CentredAreaPosition(focus, full, true);
  if (!zooming_) SetAreaPosition(position_to_);
}

void MapCamera::ZoomAt(int level, Vec2 pointer) {
  Node* content = content_.Get();
  ScrollView* view = view_.Get();
  if (!content || !view) {
    BeginZooming(level);
    return;
  }
  const Vec2 point = content->WorldToLocal(pointer);  // the map's point under the pointer
  // The pointer comes in window pixels; the view's own units are what the area moves in.
  const Rect frame = view->GetNode().WorldRect();
  const Vec2 size = Geometry().view;
  const Vec2 from_view{(pointer.x - frame.min.x) / frame.Width() * size.x,
                       (frame.max.y - pointer.y) / frame.Height() * size.y};  // across, and down from the top
  // Where the map's corner stands in the view: a small map is drawn in the middle of the area.
  const Vec2 corner = AreaPosition() + content->AnchoredPosition() * scale_;
  const float from_scale = scale_;
  BeginZooming(level);
  const float scale = ZOOM_SCALES[target_level_];
  if (zoom_to_position_) {
    position_to_ = {CalculateNewX(corner.x, from_scale, scale, from_view.x),
                    CalculateNewY(corner.y, from_scale, scale, from_view.y)};
  } else if (target_level_ < AREA_ZOOM_LEVEL_MAX) {
    centre_to_.y = point.y + (from_view.y - size.y / 2) / scale;
  }
  if (!zooming_) SetAreaPosition(zoom_to_position_ ? position_to_ : AreaPosition());
}

void MapCamera::ApplyScale(float scale, Vec2 keep_centre) {
  scale_ = scale;
  if (Node* area = area_.Get()) area->SetScale(scale);
  CentreSmallMap();
  const MapViewGeometry g = Geometry();
  SetAreaPosition({-(keep_centre.x * scale - g.view.x / 2), -keep_centre.y * scale - g.view.y / 2});
}

void MapCamera::Update(float delta) {
  if (zooming_) {
    // The scale closes a part of the way each frame, and snaps the last little bit.
    float scale = scale_ + (to_scale_ - scale_) * std::min(1.0f, delta * ZOOM_RATE);
    if (std::abs(scale - to_scale_) < to_scale_ * ZOOM_SNAP) scale = to_scale_;
    const float progress = std::clamp((scale - from_scale_) / (to_scale_ - from_scale_), 0.0f, 1.0f);
    ApplyScale(scale, centre_from_ + (centre_to_ - centre_from_) * progress);
    if (zoom_to_position_) SetAreaPosition(position_from_ + (position_to_ - position_from_) * progress);
    if (scale == to_scale_) EndZoom();
  }
  if (move_duration_ > 0) {
    move_time_ += delta;
    const float t = std::min(move_time_ / move_duration_, 1.0f);
    SetAreaPosition(move_from_ + (move_to_ - move_from_) * EaseOutSine(t));
    if (t >= 1) move_duration_ = 0;
  }
}
