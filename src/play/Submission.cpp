/*
 * Evaluates a level's condition packs against the arranged sentences, then edits the board as the
 * chosen endings demand and stores the attempt. Submit drives the whole path: PreSubmit picks one
 * ending id per side, ShowEnding applies it to the shared board, and the save receives the result.
 * Judging is finished for all sides before the first edit, so one side's changes cannot alter
 * another side's ending. RetryOrder works apart from the board, building an order to play again
 * from a saved entry.
 */
#include "play/Submission.h"

#include <algorithm>

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "play/MoveRules.h"
#include "save/SaveData.h"
#include "services/utility/Story.h"

namespace {

// Without an underscore, find gives npos and the whole id comes back; "12_b" gives "12". The view
// points into the caller's string and must not outlive it.
std::string_view IdPart(std::string_view id) { return id.substr(0, id.find('_')); }

}  // namespace

bool Submission::JudgeConditionPack(const DataManager& story, int side, const Arrangement& blocks,
                                    const ConditionPack& pack) {
  return pack.condition_.Judge(story, side, blocks);
}

// Pack order is priority: later packs are not judged once one holds. PreSubmit takes an empty
// result for no match, so a pack with an empty endingID_ would look the same as none.
std::string Submission::JudgeEnding(const DataManager& story, int side, const Arrangement& blocks,
                                    const std::vector<ConditionPack>& packs) {
  for (const ConditionPack& pack : packs) {
    if (JudgeConditionPack(story, side, blocks, pack)) return pack.endingID_;
  }
  return {};
}

// The pointers lead into packs, so they hold only while that vector lives and is not resized.
std::vector<const ConditionPack*> Submission::JudgeEndingTest(const DataManager& story, int side,
                                                              const Arrangement& blocks,
                                                              const std::vector<ConditionPack>& packs) {
  std::vector<const ConditionPack*> held;
  for (const ConditionPack& pack : packs) {
    if (JudgeConditionPack(story, side, blocks, pack)) held.push_back(&pack);
  }
  return held;
}

Submission::Submission(const DataManager& story, SaveData& save, Board& board)
    : story_(story), save_(save), board_(board) {}

const std::string& Submission::Level() const { return story_.GetLevelID(); }

bool Submission::RedHintsShown() const {
  return save_.GetCurrentDifficulty() != EDifficulty::VERY_HARD || save_.GetHintEnabled(Level());
}

// One snapshot of the board serves all sides, since a condition receives the whole arrangement and
// not just its own side. Entries past RowCount stay empty.
PerSide<std::string> Submission::PreSubmit() const {
  PerSide<std::string> ids;
  const Arrangement blocks = board_.Ids();
  for (int side = 0; side < board_.RowCount(); ++side) {
    ids[side] = JudgeEnding(story_, side, blocks, story_.GetConditionPacks(side));
    if (ids[side].empty()) ids[side] = UNKNOWN_ENDING;
  }
  return ids;
}

// The default ending and UNKNOWN are never news; of the others, a rank state of 0 on one side is
// enough.
bool Submission::HasNewEnding(const PerSide<std::string>& ids) const {
  for (int side = 0; side < board_.RowCount(); ++side) {
    if (!Utility::IsDefaultEndingId(ids[side]) && ids[side] != UNKNOWN_ENDING &&
        save_.GetRankState(Level(), side, ids[side]) == 0) {
      return true;
    }
  }
  return false;
}

// Only side 0's ending counts. While GetLock holds for LAST_LEVEL the flag is not looked at;
// afterwards any value other than "B" still keeps the route closing.
bool Submission::IsClosingRoute(const PerSide<std::string>& ids) const {
  return Level() == CLOSING_LEVEL && ids[0] == CLOSING_ENDING &&
         (save_.GetLock(LAST_LEVEL) || save_.GetFlagValue(MASTER_NAME_FLAG) != "B");
}

void Submission::AddDefaultHistory() {
  if (save_.GetDefaultHistory(Level())) return;
  auto entry = std::make_shared<SequenceSave>();
  entry->Init();
  entry->rowcount_ = board_.RowCount();
  // The entry holds the level's initial order, not the player's present one, so it does not depend
  // on what the board looks like when this runs.
  entry->se_sequence_ = Board::InitialOrder(story_, board_.RowCount());
  for (int side = 0; side < board_.RowCount(); ++side) entry->rank_id_[side] = Utility::GetDefaultEndingId();
  save_.AddToHistory(Level(), entry);
}

Submission::Applied Submission::ShowEnding(int side, std::string_view ending_id, const Rewritten& rewritten) {
  Applied applied;
  if (ending_id == UNKNOWN_ENDING) return applied;
  const Ending& ending = story_.GetEnding(Level(), side, ending_id);
  const bool red_hints = RedHintsShown();
  for (const Change& change : ending.changes_) {
    // This first pass leaves deletions alone: the callback has to see the rewritten blocks while
    // those about to go are still on the board.
    if (change.Type != ChangeType::ReplaceOrAppend) continue;
    const std::string_view part = IdPart(change.se_id_);
    // A logical id always adds a new block at the end of this side. Other ids change a block
    // already on the board, on whichever side it stands, and do nothing if there is none.
    if (BlockLogic::IsLogicalId(part)) {
      auto block = std::make_shared<BlockLogic>();
      block->SetSentenceID(change.se_id_, red_hints);
      board_.Column(side).push_back(std::move(block));
    } else if (const BlockPtr block = board_.FindSame(part)) {
      block->SetSentenceID(change.se_id_, red_hints);
      const Sentence* sentence = story_.GetSentence(change.se_id_);
      // The new type matters below, where DeleteRepositionableAfter picks blocks by type. Without
      // a sentence the block keeps its old one.
      if (sentence) block->SetType(sentence->type_);
      applied.rewritten.push_back(block);
    }
  }
  if (rewritten) rewritten(applied.rewritten);
  const auto remove = [&](BlockColumn& column, size_t index) {
    // Copying the pointer before the erase keeps the block alive for the view.
    applied.removed.push_back(column[index]);
    column.erase(column.begin() + static_cast<std::ptrdiff_t>(index));
  };
  for (const Change& change : ending.changes_) {
    if (change.Type == ChangeType::Delete) {
      BlockColumn& column = board_.Column(side);
      const auto found = std::find_if(column.begin(), column.end(), [&](const BlockPtr& block) {
        return Utility::SameSeID(block->SentenceID(), change.se_id_);
      });
      if (found != column.end()) remove(column, found - column.begin());
    } else if (change.Type == ChangeType::DeleteRepositionableAfter) {
      const BlockPtr anchor = board_.FindSame(change.se_id_);
      if (!anchor) continue;
      // The anchor may stand on another side, so its own column is searched, whereas Delete looks
      // only in this side's column.
      BlockColumn& column = board_.Column(board_.Find(*anchor)->side);
      const auto at = std::find(column.begin(), column.end(), anchor) - column.begin();
      // Going from the end down to just after the anchor keeps the remaining indices valid through
      // each erase. With 5 blocks and the anchor at 1, i takes 4, 3 and 2.
      for (size_t i = column.size(); i-- > static_cast<size_t>(at) + 1;) {
        if (column[i]->Type() == SentenceType::Repositionable) remove(column, i);
      }
    }
  }
  return applied;
}

Submission::Result Submission::Submit(const Rewritten& rewritten) {
  Result result;
  result.ids = PreSubmit();
  // Two sets are kept: result.ids retains UNKNOWN, which makes ShowEnding leave that side alone,
  // while recorded holds the default ending in its place for the save.
  PerSide<std::string> recorded = result.ids;
  bool all_default = true;
  for (int side = 0; side < board_.RowCount(); ++side) {
    if (recorded[side] == UNKNOWN_ENDING) {
      engine::LogError("No condition pack of {} holds on side {}; it counts as the default ending", Level(),
                       Utility::SideToSuffix(side));
      recorded[side] = Utility::GetDefaultEndingId();
    }
    all_default &= Utility::IsDefaultEndingId(recorded[side]);
  }
  if (!all_default) AddDefaultHistory();
  // This must be taken before ShowEnding edits the board, as SetLastTry needs what the player
  // arranged. SetNewEnding gets the board as the endings left it.
  result.submitted = board_.Ids();
  for (int side = 0; side < board_.RowCount(); ++side) {
    Applied applied = ShowEnding(side, result.ids[side], rewritten);
    result.applied.removed.insert(result.applied.removed.end(), applied.removed.begin(), applied.removed.end());
    result.applied.rewritten.insert(result.applied.rewritten.end(), applied.rewritten.begin(), applied.rewritten.end());
  }
  save_.SetNewEnding(Level(), board_.Ids(), recorded);
  save_.SetLastTry(Level(), result.submitted);
  return result;
}

SequencePtr Submission::RetryOrder(const SequenceSave& shown) const {
  SequencePtr copy = shown.GenerateCopy();
  // The clamp keeps a saved row count within the columns that exist, and leaves at least one
  // column to put sentences into.
  const int rowcount = std::max(1, std::min(copy->rowcount_, MAX_SIDES_PER_LEVEL));
  for (Column& column : copy->se_sequence_) {
    std::erase_if(column, [](const std::string& id) { return BlockLogic::IsLogicalId(id); });
  }
  // Each initial sentence is looked for in all columns, because the player may have moved it to
  // another side. SameSeID does the comparing, so a rewritten form can count as present.
  const Arrangement initial = Board::InitialOrder(story_, rowcount);
  for (int side = 0; side < rowcount; ++side) {
    for (const std::string& id : initial[side]) {
      bool present = false;
      for (const Column& column : copy->se_sequence_) {
        present |= std::any_of(column.begin(), column.end(),
                               [&](const std::string& other) { return Utility::SameSeID(other, id); });
      }
      if (present) continue;
      // Just before the last sentence of the first column where the limits allow it; an empty column takes it
      // as its only sentence.
      for (int m = 0; m < rowcount; ++m) {
        Column& column = copy->se_sequence_[m];
        const auto at = column.empty() ? column.end() : column.end() - 1;
        const auto placed = column.insert(at, id);
        // The limits are tested with the sentence already in place, and it is taken out again if
        // they fail. The last column keeps it untested, so no sentence is lost: with 2 rows, a
        // refusal in column 0 puts it in column 1.
        if (m == rowcount - 1 || MoveRules::CheckLimitBlocks(story_, copy->se_sequence_, rowcount)) break;
        column.erase(placed);
      }
    }
  }
  return copy;
}
