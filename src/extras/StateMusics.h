// The music player: an endless list of the tracks beside a record that turns while one of them plays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "extras/ExtrasScreen.h"
#include "extras/music/NowPlaying.h"

namespace engine {
class Image;
}  // namespace engine
class Jukebox;
class MusicsItem;
class RecordPlayer;
class TrackList;

class StateMusics : public ExtrasScreen, public NowPlaying {
 public:
  static constexpr int ID = STATE_MUSICS;

  explicit StateMusics(std::string canvas_name);
  ~StateMusics() override;

  void Init() override;
  void Release() override;
  void EnterState() override;
  float LeaveState() override;
  void Update() override;

  // To the nearest unlocked track that way; for a page, the nearest from the fourth on.
  void MoveCursorUp();
  void MoveCursorDown();
  void ShowPrevPage();
  void ShowNextPage();
  // The list moves by a row under the selection.
  void ClickToScrollUp() { Scroll(-1); }
  void ClickToScrollDown() { Scroll(+1); }
  // Empty when there are no tracks.
  std::string SelectedTrack() const;
  // Track ids in the order shown.
  const std::vector<std::string>& Tracks() const { return sorted_musics_items_; }

  // For the rows.
  void SetSelectedItemIndex(const std::string& id);
  void ClickToPurchaseOrPlay(const std::string& id);
  void OnMusicsInitializePotentialDrag(const engine::PointerEvent& event);
  void OnMusicsBeginDrag(const engine::PointerEvent&) { is_dragging_ = true; }
  void OnMusicsDrag(const engine::PointerEvent& event);
  void OnMusicsEndDrag(const engine::PointerEvent&) { is_dragging_ = false; }

  // Plays the selected track, or stops it.
  void PurchaseOrPlay();
  void SwitchRepeatMode();
  // Offers a track for reputation points.
  void Purchase(int price, const std::string& id);
  void ReturnToExtras() { LeaveBy(back_, STATE_EXTRAS); }

  void OnButtonConfirm();
  void OnButtonCancel() { ReturnToExtras(); }
  void OnButtonRepeatMode();

  const Jukebox& Player() const { return *jukebox_; }
  const TrackList& List() const { return *list_; }
  const RecordPlayer& Record() const { return *record_player_; }

 private:
  void OnDirection(HeldStep step) override;
  void Scroll(int rows);
  void RefreshRow(MusicsItem& row, int list_position, int track) const;
  void RefreshPurchasedIndices();
  void RefreshRepeatMode();
  void PurchaseConfirmed();
  bool IsTrackUnlocked(int track) const;
  int IndexOf(const std::string& id) const;

  std::vector<std::string> sorted_musics_items_;
  std::vector<int> sorted_unlocked_indices_;
  std::string selected_music_for_purchase_;
  bool is_dragging_ = false;

  std::unique_ptr<TrackList> list_;
  std::unique_ptr<Jukebox> jukebox_;
  std::unique_ptr<RecordPlayer> record_player_;
  engine::Ref<engine::Node> area_;
  engine::Ref<engine::Node> repeat_button_;
  engine::Ref<engine::Image> repeat_icon_;
};
