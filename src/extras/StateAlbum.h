// The album: pages of nine thumbnails, a viewer for the pictures behind each, and the three videos.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "extras/ExtrasScreen.h"
#include "extras/common/PageIndicators.h"
#include "extras/common/Pager.h"

namespace engine {
class Image;
class RawImage;
}  // namespace engine
class AlbumItem;
struct AlbumData;

// The state is one of three: browsing, a fade of the viewer, or a picture fully shown. The two
// flags is_image_shown_ and is_in_transition_ tell them apart, and input is let through
// accordingly.
class StateAlbum : public ExtrasScreen {
 public:
  static constexpr int ID = STATE_ALBUM;
  static constexpr int ALBUM_ROWS_PER_PAGE = 3;
  static constexpr int ALBUM_ITEMS_PER_ROW = 3;
  // Sets the number of cells made, the length of a page in pager_ and the jump of the selection
  // when a page turns.
  static constexpr int ALBUM_ITEMS_PER_PAGE = ALBUM_ROWS_PER_PAGE * ALBUM_ITEMS_PER_ROW;
  static constexpr float ALBUM_IMAGE_FADING_DURATION = 0.5f;
  // Stands for no selected entry and for no open picture. Being below 0 it must be tested before
  // it is used as an index.
  static constexpr int NONE = -1;

  // The movie that an entry plays instead of showing pictures, or null.
  static const char* VideoOf(std::string_view id);

  using ExtrasScreen::ExtrasScreen;
  ~StateAlbum() override;

  void Init() override;
  void Release() override;
  void EnterState() override;
  void OnPadLost() override;
  float LeaveState() override;
  void LeftState() override;
  void Update() override;

  void MoveCursorUp();
  void MoveCursorDown();
  void MoveCursorLeft();
  void MoveCursorRight();
  void ShowPrevPage();
  void ShowNextPage();
  void PageUp() { PageButton(-1); }
  void PageDown() { PageButton(+1); }

  void ShowFirstImage(const std::string& id);
  void ShowNextImage();
  // Empty closes the viewer.
  void ShowImage(const std::string& picture);

  // For the cells.
  void SetSelectedItemIndex(int index);
  // Does nothing unless `index` is still the selected one.
  void SetUnselectedItemIndex(int index);

  void SwitchToEvents();
  void ReturnToExtras();
  void OnButtonConfirm();
  void OnButtonCancel();
  void OnButtonSwitch() { SwitchToEvents(); }
  void OnButtonTriggerL1() { Trigger(-1); }
  void OnButtonTriggerR1() { Trigger(+1); }

  const std::vector<std::string>& Items() const { return sorted_album_items_; }
  const Pager& Pages() const { return pager_; }
  int SelectedIndex() const { return selected_item_index_; }
  bool IsImageShown() const { return is_image_shown_; }
  bool IsInTransition() const { return is_in_transition_; }
  // The cells of the shown page, in order.
  const std::vector<engine::Ref<AlbumItem>>& Cells() const { return album_items_obj_; }

 private:
  // Broader than the base's rule: the cursor must not wander over the cells behind an open or
  // fading picture.
  bool RefusesDirections() const override { return IsFading() || is_image_shown_ || is_in_transition_; }
  void OnDirection(HeldStep step) override;
  // The exact opposite of RefusesDirections; a new condition belongs in both.
  bool IsBrowsing() const { return !IsFading() && !is_image_shown_ && !is_in_transition_; }
  void InitUIFitting();
  void RefreshPageIndicators();
  void RefreshItemButtons();
  void FillCells();
  void Refresh();
  void Select(int index, int page_step);
  // The silent turn used by the wheel. PageButton adds the page sound whether or not the page can
  // turn, and Trigger sounds a refusal instead.
  void TurnPage(int pages);
  void PageButton(int pages);
  void Trigger(int pages);
  void EndTransition();
  void CloseViewer();

  std::vector<std::string> sorted_album_items_;
  Pager pager_{ALBUM_ITEMS_PER_PAGE};
  // Position in the whole sorted list; on a full second page it runs from 9 to 17.
  int selected_item_index_ = NONE;
  const AlbumData* the_item_shown_ = nullptr;
  // Position in the Images of the_item_shown_, locked ones counted, so that the search for the
  // next picture goes on from here.
  int item_image_index_ = NONE;
  // Where the viewer is heading: true from the start of the fade in, false from the start of the
  // fade out.
  bool is_image_shown_ = false;
  bool is_in_transition_ = false;
  double transition_start_time_ = 0;
  // The music that was playing when a video was started, empty otherwise.
  std::string mu_;

  PageIndicators page_indicators_;
  std::vector<engine::Ref<AlbumItem>> album_items_obj_;
  engine::Ref<engine::Node> album_anchor_;
  engine::Ref<engine::RawImage> img_contents_area_;
  engine::Ref<engine::Image> img_contents_area_bg_;
  Bookmark to_events_;
};
