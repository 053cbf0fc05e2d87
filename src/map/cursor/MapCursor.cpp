/*
 * Turns d-pad presses and stick axes into moves of one selection frame and of the map's camera. A
 * mode tells who drives: the d-pad steps from the last selected letter, the left stick carries the
 * frame freely until it settles, and the right stick pans with the frame hidden. A move to a
 * letter gathers the unlocked blocks afresh, lets CursorSearch choose one and hands it to the map.
 * The handlers share the held flags, the resting flags and the mode, so one input can hold back
 * another.
 */
#include "map/cursor/MapCursor.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "map/MapView.h"
#include "map/StateMenuLevel2.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "map/grid/LevelCharacterLogicV6.h"
#include "map/grid/MapGrid.h"
#include "map/mail/Mailbox.h"
#include "map/view/MapCamera.h"
#include "map/windows/RowWindows.h"
#include "save/SaveData.h"
#include "services/SoundManager.h"
#include "services/TweenManager.h"
#include "services/utility/Screen.h"
#include "shell/Game.h"

using namespace engine;

MapCursor::MapCursor(StateMenuLevel2& map, Node& frame) : map_(map), frame_(&frame) {}

// Up and down are refused while endings are being switched, because Move gives only left and right
// a meaning there.
bool MapCursor::MayMove(Direction direction) const {
  const bool vertical = direction == Direction::DOWN || direction == Direction::UP;
  return !map_.IsFading() && !map_.Mail().IsOpen() && map_.Camera().ZoomLevel() < MapCamera::AREA_ZOOM_LEVEL_MAX &&
         !(vertical && map_.IsInEndingSwitchingMode());
}

void MapCursor::Press(Direction direction) {
  if (!MayMove(direction)) return;
  const int d = static_cast<int>(direction);
  // The hold is recorded even while the right stick pans, so the direction can start to repeat
  // once that stick rests.
  held_[d] = true;
  time_[d] = BUTTON_DELAY;
  if (right_resting_) Move(direction);
}

bool MapCursor::MayUseSticks() const {
  return !map_.IsFading() && map_.Camera().ZoomLevel() < MapCamera::AREA_ZOOM_LEVEL_MAX &&
         !map_.IsInEndingSwitchingMode() && !map_.Mail().IsOpen();
}

void MapCursor::UpdateSticks(float delta) {
  // Rest means exactly zero, so the smallest drift counts as a push. The right stick goes first
  // because both left-stick handlers read right_resting_ as set for this frame.
  const bool right_resting = axes_[2] == 0 && axes_[3] == 0;
  if (!right_resting) {
    // The flag still holds the last call's state here, so the map is refreshed once as panning
    // begins and not on each frame of it.
    if (right_resting_) map_.Refresh();
    OnPanScrollView(delta);
  }
  right_resting_ = right_resting;
  const bool left_resting = axes_[0] == 0 && axes_[1] == 0;
  if (!left_resting) {
    OnMoveSelectedFrame(delta);
  } else if (!left_resting_) {
    // Reached only in the call where the stick comes to rest, so the frame settles once for each
    // push.
    OnEndMovingSelectedFrame();
  }
  left_resting_ = left_resting;
}

void MapCursor::OnPanScrollView(float delta) {
  if (!MayUseSticks()) return;
  level_selection_mode_ = RightStick;
  ShowFrame(false);
  MapCamera& camera = map_.Camera();
  Vec2 position = camera.AreaPosition();
  // Sideways panning works at zoom level 0 only; up and down also works at the other permitted
  // levels.
  if (camera.ZoomLevel() == 0) position.x -= axes_[2] * SCROLL_VIEW_SPEED * delta;
  position.y -= axes_[3] * SCROLL_VIEW_SPEED * delta;
  camera.SetAreaPosition(position);
}

void MapCursor::OnMoveSelectedFrame(float delta) {
  const bool any_held = std::ranges::any_of(held_, [](bool held) { return held; });
  if (!MayUseSticks() || any_held || !right_resting_) return;
  // An open letter is closed before the frame may leave it. While its windows are busy the push is
  // ignored and the mode stays as it was.
  if (map_.Windows().HoldsLetter()) {
    if (map_.Windows().IsBusy()) return;
    Sound().PlayBlockPutDown();
    map_.ShowLevelInformation(nullptr, true);
  }
  if (level_selection_mode_ == RightStick) ShowFrame(true);
  level_selection_mode_ = LeftStick;
  // Only the start of a push fades the looks; doing it on every frame would keep adding new
  // tweens.
  if (!is_leftstick_moving_) FadeLooks(true, 0);
  is_leftstick_moving_ = true;
  Node* frame = frame_.Get();
  if (!frame) return;
  // Ends a glide still under way, or Update would pull the frame back onto the glide's path.
  move_duration_ = 0;
  MapCamera& camera = map_.Camera();
  const Vec2 area = camera.AreaSize();
  // The free frame keeps off the empty margins round the map and from under the names.
  const float top = LevelCharacterLogicV6::MAGIC_NUMBER_FOR_NAMES_IN_TOP + SELECTED_FRAME_TOP_BORDER +
                    std::max(LevelCharacterLogicV6::DefaultHeaderHeight, 0.0f) - 4;
  // On an area 5000 wide, x stays between 900 and 4000.
  const float x = KeepWithin(frame->AnchoredPosition().x + axes_[0] * SELECTED_FRAME_SPEED * delta,
                             SELECTED_FRAME_LEFT_BORDER, area.x - SELECTED_FRAME_RIGHT_BORDER);
  // The frame's y is negative below the map's top. It is negated into a depth for the limits and
  // negated back when placed.
  const float depth =
      KeepWithin(-(frame->AnchoredPosition().y + axes_[1] * SELECTED_FRAME_SPEED * delta), top,
                 area.y - SELECTED_FRAME_BOTTOM_BORDER - LevelCharacterLogicV6::MAGIC_NUMBER_FOR_NAMES_IN_TOP);
  frame->SetAnchoredPosition({x, -depth});

  // The view follows: its middle part holds the frame across, and the frame keeps clear of the names and the buttons.
  const float s = camera.Scale();
  const Vec2 screen{Utility::GetRefScreenW(), Utility::GetRefScreenH()};
  const float view_height = camera.ViewSize().y;
  Vec2 position = camera.AreaPosition();
  if (camera.ZoomLevel() == 1) {
    // One level out there is no band to roam in: the view moves with the frame, which stays at one
    // height on the screen.
    position.y = depth * s + CENTRING_RAISE - screen.y / 2;
  } else if (camera.ZoomLevel() == 0) {
    const float on_screen_x = position.x + x * s;
    // On a screen 1000 wide the band runs from 150 to 850. A frame that would show at 900 moves
    // the area 50 to the left and shows at 850.
    if (on_screen_x > FOLLOW_RIGHT * screen.x) position.x = FOLLOW_RIGHT * screen.x - x * s;
    if (on_screen_x < FOLLOW_LEFT * screen.x) position.x = FOLLOW_LEFT * screen.x - x * s;
    const float on_screen_depth = depth * s - position.y;
    const float highest = s * top;
    const float lowest =
        view_height - (LevelCharacterLogicV6::MAGIC_NUMBER_FOR_NAMES_IN_TOP + SELECTED_FRAME_BOTTOM_BORDER) * s;
    // If the frame would show at 250 and the highest place is 300, position.y drops by 50, which
    // brings the shown depth back to 300.
    if (on_screen_depth < highest) position.y -= highest - on_screen_depth;
    if (on_screen_depth > lowest) position.y += on_screen_depth - lowest;
  }
  camera.SetAreaPosition(position);
}

void MapCursor::OnEndMovingSelectedFrame() {
  const bool any_held = std::ranges::any_of(held_, [](bool held) { return held; });
  if (!MayUseSticks() || any_held || !right_resting_ || level_selection_mode_ != LeftStick) return;
  is_leftstick_moving_ = false;
  const std::vector<CursorColumn> columns = Candidates();
  const std::optional<Found> found = CursorSearch(columns).Nearest(FramePosition());
  // With no letter within the bound, the frame stays where it is with its free look and the mode
  // stays LeftStick, so the next d-pad press searches from there.
  if (found) {
    LevelBlockLogicV5* block = map_.AllLevels().at(static_cast<size_t>(found->block));
    const float duration = CursorSearch::SettleTime(found->distance);
    if (map_.Camera().ZoomLevel() == 0) {
      map_.MoveTo(block, duration, true, true);
    } else {
      // At the first level out the view stays where the frame has brought it; only the frame goes on to the letter.
      PlaceFrame(block->Centre(), duration);
      // PlaceFrame moves the frame only, so the selection has to be recorded here for later d-pad
      // steps to start from this letter.
      map_.SetLastInteractedLevel(block);
    }
    // The delay equals the travel time, so the solid look returns as the frame arrives.
    FadeLooks(false, duration);
    level_selection_mode_ = DPad;
    map_.Refresh();
    Sound().PlayBlockPutDown();
  }
}

void MapCursor::FadeLooks(bool moving, float delay) {
  Node* frame = frame_.Get();
  if (!frame) return;
  Tweens().AddTweenAlpha(frame->Get<Image>(), moving ? 0 : 1, LOOK_FADE, delay);
  if (Image* free_look = frame->Find<Image>("SelectedFrame2"))
    Tweens().AddTweenAlpha(free_look, moving ? 1 : 0, LOOK_FADE, delay);
}

void MapCursor::Release(Direction direction) {
  const int d = static_cast<int>(direction);
  held_[d] = false;
  time_[d] = 0;
}

void MapCursor::ReleaseAll() {
  held_.fill(false);
  time_.fill(0);
}

void MapCursor::Reset() {
  ReleaseAll();
  axes_.fill(0);
  left_resting_ = right_resting_ = true;
  level_selection_mode_ = DPad;
  is_leftstick_moving_ = false;
  if (Node* frame = frame_.Get()) {
    if (Image* look = frame->Get<Image>()) look->SetAlpha(1);
    if (Image* free_look = frame->Find<Image>("SelectedFrame2")) free_look->SetAlpha(0);
  }
}

void MapCursor::ReturnFromPanning() {
  ShowFrame(true);
  // Panning leaves the frame's own position alone, so the search starts where the frame was
  // hidden. CursorSearch only refers to the list; the temporary lasts until the end of this
  // statement, and the result is a copy.
  const std::optional<Found> found = CursorSearch(Candidates()).Nearest(FramePosition());
  const float delay = CursorSearch::SettleTime(found ? found->distance : CursorSearch::NEAREST_BOUND);
  const bool as_zoom_zero = map_.Camera().ZoomLevel() == 0;
  if (found) {
    FadeLooks(false, delay);
    map_.MoveTo(map_.AllLevels().at(static_cast<size_t>(found->block)), delay, true, as_zoom_zero);
    level_selection_mode_ = DPad;
  } else {
    map_.Camera().MoveTo(FramePosition(), delay, as_zoom_zero);
    // The frame is on no letter now, and this mode makes the next d-pad press look from the
    // frame's position.
    level_selection_mode_ = LeftStick;
  }
  map_.Refresh();
  Sound().PlayBlockPutDown();
}

void MapCursor::Held(Direction direction, float delta) {
  const int d = static_cast<int>(direction);
  if (!held_[d]) return;
  time_[d] -= delta;
  // A long frame makes up for missed repeats: with time_ at 0.05 and a delta of 0.2 it falls to
  // -0.15, and three moves bring it to 0.0375.
  while (held_[d] && time_[d] < 0) {
    if (!MayMove(direction) || map_.Camera().IsZooming()) {
      // A refused repeat drops the hold, so the direction must be pressed again once moves are
      // allowed.
      held_[d] = false;
      break;
    }
    time_[d] += BUTTON_REPEAT;
    // A panning right stick holds the repeat back.
    if (!right_resting_) break;
    Move(direction);
  }
}

void MapCursor::Update(float delta) {
  if (move_duration_ > 0) {
    move_time_ += delta;
    const float t = std::min(move_time_ / move_duration_, 1.0f);
    // The quarter sine starts fast and slows towards the end: halfway through the time, about 71%
    // of the way is done.
    if (Node* frame = frame_.Get()) frame->SetAnchoredPosition(from_ + (to_ - from_) * std::sin(t * 1.5707964f));
    if (t >= 1) move_duration_ = 0;
  }
}

std::vector<CursorColumn> MapCursor::Candidates() const {
  const MapGrid& grid = map_.Grid();
  // Each grid column gets an entry, even when it is empty or not selectable, so that an index here
  // matches the column number passed to Step.
  std::vector<CursorColumn> columns(grid.Columns().size());
  const std::vector<int> selectable = map_.SelectableColumns();
  for (size_t c = 0; c < columns.size(); ++c) {
    columns[c].selectable = std::ranges::find(selectable, static_cast<int>(c)) != selectable.end();
    for (const int index : grid.Columns()[c].GetLevels()) {
      if (Save().GetLock(grid.GetBlock(index).level_id)) continue;
      columns[c].candidates.push_back({index, grid.WorldPosition(index)});
    }
  }
  return columns;
}

void MapCursor::Move(Direction direction) {
  if (map_.IsInEndingSwitchingMode()) {
    if (direction == Direction::LEFT || direction == Direction::RIGHT) {
      direction == Direction::LEFT ? map_.MoveCursorLeftInEndingSwitchingMode()
                                   : map_.MoveCursorRightInEndingSwitchingMode();
    }
    return;
  }
  if (level_selection_mode_ != DPad) {
    // Off a letter, the d-pad looks ahead of wherever the frame was left.
    if (level_selection_mode_ == RightStick) ShowFrame(true);
    if (const std::optional<int> found = CursorSearch(Candidates()).Towards(FramePosition(), direction)) {
      map_.MoveTo(map_.AllLevels().at(static_cast<size_t>(*found)), StateMenuLevel2::MOVE_TO_LEVEL_BLOCK, true, false);
    }
    // The mode returns to DPad even when nothing was found; the next press then steps from the
    // last selected letter.
    level_selection_mode_ = DPad;
    map_.Refresh();
    Sound().PlayBlockPutDown();
    return;
  }
  // Windows on their way in or out take nothing until they are done.
  if (map_.Windows().HoldsLetter() && map_.Windows().IsBusy()) return;
  LevelBlockLogicV5* selected = map_.LastInteractedLevel();
  if (!selected) return;
  const std::vector<CursorColumn> columns = Candidates();
  const int column = selected->GetCharacter();
  const std::optional<int> found =
      CursorSearch(columns).Step(column, selected->GridIndex(), selected->WorldPosition(), direction);
  LevelBlockLogicV5* target = found ? map_.AllLevels().at(static_cast<size_t>(*found)) : nullptr;
  // With nowhere to go, the map is sent to the selected letter again and an open window stays
  // open.
  if (!target) {
    map_.MoveTo(selected, StateMenuLevel2::MOVE_TO_LEVEL_BLOCK, true, false);
    return;
  }
  if (map_.Windows().HoldsLetter()) map_.ShowLevelInformation(nullptr, true);
  Sound().PlayBlockPutDown();
  map_.MoveTo(target, StateMenuLevel2::MOVE_TO_LEVEL_BLOCK, true, false);
}

void MapCursor::ShowFrame(bool shown) {
  if (Node* frame = frame_.Get()) frame->SetActive(shown);
}

void MapCursor::PlaceFrame(Vec2 position, float duration) {
  Node* frame = frame_.Get();
  if (!frame) return;
  if (duration <= 0) {
    move_duration_ = 0;
    frame->SetAnchoredPosition(position);
    return;
  }
  // Starting from the present position lets a new target take over in mid-glide without a jump.
  from_ = frame->AnchoredPosition();
  to_ = position;
  move_time_ = 0;
  move_duration_ = duration;
}

Vec2 MapCursor::FramePosition() const { return frame_ ? frame_->AnchoredPosition() : Vec2(0); }
