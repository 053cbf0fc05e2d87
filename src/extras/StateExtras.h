// The hub of the extras: four entries side by side, of which those with nothing in them yet are grey.
#pragma once

#include <array>
#include <optional>

#include "extras/ExtrasScreen.h"
#include "input/PointerMenu.h"

class StateExtras : public ExtrasScreen {
 public:
  static constexpr int ID = STATE_EXTRAS;
  static constexpr int NONE = PointerMenu::NONE;
  using ExtrasScreen::ExtrasScreen;

  void Init() override;
  void EnterState() override;
  void OnPadLost() override;
  void Update() override;

  void OnButtonLeft() { MoveSelection(-1); }
  void OnButtonRight() { MoveSelection(+1); }
  void OnButtonConfirm();
  void ReturnToPreviousState() { LeaveBy(back_, CameFromState); }

  void GotoMusics() { GoTo(STATE_MUSICS); }
  void GotoAlbum() { GoTo(STATE_ALBUM); }
  void GotoDocuments();
  void GotoAchievements() { GoTo(STATE_ACHIEVEMENTS); }
  void GotoProfiles() { GoTo(STATE_PROFILE_CONTENTS); }

  void ResetImageScales();
  int SelectedIndex() const { return options_selected_ ? options_last_selected_index_ : NONE; }

  // Whoever opens the hub sets where Back leads, and may name an entry to be selected this once.
  int CameFromState = STATE_START;
  int PreSelectedIndex = NONE;

 private:
  static constexpr int ENTRY_COUNT = 4;

  struct Entry {
    engine::Ref<engine::Node> button;
    engine::Ref<engine::Node> picture;
    bool available = false;
  };

  void GoTo(int state);
  void RefreshEntry(int index);
  void SetButtonsEnable(bool on);
  void UpdateOptions(bool selected, int index);
  void MoveSelection(int step);
  bool Contains(int index, engine::Vec2 point) const;

  std::array<Entry, ENTRY_COUNT> entries_;
  std::optional<PointerMenu> menu_;
  bool options_selected_ = false;
  int options_last_selected_index_ = NONE;
};
