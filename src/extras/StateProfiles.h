// The profiles: a portrait for each person whose name is known, each opening that person's page.
#pragma once

#include <string>
#include <vector>

#include "extras/ExtrasScreen.h"

class ProfilesItem;

class StateProfiles : public ExtrasScreen {
 public:
  static constexpr int ID = STATE_PROFILES;
  static constexpr int PROFILES_ITEMS_PER_ROW = 7;
  static constexpr int ROWS = 2;
  static constexpr int NONE = -1;
  static constexpr char BUNDLE[] = "ui-profiles-list.bundle";

  using ExtrasScreen::ExtrasScreen;
  ~StateProfiles() override;

  void Init() override;
  void EnterState() override;
  void LeftState() override;

  void OnItemClick(ProfilesItem& item);
  void OnReturnToMenuLevel() { LeaveBy(back_, STATE_MENULEVEL); }
  void MoveCursorLeft(bool boop_on_failure) { MoveCursor(PadDirection::LEFT, boop_on_failure); }
  void MoveCursorRight(bool boop_on_failure) { MoveCursor(PadDirection::RIGHT, boop_on_failure); }
  void MoveCursorUp(bool boop_on_failure) { MoveCursor(PadDirection::UP, boop_on_failure); }
  void MoveCursorDown(bool boop_on_failure) { MoveCursor(PadDirection::DOWN, boop_on_failure); }

  void OnButtonConfirm();
  void OnButtonCancel() { OnReturnToMenuLevel(); }

  const std::vector<std::string>& NameCodes() const { return sorted_name_codes_; }
  int SelectedIndex() const { return options_selected_ ? options_last_selected_index_ : NONE; }
  const std::vector<engine::Ref<ProfilesItem>>& Items() const { return profiles_items_obj_; }
  // Where a move that way from `from` lands, or NONE.
  int NextAvailableIndex(int from, PadDirection direction) const {
    return NextAvailableIndex(from, direction, available_);
  }
  // The same on any grid, `available` telling which positions can be chosen.
  static int NextAvailableIndex(int from, PadDirection direction, const std::vector<bool>& available);
  // The persons of the grid in their order: those with a profile, the god last, never the spacer.
  static std::vector<std::string> GridNameCodes();

 private:
  void OnDirection(HeldStep step) override;
  void MoveCursor(PadDirection direction, bool boop_on_failure);
  void UpdateOptions(bool selected, int index);

  std::vector<std::string> sorted_name_codes_;
  std::vector<bool> available_;
  // Made once and kept for the run; a visit uses as many as there are persons.
  std::vector<engine::Ref<ProfilesItem>> profiles_items_obj_;
  engine::Ref<engine::Node> profiles_anchor_;
  bool options_selected_ = false;
  int options_last_selected_index_ = NONE;
};
