// The cool-down that a new ending of a letter waits out before it counts.
#pragma once

#include <optional>

#include "save/records/SequenceSave.h"

struct CdSave {
  void Init(std::string_view level_id);

  // Starts the wait of `ss`, in which the sides marked in `waiting` reached new endings. Refused during another one.
  void SetCd(SequencePtr ss, const PerSide<bool>& waiting);
  // Answers true when the wait has just ended; `seq_` is then due for the history.
  bool Update();
  // Since the start of the running or last cool-down. Setting the clock back never makes it less.
  SaveTime::Ticks Elapsed() const;

  std::string level_id_;
  bool in_cd_ = false;
  SaveTime start_time_;  // UTC
  SequencePtr seq_;
  int cd_time_ = 0;  // seconds
  PerSide<bool> s_in_cd_{};

  // The start on the clock that cannot be set; known only in the run that started the cool-down.
  std::optional<double> real_start_;
};
