// The sheet of a map that two letters let the player pull over the board.
#pragma once

#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

class MapOverlay {
 public:
  static constexpr float MAP_MASK_ALPHA = 0.6f;
  static constexpr float MAP_BG_ON_Y = -1096;
  static constexpr float MAP_BG_ON_Y_MAX = -1030;  // on the widest screens
  static constexpr float MAP_MASK_ANIMATION = 0.1f;
  static constexpr float MAP_BG_ANIMATION = 1;
  static constexpr float SETTLE_TIME = 1.2f;

  static bool IsMapAvailable(std::string_view level_id);

  explicit MapOverlay(engine::Node& mask);

  // Hides the mask, and loads the letter's map if it has one.
  void Enter(std::string_view level_id);
  // Opens a closed map and closes an open one; nothing while it moves.
  void Toggle();
  bool IsOpen() const { return is_map_opened_; }
  bool IsMoving() const { return is_opening_map_ || is_closing_map_; }

 private:
  engine::Ref<engine::Node> mask_;
  engine::Ref<engine::Image> img_mask_;
  engine::Ref<engine::Node> sheet_;
  engine::Ref<engine::Image> img_map_;
  bool is_opening_map_ = false;
  bool is_map_opened_ = false;
  bool is_closing_map_ = false;
  engine::Tracked lifetime_;
};
