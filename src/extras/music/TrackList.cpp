#include "extras/music/TrackList.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "extras/music/MusicsItem.h"

using namespace engine;

TrackList::TrackList(Node& area, Node& anchor, std::vector<Ref<Node>> frames, RowRefresh refresh,
                     IsUnlocked is_unlocked)
    : area_(&area),
      anchor_(&anchor),
      frames_(std::move(frames)),
      refresh_(std::move(refresh)),
      is_unlocked_(std::move(is_unlocked)) {}

TrackList::~TrackList() = default;

void TrackList::MakeRows(const Node& row_template) {
  for (int p = 0; p < MUSICS_TOTAL_ITEM; ++p) {
    musics_items_obj_.emplace_back(&anchor_->Instantiate(row_template).Require<MusicsItem>());
  }
  sibling_index_of_first_visual_item_ = 0;
}

void TrackList::DestroyRows() {
  for (auto& row : musics_items_obj_) {
    if (row) row->GetNode().Destroy();
  }
  musics_items_obj_.clear();
}

void TrackList::Reset(int track_count, int centre) {
  track_count_ = track_count;
  musics_data_index_of_center_visual_item_ = track_count > 0 ? Wrap(centre) : 0;
  selected_visual_index_ = target_visual_index_ = MUSICS_CENTER_VISUAL_INDEX;
  SetSelectedFramePosition(FrameY(selected_visual_index_));
  selected_frame_animation_delta_ = musics_anchor_animation_delta_ = 0;
  musics_items_rearranged_count_ = 0;
  SetAnchorY(0);
  RefreshAll();
}

void TrackList::RefreshAll() {
  for (int v = 0; v < MUSICS_TOTAL_ITEM; ++v) RefreshItemButton(v);
}

int TrackList::Wrap(int track) const {
  while (track < 0) track += track_count_;
  return track % track_count_;
}

int TrackList::TrackAt(int visual_row) const {
  if (track_count_ == 0) return -1;
  return Wrap(musics_data_index_of_center_visual_item_ + visual_row - MUSICS_CENTER_VISUAL_INDEX);
}

MusicsItem& TrackList::RowAt(int visual_row) const {
  return *musics_items_obj_[(sibling_index_of_first_visual_item_ + visual_row) % MUSICS_TOTAL_ITEM];
}

bool TrackList::MoveCursor(int direction) {
  if (IsMoving()) return false;
  Search(direction, 1);
  return IsMoving();
}

bool TrackList::MovePage(int direction) {
  // A page replaces whatever move is pending, reckoned from the rows as they stand.
  selected_frame_animation_delta_ = musics_anchor_animation_delta_ = 0;
  target_visual_index_ = selected_visual_index_;
  Search(direction, PAGE_STEP);
  return IsMoving();
}

void TrackList::Search(int direction, int first_step) {
  if (track_count_ == 0) return;
  const int from = SelectedTrack();
  int k = first_step;
  // Once round the list at most; the selected track itself ends the search without a move.
  for (; k <= track_count_ + first_step; ++k) {
    const int track = Wrap(from + direction * k);
    if (track == from) return;
    if (is_unlocked_(track)) break;
  }
  if (k > track_count_ + first_step) return;
  const int s = selected_visual_index_;
  const int room = direction < 0 ? s - MUSICS_MIN_VISUAL_INDEX : MUSICS_MAX_VISUAL_INDEX - s;
  const int c = std::max(0, std::min(k, room));
  target_visual_index_ = s + direction * c;
  selected_frame_animation_delta_ = -direction * MUSICS_ITEM_INTERVAL * static_cast<float>(c);
  musics_anchor_animation_delta_ = direction * MUSICS_ITEM_INTERVAL * static_cast<float>(k - c);
  musics_items_rearranged_count_ = 0;
}

void TrackList::Scroll(int rows) {
  musics_items_rearranged_count_ = 0;
  musics_anchor_animation_delta_ = MUSICS_ITEM_INTERVAL * static_cast<float>(rows);
}

bool TrackList::SelectRow(int track, int first_row, int last_row, const std::function<bool(int track)>& accept) {
  if (track < 0) return false;
  for (int v = first_row; v <= last_row; ++v) {
    if (TrackAt(v) != track || !accept(track)) continue;
    selected_visual_index_ = target_visual_index_ = v;
    SetSelectedFramePosition(FrameY(v));
    return true;
  }
  return false;
}

void TrackList::SettleFrame() {
  if (selected_frame_animation_delta_ == 0) return;
  SetSelectedFramePosition(FrameY(target_visual_index_));
  selected_visual_index_ = target_visual_index_;
  selected_frame_animation_delta_ = 0;
}

void TrackList::BeginDrag(Vec2 world_point) {
  const float y = LocalY(world_point);
  if (std::isnan(y)) return;
  dragging_area_initial_y_ = 0;
  dragging_start_y_ = dragging_last_y_ = y - anchor_->AnchoredPosition().y;
  musics_items_rearranged_count_ = 0;
}

void TrackList::Drag(Vec2 world_point) {
  const float y = LocalY(world_point);
  if (std::isnan(y) || track_count_ == 0) return;
  const float before = dragging_last_y_ - dragging_start_y_;
  const float now = y - dragging_start_y_;
  int rows = static_cast<int>(std::trunc(now / MUSICS_ITEM_INTERVAL)) -
             static_cast<int>(std::trunc(before / MUSICS_ITEM_INTERVAL));
  const float rest = (now - before) - MUSICS_ITEM_INTERVAL * static_cast<float>(rows);
  if (now - before > 0) {
    if (rest > MUSICS_ANCHOR_UPPER_BOUND) ++rows;
    for (int i = 0; i < rows; ++i) {
      MoveTopItemToBottom();
      ++musics_items_rearranged_count_;
    }
  } else {
    if (rest < MUSICS_ANCHOR_LOWER_BOUND) --rows;
    for (int i = 0; i < -rows; ++i) {
      MoveBottomItemToTop();
      --musics_items_rearranged_count_;
    }
  }
  SetAnchorY(dragging_area_initial_y_ + (y - dragging_start_y_) -
             MUSICS_ITEM_INTERVAL * static_cast<float>(musics_items_rearranged_count_));
  dragging_last_y_ = y;
}

void TrackList::ApplyPendingMoves() {
  SettleFrame();
  if (musics_anchor_animation_delta_ == 0) return;
  if (track_count_ > 0) {
    const int rows = static_cast<int>(std::lround(musics_anchor_animation_delta_ / MUSICS_ITEM_INTERVAL));
    for (; musics_items_rearranged_count_ < rows; ++musics_items_rearranged_count_) MoveTopItemToBottom();
    for (; musics_items_rearranged_count_ > rows; --musics_items_rearranged_count_) MoveBottomItemToTop();
  }
  SetAnchorY(0);
  musics_anchor_animation_delta_ = 0;
}

void TrackList::MoveTopItemToBottom() {
  RowAt(0).GetNode().MoveToFront();
  sibling_index_of_first_visual_item_ = (sibling_index_of_first_visual_item_ + 1) % MUSICS_TOTAL_ITEM;
  musics_data_index_of_center_visual_item_ = (musics_data_index_of_center_visual_item_ + 1) % track_count_;
  RefreshItemButton(MUSICS_TOTAL_ITEM - 1);
}

void TrackList::MoveBottomItemToTop() {
  const int last = (sibling_index_of_first_visual_item_ + MUSICS_TOTAL_ITEM - 1) % MUSICS_TOTAL_ITEM;
  musics_items_obj_[last]->GetNode().MoveToBack();
  sibling_index_of_first_visual_item_ = last;
  musics_data_index_of_center_visual_item_ =
      (musics_data_index_of_center_visual_item_ + track_count_ - 1) % track_count_;
  RefreshItemButton(0);
}

void TrackList::RefreshItemButton(int visual_row) {
  if (musics_items_obj_.empty()) return;
  MusicsItem& row = RowAt(visual_row);
  const int track = TrackAt(visual_row);
  // Without tracks the rows stay empty rather than show a track that is not there.
  row.GetNode().SetActive(track >= 0);
  if (track >= 0) refresh_(row, (sibling_index_of_first_visual_item_ + visual_row) % MUSICS_TOTAL_ITEM, track);
}

float TrackList::FrameY(int visual_row) const {
  return (MUSICS_CENTER_VISUAL_INDEX - visual_row + 0.5f) * MUSICS_ITEM_INTERVAL + MUSICS_SELECTED_FRAME_DELTA_Y;
}

void TrackList::SetSelectedFramePosition(float y) {
  for (auto& frame : frames_) frame->SetAnchoredPosition({frame->AnchoredPosition().x, y});
}

float TrackList::LocalY(Vec2 world_point) const { return area_->WorldToLocal(world_point).y; }

void TrackList::SetAnchorY(float y) { anchor_->SetAnchoredPosition({anchor_->AnchoredPosition().x, y}); }
