/*
 * Runs the side menu as a cycle of four states: ready, appearing, shown, disappearing, then ready
 * again. Timers move it on from each slide, and input counts only while it is shown. The pointer,
 * the held directions and the pad's buttons meet in the same few methods, which share one
 * remembered index and a flag telling whether it is armed. A confirmed entry acts only after the
 * menu has been released; a cancelled menu is released with no action.
 */
#include "dialog/SideMenuManager.h"

#include "dialog/SaveLoadListManager.h"
#include "dialog/SideMenuView.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "extras/StateExtras.h"
#include "input/HeldDirections.h"
#include "input/PadHandler.h"
#include "input/PointerMenu.h"
#include "map/StateMenuLevel2.h"
#include "save/SaveData.h"
#include "services/SoundManager.h"
#include "services/utility/Platform.h"
#include "shell/Game.h"
#include "shell/GameManager.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

// How long the menu takes to slide out once an entry has been chosen, and when the chosen one goes too.
constexpr double CHOSEN_LEAVES_AFTER = 0.5;
// Matches the view's Disappear: the background waits 0.5 s and then fades for 0.5 s, so it is gone
// at 1.0 s.
constexpr double CHOSEN_RELEASED_AFTER = 1.0;

bool OnTheMap() { return Ui().CurrentState() == UIManager::STATE_MENULEVEL; }

struct MenuEntry {
  // Null for an entry that is never greyed out.
  bool (*enabled)();
  // Runs after the menu has been released. The last entry, Back, does nothing here, since closing
  // the menu is its whole effect.
  void (*chosen)();
};

// In the order of SideMenuView::ENTRIES.
const MenuEntry MENU_ENTRIES[] = {
    {OnTheMap,
     [] {
       // Asked again, because the greying was settled when the menu opened and at least a second
       // has passed since.
       if (OnTheMap()) SaveLoadList().OpenSaveList(SaveThumbnailMode::Screenshot);
     }},
    {[] { return Game().CheckGame(); }, [] { SaveLoadList().OpenLoadList(); }},
    {[] { return Save().IsProfilesAvailable(); }, [] { Ui().ChangeState(UIManager::STATE_PROFILES); }},
    {nullptr, [] { Game().GotoOptions(); }},
    {nullptr, [] { Ui().ChangeState(UIManager::STATE_HELP); }},
    {[] { return Save().IsMusicsAvailable() || Save().IsAlbumAvailable() || Save().IsDocumentsAvailable(); },
     [] {
       // So that the extras return to where the menu was opened.
       Ui().GetState<StateExtras>().CameFromState = Ui().CurrentState();
       Ui().ChangeState(UIManager::STATE_EXTRAS);
     }},
    {nullptr,
     [] {
       // The map has its own way back to the title; elsewhere the pointer is null and the game's
       // general one is used.
       if (auto* map = Ui().GetIfCurrent<StateMenuLevel2>()) {
         map->ReturnToTitle();
       } else {
         Game().ReturnToTitleEx();
       }
     }},
    {nullptr, [] {}},
};

class ConsoleInputHandlerSideMenuManager : public PadHandler {
 public:
  // Presses can arrive during the slides too, as the handler is pushed when opening starts; the
  // manager's button methods drop those.
  ConsoleInputHandlerSideMenuManager(SideMenuManager& manager, HeldDirections& held)
      : PadHandler({.presses = {{ConsoleInputAbstractButton::ABR, [&manager] { manager.OnButtonConfirm(); }},
                                {ConsoleInputAbstractButton::ABD, [&manager] { manager.OnButtonCancel(); }},
                                {ConsoleInputAbstractButton::SBR, [&manager] { manager.OnButtonCancel(); }}},
                    .directions = &held}) {}
};

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares what the
// unique_ptr members own, and deleting needs the complete types.
SideMenuManager::SideMenuManager() = default;
SideMenuManager::~SideMenuManager() = default;

void SideMenuManager::Init() {
  view_ = std::make_unique<SideMenuView>(Scene::Current().Require("CanvasSideMenu"));
  held_ = std::make_unique<HeldDirections>(
      held_rules::Vertical(), [this](HeldStep step) { OnDirection(step); },
      [this](PadDirection) { return !IsShown(); });
  pointer_ = std::make_unique<PointerMenu>(
      PointerMenu::Entries{
          .count = [this] { return view_->Count(); },
          .contains = [this](int index, Vec2 point) { return view_->Contains(index, point); },
          .armed = [this] { return Armed(); },
          .arm = [this](int index, PointerMenu::ArmedBy) { UpdateOptions(true, index); },
          .disarm = [this](int index) { UpdateOptions(false, index); },
          .confirm = [this](int) { ConfirmSideMenu(); },
          .miss = [this] { CancelSideMenu(); },
      },
      PointerMenu::Style{.wait_for_move = false});
  // Made after held_, which it refers to. Being declared later in the class, it is also destroyed
  // first.
  handler_ = std::make_unique<ConsoleInputHandlerSideMenuManager>(*this, *held_);
  view_->ShowBack(Utility::UseGeneralPlatformControls());
  side_menu_state_ = STATE_READY;
  options_selected_ = false;
  options_last_selected_index_ = NONE;
  view_->InitUIFitting();
}

// Expects a closed menu: each call pushes the handler, and ReleaseSideMenu removes it once.
// ShowBack must come before Appear and the loop below, since it decides whether Count() is 7 or 8.
void SideMenuManager::OpenSideMenu() {
  if (Utility::IsPC()) view_->InitUIFitting();
  view_->ShowBack(Utility::UseGeneralPlatformControls());
  handler_->Push();
  options_selected_ = false;
  options_last_selected_index_ = NONE;
  side_menu_state_ = STATE_APPEARING;
  view_->Appear();
  for (int i = 0; i < view_->Count(); ++i) {
    // Entries without a test keep the alpha they have.
    if (MENU_ENTRIES[i].enabled) view_->SetEnabled(i, MENU_ENTRIES[i].enabled());
  }
  timer_.Start(SideMenuView::FADE_IN_DURATION, [this] { OnShown(); });
}

void SideMenuManager::OnPadLost() {
  if (IsOpen()) view_->ShowBack(Utility::UseGeneralPlatformControls());
}

void SideMenuManager::OnShown() {
  side_menu_state_ = STATE_SHOWN;
  pointer_->Open();
  // With touch no entry starts armed. Elsewhere the first one is armed without its click sound, as
  // the player has not moved yet.
  if (!Utility::IsMobile()) UpdateOptions(true, 0, true);
}

void SideMenuManager::Update() {
  if (!IsShown()) return held_->Clear();
  // A click handled here can end the shown state at once; the condition given to held_ in Init
  // then covers the update that follows.
  pointer_->Update();
  if (!Utility::IsMobile()) held_->Update(static_cast<float>(Time::Delta()));
}

void SideMenuManager::OnDirection(const HeldStep& step) {
  const bool down = step.direction == PadDirection::DOWN;
  // Unlike the others, the stick's push down sounds first and moves on from the last entry even with none armed.
  if (step.control == ConsoleInputAbstractButton::LSD && !step.is_repeat) {
    Sound().PlayBlockPutDown();
    return MoveCursor(1);
  }
  if (options_selected_) {
    MoveCursor(down ? 1 : -1);
  } else {
    // If the pointer has left entry 3, the first press arms 3 again instead of moving to 4. With
    // nothing remembered, NONE (-1) becomes 0.
    UpdateOptions(true, std::max(options_last_selected_index_, 0));
  }
}

void SideMenuManager::UpdateOptions(bool selected, int index, bool silence) {
  if (selected == options_selected_) {
    // The same entry armed again changes nothing, so its sound does not repeat.
    if (index == options_last_selected_index_) return;
    if (selected) {
      if (!silence) Sound().PlayButtonClick2();
      view_->ShowFrame(index);
    }
  } else {
    if (selected) {
      if (!silence) Sound().PlayButtonClick2();
      view_->ShowFrame(index);
    } else {
      view_->HideFrame();
    }
    options_selected_ = selected;
  }
  options_last_selected_index_ = index;
}

void SideMenuManager::MoveCursor(int by) {
  const int count = view_->Count();
  // The remainder keeps the sign in C++, hence the added count: with 8 entries, going up from 0
  // gives -1, then 7, then 7. From NONE, one step down gives 0. Greyed entries are not skipped.
  UpdateOptions(true, ((options_last_selected_index_ + by) % count + count) % count);
}

void SideMenuManager::OnButtonConfirm() {
  // Looks at the remembered index, not at the armed flag, so an entry that the pointer has left
  // can still be confirmed. NONE must not get through, as the view would use it as an index.
  if (IsShown() && options_last_selected_index_ >= 0) ConfirmSideMenu();
}

void SideMenuManager::OnButtonCancel() {
  if (IsShown()) CancelSideMenu();
}

void SideMenuManager::ConfirmSideMenu() {
  const int index = options_last_selected_index_;
  // A greyed entry is refused and the menu stays open.
  if (!view_->IsEnabled(index)) return Sound().PlayBoop();
  Sound().PlayButtonClick1();
  view_->Disappear(index);
  held_->Clear();
  side_menu_state_ = STATE_DISAPPEARING;
  // Both counted from the confirm, so that the menu goes on the frame its second is up.
  put_away_timer_.Start(CHOSEN_LEAVES_AFTER, [this, index] { view_->PutAway(index); });
  timer_.Start(CHOSEN_RELEASED_AFTER, [this, index] { FinishSideMenu(index); });
}

void SideMenuManager::CancelSideMenu() {
  view_->Close();
  side_menu_state_ = STATE_DISAPPEARING;
  timer_.Start(SideMenuView::FADE_OUT_DURATION, [this] { ReleaseSideMenu(); });
}

void SideMenuManager::FinishSideMenu(int index) {
  // Releasing resets the remembered index, which is why the index comes as a parameter. It goes
  // first so that the action starts with this menu's handler removed and IsOpen() false.
  ReleaseSideMenu();
  MENU_ENTRIES[index].chosen();
}

void SideMenuManager::ReleaseSideMenu() {
  handler_->Remove();
  view_->Release();
  side_menu_state_ = STATE_READY;
  options_selected_ = false;
  options_last_selected_index_ = NONE;
}
