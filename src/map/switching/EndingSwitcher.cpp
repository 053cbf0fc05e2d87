#include "map/switching/EndingSwitcher.h"

#include "data/DataManager.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "map/StateMenuLevel2.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "map/mail/Mailbox.h"
#include "map/view/MapCamera.h"
#include "map/windows/RowWindows.h"
#include "save/SaveData.h"
#include "save/SaveHooks.h"
#include "services/SoundManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Story.h"
#include "shell/Game.h"

using namespace engine;

EndingSwitcher::EndingSwitcher(StateMenuLevel2& map, Node& mask, Node& window_parent)
    : map_(map),
      mask_(&mask),
      window_(std::make_unique<LevelInformationV5>(window_parent, "LevelInformationSwitching")) {
  if (Button* button = window_->WindowButton()) button->clicked.Connect(*window_, [this] { OnWindowClicked(); });
  SaveHooks::Current().temporary_ending = [this](std::string_view level_id, int side) {
    return slots_.Temporary(level_id, side);
  };
}

EndingSwitcher::~EndingSwitcher() { SaveHooks::Current().temporary_ending = {}; }

bool EndingSwitcher::IsRunning() const { return slots_.IsRunning() || (mask_ && mask_->IsActive()); }

std::string EndingSwitcher::LevelId() const { return slots_.LevelId(); }

bool EndingSwitcher::IsSelectable(const std::string& ending_id) const {
  return slots_.IsSelectable(ending_id, Save().GetHistories(slots_.LevelId()));
}

void EndingSwitcher::OnEnterEndingSwitchingMode() {
  LevelBlockLogicV5* block = map_.LastInteractedLevel();
  if (map_.IsFading() || map_.Camera().IsZoomedOut() || !block || !map_.Windows().HoldsLetter() || IsRunning() ||
      IsBusy()) {
    return;
  }
  if (!Utility::IsAllEndingsFeatureGloballyEnabled()) return;
  map_.Mail().Close();
  if (const int window = map_.Windows().WindowOf(block);
      window > 0 && map_.Windows().Window(window).EndingIdSelectableCount() <= 1) {
    return;
  }
  first_ = block;
  map_.MoveTo(block, 0.1f, true, true);
  mask_->SetActive(true);
  if (const int window = map_.Windows().WindowOf(block); window > 0) {
    map_.Windows().Window(window).UpdateEnterButtons(true);
  }
  slots_.Begin(block->level_id_, block->side_, block->rowcount_);
  ShowRow(*block);
  Sound().PlayButtonClick2();
  map_.Refresh();
}

bool EndingSwitcher::IsBusy() const { return pending_.IsActive() || window_->IsBusy(); }

void EndingSwitcher::ShowRow(LevelBlockLogicV5& block) {
  // The side starts from what it has now: its kept choice, or the saved one.
  const std::string current = Save().GetSelectedEndingId(block.level_id_, block.side_, true);
  window_->ShowLevelInformation(&block, true);
  slots_.Choose(current);
  window_->CorrectWidthAndStartAnimation();
  hovered_ = -1;
  // A pointer resting on a slot as the window comes up takes it.
  pending_.Start(NEXT_ROW_DELAY, [this] { ChooseUnderPointer(false); });
}

bool EndingSwitcher::ChooseUnderPointer(bool or_first) {
  if (!slots_.IsRunning()) return false;
  // A finger that touches the window stands in for the mouse. The pointer works under any controls, since a computer
  // keeps its mouse with a pad plugged in.
  const bool pointing = Input::MousePresent() || !Input::Touches().empty();
  int slot = pointing ? window_->SlotAt(Input::MousePosition()) : -1;
  if (slot < 0 && or_first) slot = 0;
  if (slot < 0 || slot >= static_cast<int>(window_->EndingIds().size()) ||
      !window_->IsSelectable(static_cast<size_t>(slot)) || slot == window_->Chosen()) {
    return false;
  }
  Choose(window_->EndingIds()[static_cast<size_t>(slot)]);
  return true;
}

void EndingSwitcher::Choose(const std::string& ending_id) {
  slots_.Choose(ending_id);
  // Only the ring moves; the slots keep marking the saved choice until the side is confirmed.
  window_->UpdateSelectedFrame();
  map_.RefreshColumns();
}

void EndingSwitcher::Update() {
  if (!slots_.IsRunning() || !Input::MousePresent()) {
    inside_ = false;
    return;
  }
  // The pointer coming onto the window takes the slot under it, or the first when it is over none; moving from slot
  // to slot takes each. While the window opens or folds, where the pointer is is kept but nothing is taken.
  const Button* body = window_->WindowButton();
  const bool inside =
      body && body->GetNode().IsActiveInScene() && body->GetNode().WorldRect().Contains(Input::MousePosition());
  const bool entered = inside && !inside_;
  inside_ = inside;
  const int slot = window_->SlotAt(Input::MousePosition());
  const bool moved = slot != hovered_;
  hovered_ = slot;
  if (IsBusy()) return;
  if ((entered || (moved && slot >= 0)) && ChooseUnderPointer(entered)) Sound().PlayBlockPutDown();
}
void EndingSwitcher::OnWindowClicked() {
  if (!slots_.IsRunning() || IsBusy()) return;
  ChooseUnderPointer(true);
  OnOkEndingSwitchingMode();
}

void EndingSwitcher::OnPrevEnding() { StepEnding(-1); }

void EndingSwitcher::OnNextEnding() { StepEnding(1); }

void EndingSwitcher::StepEnding(int step) {
  if (!slots_.IsRunning() || IsBusy()) return;
  Sound().PlayBlockPutDown();
  // Only while there is something to step between: a later side, or a first with two endings to choose from.
  if (slots_.TempCurrentStage() <= 0 && window_->EndingIdSelectableCount() < 2) return;
  const auto& ids = window_->EndingIds();
  const int count = static_cast<int>(ids.size());
  if (count == 0) return;
  // From the current choice, or the first slot when that is none of this side's endings, to the nearest one that may
  // be chosen; round to where it started, nothing changes.
  const int start = std::max(window_->Chosen(), 0);
  int index = start;
  for (int tries = 0; tries < count; ++tries) {
    index = ((index + step) % count + count) % count;
    if (window_->IsSelectable(static_cast<size_t>(index))) break;
  }
  if (index != start) Choose(ids[static_cast<size_t>(index)]);
}

void EndingSwitcher::OnOkEndingSwitchingMode() {
  LevelBlockLogicV5* block = window_->LevelBlockLogic();
  if (map_.IsFading() || map_.Camera().IsZoomedOut() || !slots_.IsRunning() || !block || IsBusy()) return;
  if (!window_->IsSelectedEndingSelectable()) {
    Sound().PlayBoop();
    return;
  }
  Sound().PlayPaperSlide();
  const std::string level_id = slots_.LevelId();
  if (!slots_.IsLastRow()) {
    const auto choice = slots_.Temporary(level_id, slots_.TempCurrentSide());
    if (slots_.TempCurrentStage() == 0 &&
        choice == Save().GetSelectedEndingId(level_id, slots_.TempCurrentSide(), false)) {
      slots_.End();
      CloseAfterConfirm(STEP_TIME, [this] { map_.Refresh(); });
      return;
    }
    // The side's own window shows what was chosen for it while the run goes on.
    RedrawRowWindows(block, true);
    CloseAfterConfirm(0, [this] {
      LevelBlockLogicV5* next = GetNextBlockLogic();
      slots_.Advance();
      if (!next) return;
      map_.MoveTo(next, StateMenuLevel2::MOVE_TO_LEVEL_BLOCK, true, true);
      pending_.Start(NEXT_ROW_DELAY, [this, next = Ref<LevelBlockLogicV5>(next)] {
        if (!next || !slots_.IsRunning()) return;
        ShowRow(*next);
        map_.Refresh();
      });
    });
    return;
  }
  for (const auto& [side, ending_id] : slots_.TempEndingIndices())
    Save().SetSelectedEndingId(level_id, side, ending_id);
  const bool one_row = slots_.Rows() <= 1;
  slots_.End();
  map_.RefreshColumns();
  RedrawRowWindows(nullptr, false);
  // New choices can open new letters.
  const auto finish = [this] {
    if (LevelBlockLogicV5* first = first_.Get()) map_.ShowLevelInformation(first, false);
    map_.Refresh();
    map_.Mail().UpdateLevelsToUnlock();
  };
  if (one_row) {
    CloseAfterConfirm(STEP_TIME, finish);
    return;
  }
  CloseAfterConfirm(0, [this, finish] {
    if (LevelBlockLogicV5* first = first_.Get()) map_.MoveTo(first, StateMenuLevel2::MOVE_TO_LEVEL_BLOCK, true, true);
    LiftMask();
    finish();
  });
}

void EndingSwitcher::CloseAfterConfirm(float lift_after, std::function<void()> then) {
  window_->UpdateEndingBlocks(true, false);
  window_->HideSelectedFrame();
  window_->HideLevelInformationWithConfirm();
  pending_.Start(CONFIRM_SWITCHING_ENDING, [this, lift_after, then = std::move(then)] {
    if (lift_after <= 0) {
      if (then) then();
      return;
    }
    pending_.Start(lift_after, [this, then] {
      LiftMask();
      if (then) then();
    });
  });
}

void EndingSwitcher::RedrawRowWindows(const LevelBlockLogicV5* only, bool consider_temp_values) {
  constexpr int WINDOWS = 3;
  for (int window = 1; window <= WINDOWS; ++window) {
    LevelInformationV5& row = map_.Windows().Window(window);
    if (row.LevelBlockLogic() && (!only || row.LevelBlockLogic() == only)) row.UpdateEndingBlocks(consider_temp_values);
  }
}

void EndingSwitcher::LiftMask() {
  if (Node* mask = mask_.Get()) mask->SetActive(false);
  // The side the run started from offers its switch again.
  constexpr int WINDOWS = 3;
  for (int window = 1; window <= WINDOWS; ++window) {
    LevelInformationV5& row = map_.Windows().Window(window);
    row.UpdateSelected(row.LevelBlockLogic() && row.LevelBlockLogic() == map_.LastInteractedLevel());
  }
}

void EndingSwitcher::OnBackOrCancelEndingSwitchingMode() {
  if (map_.IsFading() || !slots_.IsRunning() || IsBusy()) return;
  slots_.TempCurrentStage() <= 0 ? OnExitEndingSwitchingMode() : OnPrevSideEndingSwitchingMode();
  map_.Refresh();
}

void EndingSwitcher::OnExitEndingSwitchingMode() {
  slots_.Abort();
  map_.RefreshColumns();
  RedrawRowWindows(nullptr, false);
  window_->HideLevelInformation(true);
  pending_.Start(STEP_TIME, [this] {
    LiftMask();
    if (LevelBlockLogicV5* first = first_.Get()) map_.ShowLevelInformation(first, false);
    map_.Refresh();
  });
}

void EndingSwitcher::OnPrevSideEndingSwitchingMode() {
  Sound().PlayPaperSlide();
  LevelBlockLogicV5* previous = GetPrevBlockLogic();
  slots_.StepBack();
  map_.RefreshColumns();
  window_->HideLevelInformation(true);
  if (previous) map_.MoveTo(previous, StateMenuLevel2::MOVE_TO_LEVEL_BLOCK, true, true);
  pending_.Start(NEXT_ROW_DELAY, [this, previous = Ref<LevelBlockLogicV5>(previous)] {
    if (previous && slots_.IsRunning()) ShowRow(*previous.Get());
    map_.Refresh();
  });
}

LevelBlockLogicV5* EndingSwitcher::GetNextBlockLogic() const { return NeighbourBlock(EndingSlots::NextWindow); }

LevelBlockLogicV5* EndingSwitcher::GetPrevBlockLogic() const { return NeighbourBlock(EndingSlots::PrevWindow); }

LevelBlockLogicV5* EndingSwitcher::NeighbourBlock(int (*neighbour)(int rows, int window)) const {
  // The side being chosen is the selected block; its neighbour stands in the window that the order of sides gives.
  LevelBlockLogicV5* chosen = map_.LastInteractedLevel();
  const RowWindows& windows = map_.Windows();
  const int window = neighbour(slots_.Rows(), windows.WindowOf(chosen));
  LevelBlockLogicV5* block = window > 0 ? windows.Window(window).LevelBlockLogic() : nullptr;
  return block ? block : chosen;
}

void EndingSwitcher::Abort() {
  const bool was_running = IsRunning();
  pending_.Cancel();
  slots_.Abort();
  window_->ShowLevelInformation(nullptr, true);
  window_->HideLevelInformation(false);
  LiftMask();
  if (was_running) map_.RefreshColumns();
}
