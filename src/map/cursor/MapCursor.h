// The selection frame of pad play: the d-pad moves it from letter to letter, holding a direction repeats.
#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "map/cursor/CursorSearch.h"

class StateMenuLevel2;

class MapCursor {
 public:
  static constexpr float BUTTON_DELAY = 0.25f;
  static constexpr float BUTTON_REPEAT = 0.0625f;

  MapCursor(StateMenuLevel2& map, engine::Node& frame);

  void Press(Direction direction);
  void Release(Direction direction);
  // Everything held lets go: when the map's handler is covered, when it leaves.
  void ReleaseAll();
  // Entering and leaving the map: nothing held, both sticks at rest, the frame on a letter.
  void Reset();
  bool IsHeld(Direction direction) const { return held_[static_cast<int>(direction)]; }
  // A frame of a held direction: it repeats once the delay has passed.
  void Held(Direction direction, float delta);
  // The frame's glide to where it was sent.
  void Update(float delta);

  // The d-pad step; a failed move keeps the selection.
  void Move(Direction direction);
  // The sticks: the left moves a free frame that settles on the nearest letter, the right pans the map.
  enum LevelSelectionMode { DPad, LeftStick, RightStick };
  static constexpr float SELECTED_FRAME_SPEED = 2000;
  static constexpr float SCROLL_VIEW_SPEED = 2000;
  // Where the free frame may go, from the map's edges; the top gap is counted above the names' height.
  static constexpr float SELECTED_FRAME_LEFT_BORDER = 900;
  static constexpr float SELECTED_FRAME_RIGHT_BORDER = 1000;
  static constexpr float SELECTED_FRAME_TOP_BORDER = 100;
  static constexpr float SELECTED_FRAME_BOTTOM_BORDER = 400;
  // The part of the screen across that holds the free frame close up.
  static constexpr float FOLLOW_LEFT = 0.15f;
  static constexpr float FOLLOW_RIGHT = 0.85f;
  static constexpr float LOOK_FADE = 0.1f;
  void SetAxis(int axis, float value) { axes_[axis] = value; }
  void UpdateSticks(float delta);
  LevelSelectionMode GetMode() const { return level_selection_mode_; }
  // The left stick is carrying the free frame over the map.
  bool IsLeftStickMoving() const { return is_leftstick_moving_; }
  void SetMode(LevelSelectionMode mode) { level_selection_mode_ = mode; }

  void ShowFrame(bool shown);
  // Cancel after panning: the frame comes back on the nearest letter, or where it was when none is near.
  void ReturnFromPanning();
  void PlaceFrame(engine::Vec2 position, float duration);
  engine::Vec2 FramePosition() const;

 private:
  bool MayMove(Direction direction) const;
  bool MayUseSticks() const;
  void OnMoveSelectedFrame(float delta);
  void OnEndMovingSelectedFrame();
  void OnPanScrollView(float delta);
  // The frame's dashed look while it moves freely, its solid one on a letter.
  void FadeLooks(bool moving, float delay);
  std::vector<CursorColumn> Candidates() const;

  StateMenuLevel2& map_;
  engine::Ref<engine::Node> frame_;
  std::array<bool, 4> held_{};
  std::array<float, 4> time_{};
  engine::Vec2 from_{0, 0}, to_{0, 0};
  float move_time_ = 0, move_duration_ = 0;
  std::array<float, 4> axes_{};  // left x, left y, right x, right y
  bool left_resting_ = true;
  bool right_resting_ = true;
  LevelSelectionMode level_selection_mode_ = DPad;
  bool is_leftstick_moving_ = false;
};
