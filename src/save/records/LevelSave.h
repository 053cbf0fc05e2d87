// The progress of one letter: its lock, the endings reached and selected, its history and its cool-down.
#pragma once

#include "save/records/CdSave.h"
#include "save/records/SequenceSave.h"

struct RankSave {
  static constexpr int STATE_NA = 0;
  static constexpr int STATE_A = 1;  // achieved

  void Init() { state_ = STATE_NA; }

  int state_ = STATE_NA;
};

// A side that the letter lacks is logged; one past the third also answers the default.
class LevelSave {
 public:
  void Init(std::string_view level_id, bool block);
  // Answers true when the cool-down has just ended.
  bool Update() { return cd_.Update(); }

  bool GetLock() const { return lock_; }
  void SetLock(bool block);
  bool GetHintEnabled() const { return hint_enabled_; }
  void SetHintEnabled() { hint_enabled_ = true; }

  int GetRankState(int side, std::string_view rankid) const;
  void SetRankState(int side, std::string_view rankid, int state);
  // The rank of the best ending that is achieved and available; empty for none.
  std::string GetHighestRank(int side) const;
  // Empty while no achieved ending is available. Selects the best one if the stored selection means nothing.
  std::string GetSelectedEndingId(int side);
  // Accepts an achieved ending or the default one.
  bool SetSelectedEndingId(int side, std::string_view ending_id);

  bool HasHistory() const { return !history_.seq_list_.empty(); }
  // The endings of a new entry become achieved.
  void AddToHistory(const SequencePtr& seq);
  void SetLastTry(SequencePtr seq) { history_.SetLastTry(std::move(seq)); }
  SequencePtr GetLastTry() const { return history_.last_try_; }
  const std::vector<SequencePtr>& GetHistories() const { return history_.GetHistories(); }
  SequencePtr GetDefaultHistory() const { return history_.GetDefaultHistory(); }
  SequencePtr GetLastHistory() const { return history_.GetLastHistory(); }
  void SetLastRepGotten() { history_.SetLastRepGotten(); }

  void SetCd(const SequencePtr& ss);
  std::string GetCdStartTime() const;
  double GetCdPastTime() const;

  std::string level_id_;
  bool lock_ = false;
  bool double_s_ = false;  // one arrangement reached rank S on every side
  PerSide<IdMap<RankSave>> rank_achieve_;
  PerSide<std::string> rank_id_selected_;
  HistorySave history_;
  PerSide<bool> letter_readed_{};
  CdSave cd_;
  bool last_rank_checked_ = true;  // the result of the last submission has been seen
  bool hint_enabled_ = false;

 private:
  bool CheckSide(std::string_view operation, int side) const;
  bool CheckSelectionSide(int side) const;
  bool IsCandidate(int side, const std::pair<std::string, RankSave>& ending) const;
  std::string BestEnding(int side) const;
};
