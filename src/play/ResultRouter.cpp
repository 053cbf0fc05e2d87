/*
 * Takes a submitted entry and decides two things: whether its ending ids replace the letter's
 * stored selection, and whether a story, an ending screen or the board comes next. ShowRank is the
 * entry point and the one place that writes to the save; ShouldSelect and Choose just read.
 * ShouldSelect has to run before the new selection is written, because it judges the old one.
 */
#include "play/ResultRouter.h"

#include "data/DataManager.h"
#include "play/Submission.h"
#include "save/SaveData.h"
#include "services/utility/Story.h"

namespace {

constexpr std::string_view RANK_S = "S";
constexpr int L = 0, R = 1, M = 2;

}  // namespace

ResultRouter::ResultRouter(const DataManager& story, SaveData& save) : story_(story), save_(save) {}

bool ResultRouter::IsS(std::string_view level, int side, std::string_view id) const {
  return story_.GetEndingRank(level, side, id) == RANK_S;
}

bool ResultRouter::ShouldSelect(std::string_view level, const SequenceSave& shown) const {
  if (Utility::IsAllEndingsFeatureGloballyEnabled()) return true;
  const int rowcount = shown.rowcount_;
  bool selection_all_s = true;
  for (int side = 0; side < rowcount; ++side) {
    // A side without S leaves this false, and the shown entry then replaces the selection at once.
    selection_all_s &= IsS(level, side, save_.GetSelectedEndingId(level, side, true));
  }
  if (!selection_all_s) return true;
  // Before every ending can be browsed, a letter mended on every side stays mended unless the new try is the best.
  const SequencePtr last = save_.GetLastHistory(level);
  // Without a history this starts false, so an all-S selection stays. With one, a last entry of
  // "S1" and "S2" also keeps it, while "S1" on every side lets the shown entry replace it.
  bool last_all_s1 = last != nullptr;
  for (int side = 0; last && side < rowcount; ++side) last_all_s1 &= last->rank_id_[side] == "S1";
  return last_all_s1;
}

ResultRoute ResultRouter::ShowRank(std::string_view level, const SequenceSave& shown) {
  if (ShouldSelect(level, shown)) {
    for (int side = 0; side < shown.rowcount_; ++side) save_.SetSelectedEndingId(level, side, shown.rank_id_[side]);
  }
  const ResultRoute route = Choose(level, shown);
  if (route.kind == ResultRoute::Kind::Seen) save_.SetLastRankChecked(level, true);
  return route;
}

ResultRoute ResultRouter::Choose(std::string_view level, const SequenceSave& shown) const {
  const auto& ids = shown.rank_id_;
  // The first match wins, so both story checks come before any side is considered.
  if (level == Submission::CLOSING_LEVEL && ids[L] == Submission::CLOSING_ENDING &&
      save_.GetFlagValue(Submission::MASTER_NAME_FLAG) == "B") {
    return {ResultRoute::Kind::Story, std::string(CLOSING_STORY_NAMED), 0};
  }
  if (level == Submission::LAST_LEVEL && ids[L] == Submission::CLOSING_ENDING) {
    return {ResultRoute::Kind::Story, std::string(LAST_STORY), 0};
  }
  const int rowcount = shown.rowcount_;
  const bool rep_l = shown.rep_[L] > 0;
  const bool rep_r = rowcount >= 2 && shown.rep_[R] > 0;
  const bool rep_m = rowcount >= 3 && shown.rep_[M] > 0;
  if (rep_l && rep_r && rep_m) return {ResultRoute::Kind::Ending, {}, ThreeSideRule(level, shown)};
  if (rowcount == 2 && rep_l && rep_r) return {ResultRoute::Kind::Ending, {}, TwoSideRule(level, shown)};
  // Reached with three sides when one or two have rep_ above 0: the order is L, M, R, so M and R
  // together start with M.
  if (rep_l) return {ResultRoute::Kind::Ending, {}, L};
  if (rep_m) return {ResultRoute::Kind::Ending, {}, M};
  if (rep_r) return {ResultRoute::Kind::Ending, {}, R};
  return {};
}

int ResultRouter::ThreeSideRule(std::string_view level, const SequenceSave& shown) const {
  const bool l = IsS(level, L, shown.rank_id_[L]);
  const bool r = IsS(level, R, shown.rank_id_[R]);
  const bool m = IsS(level, M, shown.rank_id_[M]);
  if (l && r && m) return level == ALL_S_FIRST_M_LEVEL ? M : L;
  // Two S start with the side that lacks it; a single S on L, M or R starts with M, R or L.
  if (!l && r && m) return L;
  if (l && r && !m) return M;
  if (l && !r && m) return R;
  if (l && !r && !m) return M;
  if (!l && !r && m) return R;
  if (!l && r && !m) return L;
  // None is S: the side whose music differs from the letter's best one plays first.
  const std::string& reference = story_.GetSSMusic(level);
  const bool music_l = story_.GetMusic(level, L, false) == reference;
  const bool music_r = story_.GetMusic(level, R, false) == reference;
  const bool music_m = story_.GetMusic(level, M, false) == reference;
  // If only L's music equals the reference, the answer is M; if no side's does, it is L.
  if (music_r && music_m) return L;
  if (music_m && !music_r) return R;
  return music_l ? M : L;
}

int ResultRouter::TwoSideRule(std::string_view level, const SequenceSave& shown) const {
  const bool l = IsS(level, L, shown.rank_id_[L]);
  const bool r = IsS(level, R, shown.rank_id_[R]);
  if (l && !r) return R;
  if (r && !l) return L;
  const std::string& reference = save_.GetDoubleS(level)
                                     ? story_.GetSSMusic(level)
                                     : story_.GetMusic(level, save_.GetHighestRank(level, L) == RANK_S ? R : L, false);
  // Example: neither side is S, there is no double S, and L's highest rank is not S. The reference
  // is then L's own music, so R plays first.
  return story_.GetMusic(level, L, l) == reference ? R : L;
}
