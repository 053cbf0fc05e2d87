// The story's events: a list of the scenes seen so far, each of which can be watched again.
#pragma once

#include <string>
#include <vector>

#include "extras/ExtrasScreen.h"

class EventsItem;

class StateEvents : public ExtrasScreen {
 public:
  static constexpr int ID = STATE_EVENTS;
  static constexpr int EVENTS_PER_PAGE = 13;
  static constexpr float EVENTS_ITEM_WIDTH = 1152;
  static constexpr float EVENTS_ITEM_HEIGHT = 70;
  static constexpr float EVENTS_ITEM_SPACING_Y = 5;
  static constexpr int NONE = -1;
  // The one scene whose replay brings its own music.
  static constexpr char OWN_MUSIC_EVENT[] = "STORY07A_5";
  static constexpr char OWN_MUSIC[] = "broken_dreams_3";

  using ExtrasScreen::ExtrasScreen;
  ~StateEvents() override;

  void Init() override;
  void Release() override;
  void EnterState() override;
  float LeaveState() override;

  void MoveCursorUp() { MoveCursor(-1); }
  void MoveCursorDown() { MoveCursor(+1); }
  // For the rows.
  void SetSelectedItemIndex(int index);
  void SwitchToPhotos() { LeaveBy(to_photos_, STATE_ALBUM); }
  void ReturnToExtras() { LeaveBy(back_, STATE_EXTRAS); }

  void OnButtonConfirm();
  void OnButtonCancel() { ReturnToExtras(); }
  void OnButtonSwitch() { SwitchToPhotos(); }

  const std::vector<std::string>& Items() const { return sorted_events_items_; }
  int SelectedIndex() const { return selected_item_index_; }
  // The event on the first row. A list longer than the rows scrolls to keep the selection in sight.
  int FirstIndex() const { return first_item_index_; }
  bool IsFrameShown() const;

 private:
  void OnDirection(HeldStep step) override;
  bool IsAtEnd(PadDirection direction) const;
  void MoveCursor(int step);
  bool IsUnlocked(int index) const;
  void InitUIFitting();
  void RefreshItemButtons();
  void RefreshSelectedFrame();
  void Refresh();

  std::vector<std::string> sorted_events_items_;
  int first_item_index_ = 0;
  int selected_item_index_ = NONE;
  std::string mu_;

  std::vector<engine::Ref<EventsItem>> events_items_obj_;
  engine::Ref<engine::Node> events_anchor_;
  engine::Ref<engine::Node> events_selected_frame_;
  Bookmark to_photos_;
};
