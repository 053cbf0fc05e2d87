/*
 * Applies a selection and repairs the others until none needs it. Select stores the ending and
 * scans all letters; the first unavailable selection goes to Repair, which calls Select again, so
 * the work proceeds by recursion. The two sets carry over between these calls and break circles.
 */
#include "save/records/SelectionRepair.h"

#include "save/records/GameplaySave.h"
#include "save/records/Story.h"
#include "services/utility/Story.h"

void SelectionRepair::Select(const std::string& level_id, int side, const std::string& ending_id) {
  game_.Level(level_id).SetSelectedEndingId(side, ending_id);
  StoryData().TestProfilesGroups(level_id, side);
  game_.UpdateHistoriesAvailability();
  RepairFirstUnavailable();
}

// Repairing selects, and so comes back here for whatever else is unavailable.
void SelectionRepair::RepairFirstUnavailable() {
  const DataManager& data = StoryData();
  for (int num = 0; num < data.GetLevelCount(); ++num) {
    const std::string& level_id = data.GetLevelIDByNum(num);
    for (int side = 0; side < data.GetRowCount(level_id); ++side) {
      const std::string id = game_.GetSelectedEndingId(level_id, side, true);
      if (id.empty() || data.CheckEndingAvailability(level_id, side, id)) continue;
      // Returns after one repair because the nested Select has already scanned again from the
      // first letter.
      if (!given_up_.contains({level_id, side})) return Repair(level_id, side, id);
    }
  }
}

void SelectionRepair::Repair(const std::string& level_id, int side, const std::string& unavailable_id) {
  std::string fallback = StoryData().GetEndingFallback(level_id, side, unavailable_id);
  // A failed insertion means this ending was already replaced on this side once. The side must
  // enter given_up_ before Select below, whose scan would otherwise pick it up again.
  if (!repaired_.emplace(level_id, side, unavailable_id).second) {
    given_up_.emplace(level_id, side);
    fallback.clear();
  }
  // LevelSave refuses an ending that is not achieved, so the default stands in for one.
  if (fallback.empty() || game_.GetRankState(level_id, side, fallback) != RankSave::STATE_A) {
    fallback = Utility::GetDefaultEndingId();
  }
  Select(level_id, side, fallback);
  AlignOtherSides(level_id, side);
}

// The sides of a letter should show an arrangement that the player really made.
void SelectionRepair::AlignOtherSides(const std::string& level_id, int repaired_side) {
  const int row_count = StoryData().GetRowCount(level_id);
  PerSide<std::string> current;
  for (int side = 0; side < row_count; ++side) current[side] = game_.GetSelectedEndingId(level_id, side);

  SequencePtr target;
  for (const SequencePtr& entry : game_.GetHistories(level_id)) {
    if (entry->invalid_ || entry->rank_id_[repaired_side] != current[repaired_side]) continue;
    if (std::equal(current.begin(), current.begin() + row_count, entry->rank_id_.begin())) return;
    // Keeps looking, so the latest match in the list wins, unless a full match ends the search.
    // With A and B selected, side 0 repaired, and entries A-C and A-D, side 1 changes to D.
    target = entry;
  }
  if (!target) return;
  for (int side = 0; side < row_count; ++side) {
    if (side != repaired_side && !given_up_.contains({level_id, side})) Select(level_id, side, target->rank_id_[side]);
  }
}
