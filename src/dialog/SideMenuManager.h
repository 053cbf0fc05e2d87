// The map's menu: a column of entries that slides in from the right edge.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Timer.h"

class HeldDirections;
class PadHandler;
class PointerMenu;
class SideMenuView;
struct HeldStep;

class SideMenuManager : public engine::Tracked {
 public:
  enum State { STATE_READY, STATE_APPEARING, STATE_SHOWN, STATE_DISAPPEARING };
  static constexpr int NONE = -1;

  SideMenuManager();
  ~SideMenuManager();

  void Init();
  void Update();

  void OpenSideMenu();
  // The pad has gone under pad controls: an open menu shows its back button.
  void OnPadLost();
  // From the start of its slide in to the end of its slide out.
  bool IsOpen() const { return side_menu_state_ != STATE_READY; }
  bool IsShown() const { return side_menu_state_ == STATE_SHOWN; }
  // Whether the menu takes a click on the screen below.
  bool OnClick() const { return IsOpen(); }
  // The entry's index from the top, or NONE.
  int Armed() const { return options_selected_ ? options_last_selected_index_ : NONE; }

  void OnButtonConfirm();
  void OnButtonCancel();

 private:
  void OnShown();
  void OnDirection(const HeldStep& step);
  void UpdateOptions(bool selected, int index, bool silence = false);
  void MoveCursor(int by);
  void ConfirmSideMenu();
  void CancelSideMenu();
  void FinishSideMenu(int index);
  void ReleaseSideMenu();

  std::unique_ptr<SideMenuView> view_;
  std::unique_ptr<HeldDirections> held_;
  std::unique_ptr<PointerMenu> pointer_;
  std::unique_ptr<PadHandler> handler_;
  engine::Timer timer_;
  engine::Timer put_away_timer_;
  State side_menu_state_ = STATE_READY;
  bool options_selected_ = false;
  int options_last_selected_index_ = NONE;
};
