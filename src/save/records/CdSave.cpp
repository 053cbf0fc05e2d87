/*
 * Times the wait between reaching a new ending and counting it. SetCd stores the arrangement,
 * works out the length from the ranks and notes the start on two clocks; Update compares that
 * length with Elapsed and reports the end once, leaving `seq_` in place for the caller.
 */
#include "save/records/CdSave.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/Const.h"
#include "save/DataSaver.h"
#include "save/records/Story.h"

namespace {

int RankCdTime(std::string_view rank) {
  const auto found = CONST::RANK_CD_TIME().find(rank);
  return found == CONST::RANK_CD_TIME().end() ? 0 : found->second;
}

}  // namespace

void CdSave::Init(std::string_view level_id) {
  *this = {};
  level_id_ = level_id;
  start_time_ = SaveTime::Utc(engine::Time::UtcNow());
  seq_ = std::make_shared<SequenceSave>();
  seq_->Init();
}

void CdSave::SetCd(SequencePtr ss, const PerSide<bool>& waiting) {
  if (in_cd_) {
    engine::LogError("CdSave has already be in CD.");
    return;
  }
  seq_ = std::move(ss);
  in_cd_ = true;
  s_in_cd_ = waiting;

  int total = 0;
  for (int side = 0; side < MAX_SIDES_PER_LEVEL; ++side) {
    if (waiting[side]) total += RankCdTime(StoryData().GetEndingRank(level_id_, side, seq_->rank_id_[side]));
  }
  const auto sides = static_cast<int>(std::ranges::count(waiting, true));
  // The wait is the mean over the waiting sides, in whole seconds: 600 and 301 give 450. A rank
  // without a listed time adds 0 but still counts as a side, and with no side waiting the next
  // Update ends the wait.
  cd_time_ = sides == 0 ? 0 : total / sides;
  start_time_ = SaveTime::Utc(engine::Time::UtcNow());
  real_start_ = engine::Time::Real();
  DataSaver::MarkGameDataModified();
}

bool CdSave::Update() {
  if (!in_cd_ || Elapsed() < std::chrono::seconds(cd_time_)) return false;
  s_in_cd_ = {};
  in_cd_ = false;
  return true;
}

SaveTime::Ticks CdSave::Elapsed() const {
  const SaveTime::Ticks by_calendar(SaveTime::Utc(engine::Time::UtcNow()).ticks - start_time_.ticks);
  if (real_start_) {
    const std::chrono::duration<double> by_real_clock(engine::Time::Real() - *real_start_);
    // The larger reading wins: if the calendar was set back and shows 5 seconds while the real
    // clock shows 40, the answer is 40.
    return std::max(by_calendar, std::chrono::round<SaveTime::Ticks>(by_real_clock));
  }
  // A start in the future means the clock went back between two runs, which took longer than any cool-down.
  return by_calendar.count() < 0 ? std::chrono::seconds(cd_time_) : by_calendar;
}
