/*
 * Keeps one letter's progress and answers questions about it. A submission enters through
 * AddToHistory, which stores it and turns its new endings to achieved; those states then feed
 * BestEnding, on which both the highest rank and the fallback selection rest. Availability is
 * asked of StoryData() at each read, so an achieved ending can drop out and return without its
 * stored state changing. SetCd compares a sequence with the states that AddToHistory raises, so it
 * has to run first if new endings are to count as waiting.
 */
#include "save/records/LevelSave.h"

#include <algorithm>

#include "data/StoryIds.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "save/DataSaver.h"
#include "save/records/Story.h"
#include "services/utility/Story.h"

void LevelSave::Init(std::string_view level_id, bool block) {
  *this = {};
  level_id_ = level_id;
  lock_ = block;
  history_.Init(level_id);
  cd_.Init(level_id);
}

void LevelSave::SetLock(bool block) {
  if (std::exchange(lock_, block) != block) DataSaver::MarkGameDataModified();
}

bool LevelSave::CheckSide(std::string_view operation, int side) const {
  // The log does not decide the answer: a side the letter lacks still passes when IsSide accepts
  // it.
  if (side >= StoryData().GetRowCount(level_id_)) engine::LogError("{} Error, rowcount < {}.", operation, side + 1);
  return IsSide(side);
}

bool LevelSave::CheckSelectionSide(int side) const {
  if (const int row_count = StoryData().GetRowCount(level_id_); side >= row_count) {
    engine::LogError("GetSelectedRank Error, side >= row_count, where side = {} and row_count = {}.", side, row_count);
  }
  return IsSide(side);
}

int LevelSave::GetRankState(int side, std::string_view rankid) const {
  return CheckSide("GetRankState", side) ? ValueOf(rank_achieve_[side], rankid).state_ : RankSave::STATE_NA;
}

void LevelSave::SetRankState(int side, std::string_view rankid, int state) {
  if (!CheckSide("SetRankState", side)) return;
  auto [entry, is_new] = rank_achieve_[side].try_emplace(std::string(rankid));
  // try_emplace creates a missing entry as STATE_NA, so writing STATE_NA to an unknown id changes
  // no state but still adds an entry; is_new catches that case.
  if (std::exchange(entry.value().state_, state) != state || is_new) DataSaver::MarkGameDataModified();
}

bool LevelSave::IsCandidate(int side, const std::pair<std::string, RankSave>& ending) const {
  return ending.second.state_ == RankSave::STATE_A &&
         StoryData().CheckEndingAvailability(level_id_, side, ending.first);
}

std::string LevelSave::BestEnding(int side) const {
  const auto place = [&](std::string_view id) { return StoryData().GetEndingSortKey(level_id_, side, id); };
  const std::string* best = nullptr;
  // A lower sort key is better, and the strict comparison keeps the earlier entry on a tie. With
  // keys 3, 1 and 2, where 1 is unavailable, best goes from 3 to 2. The side is used as an index
  // unchecked, so callers check it first.
  for (const auto& ending : rank_achieve_[side]) {
    if ((!best || place(ending.first) < place(*best)) && IsCandidate(side, ending)) best = &ending.first;
  }
  return best ? *best : std::string();
}

std::string LevelSave::GetHighestRank(int side) const {
  if (!CheckSide("GetHighestRank", side)) return {};
  const std::string best = BestEnding(side);
  return best.empty() ? best : StoryData().GetEndingRank(level_id_, side, best);
}

std::string LevelSave::GetSelectedEndingId(int side) {
  if (!CheckSelectionSide(side)) return {};
  const IdMap<RankSave>& endings = rank_achieve_[side];
  if (std::ranges::none_of(endings, [&](const auto& ending) { return IsCandidate(side, ending); })) return {};

  const std::string& selected = rank_id_selected_[side];
  // Any entry or the default id keeps the stored selection, whatever its state or availability; a
  // selection that has become unavailable is therefore returned as it is.
  if (!selected.empty() && (endings.contains(selected) || Utility::IsDefaultEndingId(selected))) return selected;
  std::string best = BestEnding(side);
  // Reading can write: the best ending is stored and the game data marked, which is why this
  // method is not const.
  SetSelectedEndingId(side, best);
  return best;
}

bool LevelSave::SetSelectedEndingId(int side, std::string_view ending_id) {
  if (!CheckSelectionSide(side)) return false;
  const RankSave* rank = FindEntry(rank_achieve_[side], ending_id);
  // An id with an entry must be achieved, even if it is the default one; an id without an entry
  // passes only as the default.
  if (rank ? rank->state_ != RankSave::STATE_A : !Utility::IsDefaultEndingId(ending_id)) return false;
  rank_id_selected_[side] = ending_id;
  DataSaver::MarkGameDataModified();
  return true;
}

void LevelSave::AddToHistory(const SequencePtr& seq) {
  bool best_on_every_side = true;
  for (int side = 0; side < seq->rowcount_; ++side) {
    best_on_every_side &= StoryData().GetEndingRank(level_id_, side, seq->rank_id_[side]) == ending::BEST_RANK;
  }
  // Stays true once set, and comes before the history check so that a repeated arrangement counts
  // too.
  double_s_ |= best_on_every_side;

  if (!history_.AddToHistory(seq)) return;
  for (int side = 0; side < seq->rowcount_; ++side) {
    const std::string& id = seq->rank_id_[side];
    if (GetRankState(side, id) == RankSave::STATE_NA) SetRankState(side, id, RankSave::STATE_A);
  }
}

void LevelSave::SetCd(const SequencePtr& ss) {
  PerSide<bool> waiting{};
  for (int side = 0; side < ss->rowcount_; ++side) {
    const std::string& id = ss->rank_id_[side];
    // A side waits only for an ending that is neither the default nor already recorded as
    // achieved.
    waiting[side] = !Utility::IsDefaultEndingId(id) && GetRankState(side, id) == RankSave::STATE_NA;
  }
  cd_.SetCd(ss, waiting);
}

// Counted back from now rather than taken from the record, so that it agrees with a clock that has been set since.
std::string LevelSave::GetCdStartTime() const {
  if (!cd_.in_cd_) return {};
  // At 17:05:00 UTC with 90 seconds elapsed this gives 17:03:30.
  return SaveTime{SaveTime::Utc(engine::Time::UtcNow()).ticks - cd_.Elapsed().count()}.ToString();
}

double LevelSave::GetCdPastTime() const { return std::chrono::duration<double>(cd_.Elapsed()).count(); }
