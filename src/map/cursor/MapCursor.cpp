#include "map/cursor/MapCursor.h"

#include <cmath>

#include "map/StateMenuLevel2.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "map/grid/MapGrid.h"
#include "map/mail/Mailbox.h"
#include "map/view/MapCamera.h"
#include "map/windows/RowWindows.h"
#include "save/SaveData.h"
#include "services/SoundManager.h"
#include "shell/Game.h"

using namespace engine;

MapCursor::MapCursor(StateMenuLevel2& map, Node& frame) : map_(map), frame_(&frame) {}

bool MapCursor::MayMove(Direction direction) const {
  const bool vertical = direction == Direction::DOWN || direction == Direction::UP;
  return !map_.IsFading() && !map_.Mail().IsOpen() && map_.Camera().ZoomLevel() < MapCamera::AREA_ZOOM_LEVEL_MAX &&
         !(vertical && map_.IsInEndingSwitchingMode());
}

void MapCursor::Press(Direction direction) {
  if (!MayMove(direction)) return;
  const int d = static_cast<int>(direction);
  held_[d] = true;
  time_[d] = BUTTON_DELAY;
  Move(direction);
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

void MapCursor::Update(float delta) {
  for (int d = 0; d < 4; ++d) {
    if (!held_[d]) continue;
    time_[d] -= delta;
    while (held_[d] && time_[d] < 0) {
      const auto direction = static_cast<Direction>(d);
      if (!MayMove(direction) || map_.Camera().IsZooming()) {
        held_[d] = false;
        break;
      }
      time_[d] += BUTTON_REPEAT;
      Move(direction);
    }
  }
  if (move_duration_ > 0) {
    move_time_ += delta;
    const float t = std::min(move_time_ / move_duration_, 1.0f);
    if (Node* frame = frame_.Get()) frame->SetAnchoredPosition(from_ + (to_ - from_) * std::sin(t * 1.5707964f));
    if (t >= 1) move_duration_ = 0;
  }
}

std::vector<CursorColumn> MapCursor::Candidates() const {
  const MapGrid& grid = map_.Grid();
  std::vector<CursorColumn> columns(grid.Columns().size());
  const std::vector<int> selectable = map_.SelectableColumns();
  for (size_t c = 0; c < columns.size(); ++c) {
    columns[c].selectable = std::ranges::find(selectable, static_cast<int>(c)) != selectable.end();
    for (const int index : grid.Columns()[c].blocks) {
      if (Save().GetLock(grid.GetBlock(index).level_id)) continue;
      columns[c].candidates.push_back({index, grid.WorldPosition(index)});
    }
  }
  return columns;
}

void MapCursor::Move(Direction direction) {
  if (map_.IsInEndingSwitchingMode()) {
    if (direction == Direction::LEFT || direction == Direction::RIGHT) {
      map_.OnEndingCursor(direction == Direction::LEFT ? -1 : 1);
    }
    return;
  }
  LevelBlockLogicV5* selected = map_.LastInteractedLevel();
  if (!selected) return;
  const std::vector<CursorColumn> columns = Candidates();
  const int column = map_.Grid().GetBlock(selected->GridIndex()).column;
  const std::optional<int> found =
      CursorSearch(columns).Step(column, selected->GridIndex(), selected->WorldPosition(), direction);
  LevelBlockLogicV5* target = found ? map_.AllLevels().at(static_cast<size_t>(*found)) : nullptr;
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
  from_ = frame->AnchoredPosition();
  to_ = position;
  move_time_ = 0;
  move_duration_ = duration;
}

Vec2 MapCursor::FramePosition() const { return frame_ ? frame_->AnchoredPosition() : Vec2(0); }
