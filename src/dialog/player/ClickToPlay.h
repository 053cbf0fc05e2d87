// Scenes in which the player points at things in a picture, and each thing has its own short dialog.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Node;
class RawImage;
}  // namespace engine

class ClickToPlay {
 public:
  // Of the reference height, a second, at full tilt.
  static constexpr float CURSOR_MOVE_SPEED = 0.8f;
  static constexpr float REFERENCE_HEIGHT = 1080;

  // In the picture frame: from the top left, y down.
  struct SpotRows {
    engine::Rect area;
    engine::Rect highlight;
  };

  // `layer` is the picture that the hotspots lie on; the hand and the highlight are in its frame.
  ClickToPlay(const engine::Node& base_anchor, engine::RawImage& layer);

  // Reads the layer's size; it must have its final one.
  void BuildTables();
  bool HasScene(std::string_view scene_id) const { return click_response_areas_.contains(std::string(scene_id)); }
  // Every hotspot unplayed.
  void ResetMemory();
  void ClearPlayed() { clicked_indices_.clear(); }

  // `dialog_id` is what the dialog was started with; it names the highlight pictures. In the scene's own dialog the
  // hand starts in the middle, and in a hotspot's it stays where it was.
  void Begin(const std::string& scene_id, const std::string& dialog_id, bool own_dialog);
  void End();
  bool IsRunning() const { return click_to_play_.has_value(); }
  const std::string& SceneId() const { return *click_to_play_; }

  // Every frame while a scene waits for a pick.
  void Hover();
  // Where the mouse or finger is on the picture, if it is on it.
  std::optional<engine::Vec2> PointerPoint() const;
  engine::Vec2 HandPosition() const;
  // The hotspot at this point of the picture, or the hotspot count when there is none.
  int SpotAt(engine::Vec2 point) const;
  // The dialog that a pick of this hotspot plays; it counts as played from now on. The hand goes until the next scene.
  std::string PickSpot(int spot);

  void SetDpadLeft(bool held) { dpad_l_ = held ? -1.0f : 0.0f; }
  void SetDpadRight(bool held) { dpad_r_ = held ? 1.0f : 0.0f; }
  void SetDpadDown(bool held) { dpad_d_ = held ? -1.0f : 0.0f; }
  void SetDpadUp(bool held) { dpad_u_ = held ? 1.0f : 0.0f; }
  void SetStickX(float value) { ls_horizontal_ = value; }
  void SetStickY(float value) { ls_vertical_ = value; }

  const std::vector<std::string>& Played() const { return clicked_indices_; }
  bool IsHighlightShown() const;
  bool IsHandShown() const;

 private:
  void Highlight(int spot);
  void MoveHand();

  engine::Ref<engine::RawImage> layer_;
  engine::Ref<engine::Image> highlight_;
  engine::Ref<engine::Image> hand_;
  std::map<std::string, std::vector<engine::Rect>, std::less<>> click_response_areas_;
  std::map<std::string, std::vector<engine::Vec2>, std::less<>> click_show_positions_;
  std::map<std::string, std::vector<bool>, std::less<>> click_clickonce_;
  std::vector<std::string> clicked_indices_;
  std::optional<std::string> click_to_play_;
  std::string highlight_asset_;
  float dpad_l_ = 0, dpad_r_ = 0, dpad_d_ = 0, dpad_u_ = 0;
  float ls_horizontal_ = 0, ls_vertical_ = 0;
};
