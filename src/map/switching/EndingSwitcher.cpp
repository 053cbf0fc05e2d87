#include "map/switching/EndingSwitcher.h"

#include "data/DataManager.h"
#include "map/StateMenuLevel2.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "map/mail/Mailbox.h"
#include "map/view/MapCamera.h"
#include "map/windows/RowWindows.h"
#include "save/SaveData.h"
#include "save/SaveHooks.h"
#include "services/SoundManager.h"
#include "services/utility/Story.h"
#include "shell/Game.h"

using namespace engine;

EndingSwitcher::EndingSwitcher(StateMenuLevel2& map, Node& mask, Node& window_parent)
    : map_(map),
      mask_(&mask),
      window_(std::make_unique<InformationWindow>(window_parent, "LevelInformationSwitching")) {
  window_->GetNode().SetScale(WINDOW_SCALE);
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

LevelBlockLogicV5* EndingSwitcher::RowBlock(int side) const {
  return map_.GetLevelBlockLogic(Data().GetPersonNameCode(slots_.LevelId(), side), slots_.LevelId());
}

void EndingSwitcher::Enter() {
  LevelBlockLogicV5* block = map_.LastInteractedLevel();
  if (map_.IsFading() || map_.Camera().IsZoomedOut() || !block || !map_.Windows().HoldsLetter()) return;
  if (!Utility::IsAllEndingsFeatureGloballyEnabled()) return;
  map_.Mail().Close();
  if (const int window = map_.Windows().WindowOf(block);
      window > 0 && map_.Windows().Window(window).EndingIdSelectableCount() <= 1) {
    return;
  }
  first_ = block;
  map_.MoveTo(block, 0.1f, true, true);
  mask_->SetActive(true);
  slots_.Begin(block->level_id_, block->side_, block->rowcount_);
  ShowRow(*block);
  Sound().PlayButtonClick2();
  map_.Refresh();
}

void EndingSwitcher::ShowRow(LevelBlockLogicV5& block) {
  // The side starts from what it has now: its kept choice, or the saved one.
  const std::string current = Save().GetSelectedEndingId(block.level_id_, block.side_, true);
  window_->Show(&block, true);
  slots_.Choose(current);
  window_->UpdateEndingBlocks(true, false);
}

void EndingSwitcher::MoveCursor(int step) {
  if (!slots_.IsRunning()) return;
  const auto& ids = window_->EndingIds();
  const int count = static_cast<int>(ids.size());
  if (count == 0) return;
  Sound().PlayBlockPutDown();
  int index = window_->Chosen();
  for (int tries = 0; tries < count; ++tries) {
    index = ((index + step) % count + count) % count;
    if (window_->IsSelectable(static_cast<size_t>(index))) break;
  }
  slots_.Choose(ids[static_cast<size_t>(index)]);
  window_->UpdateEndingBlocks(true, false);
  if (LevelBlockLogicV5* block = window_->Block()) map_.RefreshColumnOf(*block);
}

void EndingSwitcher::Confirm() {
  LevelBlockLogicV5* block = window_->Block();
  if (map_.IsFading() || map_.Camera().IsZoomedOut() || !slots_.IsRunning() || !block) return;
  const int chosen = window_->Chosen();
  if (chosen < 0 || !window_->IsSelectable(static_cast<size_t>(chosen))) {
    Sound().PlayBoop();
    return;
  }
  Sound().PlayPaperSlide();
  const std::string level_id = slots_.LevelId();
  if (!slots_.IsLastRow()) {
    const auto choice = slots_.Temporary(level_id, slots_.Side());
    if (slots_.Stage() == 0 && choice == Save().GetSelectedEndingId(level_id, slots_.Side(), false)) {
      Close();
      return;
    }
    slots_.Advance();
    if (LevelBlockLogicV5* next = RowBlock(slots_.Side())) {
      map_.MoveTo(next, StateMenuLevel2::MOVE_TO_LEVEL_BLOCK, true, true);
      ShowRow(*next);
    }
    map_.Refresh();
    return;
  }
  for (const auto& [side, ending_id] : slots_.Choices()) Save().SetSelectedEndingId(level_id, side, ending_id);
  Close();
  map_.RefreshColumns();
  if (LevelBlockLogicV5* first = first_.Get()) {
    map_.MoveTo(first, StateMenuLevel2::MOVE_TO_LEVEL_BLOCK, true, true);
    map_.ShowLevelInformation(first, false);
  }
  // New choices can open new letters.
  map_.Mail().UpdateLevelsToUnlock();
}

void EndingSwitcher::BackOrCancel() {
  if (map_.IsFading() || !slots_.IsRunning()) return;
  if (slots_.Stage() <= 0) {
    Abort();
    map_.RefreshColumns();
    if (LevelBlockLogicV5* first = first_.Get()) map_.ShowLevelInformation(first, false);
    map_.Refresh();
    return;
  }
  Sound().PlayPaperSlide();
  slots_.StepBack();
  if (LevelBlockLogicV5* previous = RowBlock(slots_.Side())) {
    map_.MoveTo(previous, StateMenuLevel2::MOVE_TO_LEVEL_BLOCK, true, true);
    ShowRow(*previous);
  }
  map_.RefreshColumns();
  map_.Refresh();
}

void EndingSwitcher::Close() {
  slots_.End();
  window_->Show(nullptr, true);
  if (Node* mask = mask_.Get()) mask->SetActive(false);
  map_.Refresh();
}

void EndingSwitcher::Abort() {
  const bool was_running = IsRunning();
  slots_.Abort();
  window_->Show(nullptr, true);
  if (Node* mask = mask_.Get()) mask->SetActive(false);
  if (was_running) map_.RefreshColumns();
}
