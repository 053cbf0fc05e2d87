/*
 * Works out from the live save record and the level data what the map shows for a letter block,
 * keeping no state of its own. RefreshColumn decides for a whole column which blocks count as
 * unlocked, their flags and how far down the column reaches, while RefreshLook fills in one
 * block's rank, decoration and title. Both take a list of ids that count as unlocked ahead of the
 * save record, and should be given the same list to agree.
 */
#include "map/grid/BlockRules.h"

#include <algorithm>

#include "data/DataManager.h"
#include "engine/core/Strings.h"
#include "framework/GameConfig.h"
#include "map/grid/MapGrid.h"
#include "save/SaveData.h"
#include "services/utility/Story.h"
#include "text/Localize.h"

namespace {

constexpr char NEW_RANK[] = "new";

DataManager& Data() { return *DataManager::Instance(); }

}  // namespace

bool Holds(const UnlockIds& ids, std::string_view level_id) { return std::ranges::find(ids, level_id) != ids.end(); }

std::string DecoratedTitle(std::string_view level_id, int side) {
  std::string title = GameConfig::Instance().RELEASE_ON ? Localize("UI", "levels", "LETTER_TITLE_DECORATED")
                                                        : Localize("UI", "levels", "LETTER_TITLE_INTERNAL");
  // The title goes in last, so a marker that happens to stand in its text is not replaced by the
  // id.
  title = engine::ReplaceAll(title, "[[[id]]]", std::string(level_id) + Utility::SideToSuffix(side));
  return engine::ReplaceAll(title, "[[[title]]]", Data().GetTitle(level_id, side));
}

void RefreshLook(BlockLook& look, std::string_view level_id, int side, const UnlockIds& unlock_level_ids) {
  const SaveData& save = LiveSave();
  const bool being_unlocked = Holds(unlock_level_ids, level_id);
  look.locked = save.GetLock(level_id) && !being_unlocked;
  if (!look.locked) {
    // This rank is provisional: without a history it gives way to "new" in either branch below.
    look.rank = Data().GetEndingRank(level_id, side, save.GetSelectedEndingId(level_id, side, true));
    const bool history = save.HasHistory(level_id);
    // A running cool-down comes before any news. The start and length are not cleared later, so
    // they mean something only while deco_state is ST_TIME.
    if (const std::string cd_start = save.GetCdStartTime(level_id); !cd_start.empty()) {
      look.deco_state = BlockLook::ST_TIME;
      if (!history) look.rank = NEW_RANK;
      look.cd_start_time = cd_start;
      const CdSave* cd = save.GetCdSave(level_id);
      look.cd_all_time = cd ? cd->cd_time_ : 0;
    } else if (history) {
      const bool seen = save.GetLastRankChecked(level_id) || !save.HasNewEnding(level_id);
      look.deco_state = seen ? BlockLook::ST_NORMAL : BlockLook::ST_UPDATE;
    } else {
      look.rank = NEW_RANK;
      const bool fresh = being_unlocked || !save.GetLetterRead(level_id, side);
      look.deco_state = fresh ? BlockLook::ST_UPDATE : BlockLook::ST_NORMAL;
    }
  }
  // Outside the lock test, so a locked block gets its current title too.
  look.title = DecoratedTitle(level_id, side);
}

bool ShowsSilverWindow(std::string_view level_id, int side) {
  constexpr std::pair<std::string_view, int> SILVER_ROWS[] = {
      {"0012", 0}, {"0014", 0}, {"0015", 0}, {"0018", 0}, {"0019", 0}, {"0020", 0}, {"0038", 0}, {"0045", 0},
      {"0048", 0}, {"0048", 1}, {"0049", 0}, {"0049", 1}, {"0050", 0}, {"0051", 0}, {"0063", 0}, {"0068", 0}};
  constexpr size_t SILVER_HISTORY = 2;
  // Id and side must match together: side 1 of "0049" is listed, but side 1 of "0050" is not and
  // stays coloured however often it was written.
  return std::ranges::find(SILVER_ROWS, std::pair{level_id, side}) != std::end(SILVER_ROWS) &&
         LiveSave().GetHistories(level_id).size() >= SILVER_HISTORY;
}

// With three rows and side 1, rows 0 and 2 are checked, and one that is not enabled is enough. A
// letter with a single row is never chained.
bool IsChained(std::string_view level_id, int side) {
  const int rows = Data().GetRowCount(level_id);
  for (int other = 0; other < rows; ++other) {
    if (other != side && !Data().CheckBlockEnabled(level_id, other)) return true;
  }
  return false;
}

bool IsStarred(std::string_view level_id, int side) {
  const SaveData& save = LiveSave();
  return std::ranges::all_of(Data().GetEndingIDs(level_id, side, false, false), [&](const std::string& ending) {
    return save.GetRankState(level_id, side, ending) == ProgressView::ENDING_ACHIEVED;
  });
}

ColumnRefresh RefreshColumn(const MapGrid& grid, int column, const UnlockIds& unlock_level_ids,
                            int screen_half_height) {
  const SaveData& save = LiveSave();
  const LevelCharacterBlocksLogicV5& col = grid.Columns()[column];
  ColumnRefresh result;
  // Sized before the lock test, so even a locked column returns one verdict for each block, all at
  // their defaults.
  result.blocks.resize(col.GetLevels().size());
  result.locked = save.GetPersonLock(col.name_code, true, unlock_level_ids);
  if (result.locked) return result;
  const UnlockIds& waiting = save.GetLevelsToUnlock();
  for (size_t i = 0; i < col.GetLevels().size(); ++i) {
    const MapGrid::Block& block = grid.GetBlock(col.GetLevels()[i]);
    ColumnRefresh::Block& verdict = result.blocks[i];
    const bool being_unlocked = Holds(unlock_level_ids, block.level_id);
    if (save.GetLock(block.level_id) && !being_unlocked) {
      // A letter in the mailbox is not shown yet, but the map keeps room for it.
      if (!Holds(waiting, block.level_id)) continue;
    } else {
      verdict.refresh = true;
      verdict.enabled = Data().CheckBlockEnabled(block.level_id, block.side);
      // A block that is not enabled itself is not marked as chained, whatever its other sides are.
      verdict.chained = verdict.enabled && IsChained(block.level_id, block.side);
      verdict.starred = IsStarred(block.level_id, block.side);
      verdict.show = !being_unlocked;
    }
    // With open blocks at rows 4 and 9, a waiting one at 12 and a half screen of 6, n_max ends at
    // 18; were the one at 12 not waiting, it would be 15.
    result.n_max = std::max(result.n_max, block.LocalPositionN());
  }
  result.n_max += screen_half_height;
  return result;
}
