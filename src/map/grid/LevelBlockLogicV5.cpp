/*
 * Binds one block of the grid to one widget and keeps the state that the widget and the connecting
 * lines are drawn from. Refresh pulls the look from the save record and pushes it to the widget,
 * while the setters store a flag first and then pass it on. Visibility joins two separate flags,
 * one set by showing and hiding and one by the view.
 */
#include "map/grid/LevelBlockLogicV5.h"

#include "data/DataManager.h"
#include "map/StateMenuLevel2.h"
#include "map/grid/LevelBlockV5.h"
#include "map/grid/MapGrid.h"
#include "map/lines/MapLines.h"
#include "shell/Game.h"

using namespace engine;

LevelBlockLogicV5::LevelBlockLogicV5(StateMenuLevel2& map, int grid_index, Node& widget)
    : level_id_(map.Grid().GetBlock(grid_index).level_id),
      name_code_(map.Grid().GetBlock(grid_index).name_code),
      side_(map.Grid().GetBlock(grid_index).side),
      rowcount_(map.Grid().GetBlock(grid_index).row_count),
      map_(map),
      grid_index_(grid_index),
      block_(std::make_unique<LevelBlockV5>(widget)) {
  widget.SetName(fmt::format("LevelBlockV5: [{}/{}]", level_id_, name_code_));
  // Must come before Refresh, because the widget's own Refresh does nothing while it has no logic.
  block_->SetLogic(this);
  Refresh();
}

// Cuts the link before block_ is destroyed, so the widget can no longer call back into this
// object.
LevelBlockLogicV5::~LevelBlockLogicV5() { block_->SetLogic(nullptr); }

Node& LevelBlockLogicV5::Widget() const { return block_->GetNode(); }

int LevelBlockLogicV5::GetCharacter() const { return map_.Grid().GetBlock(grid_index_).GetCharacter(); }

Cell LevelBlockLogicV5::WorldPosition() const { return map_.Grid().WorldPosition(grid_index_); }

void LevelBlockLogicV5::PlaceWidget() { block_->SetPosition(WorldPosition()); }

void LevelBlockLogicV5::Refresh(const UnlockIds& unlock_level_ids) {
  RefreshLook(look_, level_id_, side_, unlock_level_ids);
  block_->SetRank(look_.rank);
  // The cast relies on both enums having the same values. Rank and decoration are set before the
  // widget's Refresh.
  block_->deco_state_ = static_cast<LevelBlockV5::DecoState>(look_.deco_state);
  block_->Refresh();
}

void LevelBlockLogicV5::SetChains(bool chained) {
  is_chained_ = chained;
  block_->SetChains(chained);
}

void LevelBlockLogicV5::SetStar(bool starred) {
  is_starred_ = starred;
  block_->SetStar(starred);
}

void LevelBlockLogicV5::SetEnabled(bool enabled) {
  // The line colours and the profile groups are updated only on a real change. Blocks start
  // enabled, so a first Enable skips this and a first Disable does not.
  if (enabled != is_enabled_) {
    map_.UpdateInLevelConnectingLinesColor(level_id_, enabled);
    Data().TestProfilesGroups(level_id_, side_);
  }
  is_enabled_ = enabled;
  // Done even without a change, so a line attached since the last call takes on the state as well.
  // Either end may have no line.
  for (LevelConnectingLineV5* line : {FromPreviousBlock.Get(), ToBeContinued.Get()}) {
    if (!line) continue;
    enabled ? line->Enable() : line->Disable();
  }
  enabled ? block_->Enable() : block_->Disable();
}

void LevelBlockLogicV5::SetLit(bool lit) {
  is_lit_ = lit;
  for (LevelConnectingLineV5* line : {FromPreviousBlock.Get(), ToBeContinued.Get()}) {
    if (!line) continue;
    lit ? line->Lit() : line->Dim();
  }
  lit ? block_->Lit() : block_->Dim();
}

void LevelBlockLogicV5::Show() {
  for (LevelConnectingLineV5* line : {FromPreviousBlock.Get(), ToBeContinued.Get()}) {
    if (line) line->SetShown(true);
  }
  shown_ = true;
  Apply();
}

void LevelBlockLogicV5::Hide() {
  for (LevelConnectingLineV5* line : {FromPreviousBlock.Get(), ToBeContinued.Get()}) {
    if (line) line->SetShown(false);
  }
  shown_ = false;
  Apply();
}

void LevelBlockLogicV5::HideForAnimation() {
  if (LevelConnectingLineV5* stub = ToBeContinued.Get()) stub->SetShown(false);
  shown_ = false;
  Apply();
}

void LevelBlockLogicV5::SetInView(bool in_view) {
  if (in_view == in_view_) return;
  in_view_ = in_view;
  Apply();
}

// The widget is active only when both flags are set, so a block scrolled out of view comes back by
// itself, and a hidden one stays hidden when it comes into view.
void LevelBlockLogicV5::Apply() { shown_&& in_view_ ? block_->Show() : block_->Hide(); }

// Ignores the view: a shown block far outside it still answers true.
bool LevelBlockLogicV5::IsShown() const { return shown_; }

void LevelBlockLogicV5::Update() { block_->LogicUpdate(); }

void LevelBlockLogicV5::NotifyCdOver() { map_.RefreshColumns(); }
