// The music player's endless list: sixteen rows that wrap round the tracks, and a frame that marks one of them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}  // namespace engine
class MusicsItem;

// Visual row v shows the track centre + v - 7, wrapped; with fewer tracks than rows a track shows on several rows.
class TrackList {
 public:
  static constexpr int MUSICS_TOTAL_ITEM = 16;
  static constexpr int MUSICS_CENTER_VISUAL_INDEX = 7;
  static constexpr int MUSICS_MIN_VISUAL_INDEX = 6;
  static constexpr int MUSICS_MAX_VISUAL_INDEX = 9;
  static constexpr float MUSICS_ITEM_INTERVAL = 140;
  static constexpr float MUSICS_ANCHOR_UPPER_BOUND = 69;
  static constexpr float MUSICS_ANCHOR_LOWER_BOUND = -71;
  static constexpr float MUSICS_SELECTED_FRAME_DELTA_Y = 1;
  // A page starts its search this many tracks away.
  static constexpr int PAGE_STEP = 4;

  using RowRefresh = std::function<void(MusicsItem& row, int list_position, int track)>;
  using IsUnlocked = std::function<bool(int track)>;

  TrackList(engine::Node& area, engine::Node& anchor, std::vector<engine::Ref<engine::Node>> frames, RowRefresh refresh,
            IsUnlocked is_unlocked);
  ~TrackList();

  // Makes the rows once.
  void MakeRows(const engine::Node& row_template);
  void DestroyRows();
  // A fresh start with this many tracks, `centre` at the middle row and the frame on it.
  void Reset(int track_count, int centre);
  void RefreshAll();

  int TrackCount() const { return track_count_; }
  // The track that a row shows, or -1 when there are none.
  int TrackAt(int visual_row) const;
  int SelectedTrack() const { return TrackAt(selected_visual_index_); }
  int SelectedRow() const { return selected_visual_index_; }
  int FirstPosition() const { return sibling_index_of_first_visual_item_; }
  bool IsMoving() const { return selected_frame_animation_delta_ != 0 || musics_anchor_animation_delta_ != 0; }
  bool IsListMoving() const { return musics_anchor_animation_delta_ != 0; }
  MusicsItem& RowAt(int visual_row) const;

  // Each answers whether a move was started.
  bool MoveCursor(int direction);
  bool MovePage(int direction);
  // One row, under a frame that stays where it is.
  void Scroll(int rows);
  // Selects the first row in [first_row, last_row] that shows the track and passes `accept`.
  bool SelectRow(int track, int first_row, int last_row, const std::function<bool(int track)>& accept);
  // Finishes the frame's move at once.
  void SettleFrame();

  // Local y of the pointer in the list area, or false when it is not over the area's plane.
  void BeginDrag(engine::Vec2 world_point);
  void Drag(engine::Vec2 world_point);

  // Moves that were asked for in this frame take effect here.
  void ApplyPendingMoves();

 private:
  int Wrap(int track) const;
  void Search(int direction, int first_step);
  void MoveTopItemToBottom();
  void MoveBottomItemToTop();
  void RefreshItemButton(int visual_row);
  void SetSelectedFramePosition(float y);
  float FrameY(int visual_row) const;
  float LocalY(engine::Vec2 world_point) const;
  void SetAnchorY(float y);

  engine::Ref<engine::Node> area_;
  engine::Ref<engine::Node> anchor_;
  std::vector<engine::Ref<engine::Node>> frames_;
  RowRefresh refresh_;
  IsUnlocked is_unlocked_;
  std::vector<engine::Ref<MusicsItem>> musics_items_obj_;

  int track_count_ = 0;
  int sibling_index_of_first_visual_item_ = 0;
  int musics_data_index_of_center_visual_item_ = 0;
  int selected_visual_index_ = MUSICS_CENTER_VISUAL_INDEX;
  int target_visual_index_ = MUSICS_CENTER_VISUAL_INDEX;
  float selected_frame_animation_delta_ = 0;
  float musics_anchor_animation_delta_ = 0;
  int musics_items_rearranged_count_ = 0;
  float dragging_area_initial_y_ = 0;
  float dragging_start_y_ = 0;
  float dragging_last_y_ = 0;
};
