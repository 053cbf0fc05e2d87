/*
 * Keeps the progress of one game, mostly as a record per letter that queries look up with
 * FindLevel and writes obtain through Level, which creates it. A submission enters through
 * SetNewEnding and goes either straight into the history or into a cool-down; UpdateLevel later
 * moves a finished cool-down into the history. Both routes end in AddToHistory, which rechecks the
 * stored entries against the story data. The remaining state, such as flags, mailbox and
 * countdown, stands apart from the letters.
 */
#include "save/records/GameplaySave.h"

#include <algorithm>
#include <numeric>

#include "data/StoryIds.h"
#include "engine/core/Log.h"
#include "framework/Const.h"
#include "save/DataSaver.h"
#include "save/SaveHooks.h"
#include "save/records/SelectionRepair.h"
#include "save/records/Story.h"
#include "services/utility/Story.h"

namespace {

// The stored rest time is offset, so that 0 can mean "no countdown" and a value below the offset "run out".
constexpr float REST_TIME_OFFSET = 10;
// Any value above 0 and below the offset would do, as RestTimeZero tests only that range.
constexpr float REST_TIME_RUN_OUT = 9;

void Mark() { DataSaver::MarkGameDataModified(); }

// Writing an equal value leaves the game data unmarked, so callers can store the same state
// repeatedly without making the save look changed.
template <class Stored, class Value>
void StoreAndMarkChange(Stored& stored, const Value& value) {
  if (stored == value) return;
  stored = value;
  Mark();
}

// The judge's "UNKNOWN" is no ending: it has no rank, no reputation and no changes.
bool IsEnding(std::string_view level_id, int side, std::string_view ending_id) {
  return !StoryData().GetEndingRank(level_id, side, ending_id).empty();
}

}  // namespace

// The record can be changed through the result even though the method is const, because the map
// holds shared pointers. Null means that nothing has been written for the letter yet.
LevelSave* GameplaySave::FindLevel(std::string_view level_id) const {
  const auto* level = FindEntry(level_saves_, level_id);
  return level ? level->get() : nullptr;
}

// Creating a record is a change in itself and is marked here, so queries must use FindLevel
// instead. The map shares ownership, which keeps the returned reference valid after the local
// pointer is gone.
LevelSave& GameplaySave::Level(std::string_view level_id) {
  if (LevelSave* level = FindLevel(level_id)) return *level;
  const auto level = std::make_shared<LevelSave>();
  level->Init(level_id, false);
  level_saves_.emplace(level->level_id_, level);
  Mark();
  return *level;
}

bool GameplaySave::GetLock(std::string_view level_id) const {
  const LevelSave* level = FindLevel(level_id);
  return !level || level->GetLock();
}

void GameplaySave::SetLock(std::string_view level_id, bool block) {
  // A letter without a record already reads as locked, so locking it needs no record; only
  // unlocking creates one.
  if (!block || FindLevel(level_id)) Level(level_id).SetLock(block);
}

bool GameplaySave::GetLetterRead(std::string_view level_id, int side) const {
  const LevelSave* level = FindLevel(level_id);
  return level && IsSide(side) && level->letter_readed_[side];
}

void GameplaySave::SetLetterRead(std::string_view level_id, int side) {
  // Checked before anything else, so a bad side neither creates a record nor indexes outside the
  // array.
  if (!IsSide(side)) return;
  if (!FindLevel(level_id)) {
    engine::LogError(
        "SetLetterRead Failed: level_id not exist: {} Only possible happened when manually delete level data.",
        level_id);
  }
  // After the logged error the record is created all the same, and the read mark is kept.
  Level(level_id).letter_readed_[side] = true;
  Mark();
}

bool GameplaySave::GetHintEnabled(std::string_view level_id) const {
  const LevelSave* level = FindLevel(level_id);
  return level && level->GetHintEnabled();
}

void GameplaySave::SetHintEnabled(std::string_view level_id) {
  // Unlike most setters here this one creates no record: for a letter without one the call does
  // nothing.
  if (LevelSave* level = FindLevel(level_id)) {
    level->SetHintEnabled();
    Mark();
  }
}

int GameplaySave::GetRankState(std::string_view level_id, int side, std::string_view rankid) const {
  const LevelSave* level = FindLevel(level_id);
  return level ? level->GetRankState(side, rankid) : RankSave::STATE_NA;
}

void GameplaySave::SetRankState(std::string_view level_id, int side, std::string_view rankid, int state) {
  Level(level_id).SetRankState(side, rankid, state);
}

std::string GameplaySave::GetHighestRank(std::string_view level_id, int side) const {
  const LevelSave* level = FindLevel(level_id);
  return level ? level->GetHighestRank(side) : std::string();
}

std::string GameplaySave::GetSelectedEndingId(std::string_view level_id, int side, bool consider_temp_values) {
  if (const auto& temporary_ending = SaveHooks::Current().temporary_ending; consider_temp_values && temporary_ending) {
    // An empty answer means that no ending is being tried out for this side, and the stored
    // selection below applies.
    if (std::optional<std::string> id = temporary_ending(level_id, side)) return *id;
  }
  LevelSave* level = FindLevel(level_id);
  return level ? level->GetSelectedEndingId(side) : std::string();
}

void GameplaySave::SetSelectedEndingId(std::string_view level_id, int side, std::string_view ending_id) {
  SelectionRepair(*this).Select(std::string(level_id), side, std::string(ending_id));
}

bool GameplaySave::GetDoubleS(std::string_view level_id) const {
  const LevelSave* level = FindLevel(level_id);
  return level && level->double_s_;
}

int GameplaySave::GetDoubleSCount() const {
  return static_cast<int>(
      std::ranges::count_if(level_saves_, [](const auto& level) { return level.second->double_s_; }));
}

// Judges each side by itself but files the arrangement as a whole. If one side reaches a new
// rewriting ending that is not a default one and the other repeats a known ending, the answer is
// true for the first side only, yet both sides wait in the cool-down together.
PerSide<bool> GameplaySave::SetNewEnding(std::string_view level_id, const Arrangement& blocks,
                                         const PerSide<std::string>& rank_id) {
  PerSide<bool> rewritten{};
  const SequencePtr ss = SequenceSave::ConvertToSequenceSave(blocks, rank_id, StoryData().GetRowCount(level_id));
  if (ss->rowcount_ == 0) return rewritten;  // not a letter; the lookup has logged it

  LevelSave& level = Level(level_id);
  bool must_wait = false;
  for (int side = 0; side < ss->rowcount_; ++side) {
    const std::string& id = rank_id[side];
    // Must come before the three lookups below: an ending reached earlier earns no reputation
    // again, and the judge's unknown result has nothing to look up.
    if (level.GetRankState(side, id) != RankSave::STATE_NA || !IsEnding(level_id, side, id)) continue;
    ss->rep_[side] = StoryData().GetRep(level_id, side, id);
    rewritten[side] = StoryData().GetEndingChanged(level_id, side, id);
    // A default ending can rewrite the letter without a wait, so the answer may be true for a side
    // while the arrangement goes directly into the history.
    must_wait |= rewritten[side] && !Utility::IsDefaultEndingId(id);
  }
  must_wait ? SetCd(level_id, ss) : AddToHistory(level_id, ss);
  level.last_rank_checked_ = false;
  Mark();
  return rewritten;
}

bool GameplaySave::HasNewEnding(std::string_view level_id) const {
  const SequencePtr last = GetLastHistory(level_id);
  // The 64-bit start value makes accumulate add in 64 bits. The sides are summed, so one side with
  // reputation is enough when the other has 0.
  return last && std::accumulate(last->rep_.begin(), last->rep_.end(), int64_t{0}) > 0;
}

bool GameplaySave::GetLastRankChecked(std::string_view level_id) const {
  const LevelSave* level = FindLevel(level_id);
  // Without a record there is no result left to look at, so the answer is true, unlike the other
  // yes-or-no queries on a missing letter except GetLock.
  return !level || level->last_rank_checked_;
}

void GameplaySave::SetLastRankChecked(std::string_view level_id, bool check) {
  LevelSave& level = Level(level_id);
  level.last_rank_checked_ = check;
  level.SetLastRepGotten();
  Mark();
}

void GameplaySave::SetLastRankCheckedAndNewRep(std::string_view level_id, bool check, int rep) {
  SetLastRankChecked(level_id, check);
  SetRep(rep);
}

bool GameplaySave::HasHistory(std::string_view level_id) const {
  const LevelSave* level = FindLevel(level_id);
  return level && level->HasHistory();
}

const std::vector<SequencePtr>& GameplaySave::GetHistories(std::string_view level_id) const {
  // Gives the returned reference something lasting to point at when the letter has no record.
  static const std::vector<SequencePtr> NONE;
  const LevelSave* level = FindLevel(level_id);
  return level ? level->GetHistories() : NONE;
}

SequencePtr GameplaySave::GetDefaultHistory(std::string_view level_id) const {
  const LevelSave* level = FindLevel(level_id);
  return level ? level->GetDefaultHistory() : nullptr;
}

SequencePtr GameplaySave::GetLastHistory(std::string_view level_id) const {
  const LevelSave* level = FindLevel(level_id);
  return level ? level->GetLastHistory() : nullptr;
}

SequencePtr GameplaySave::GetLastTry(std::string_view level_id) const {
  const LevelSave* level = FindLevel(level_id);
  return level ? level->GetLastTry() : nullptr;
}

void GameplaySave::SetLastTry(std::string_view level_id, const Arrangement& blocks) {
  SequencePtr last_try = SequenceSave::ConvertToSequenceSave(blocks, {}, StoryData().GetRowCount(level_id));
  // A try is stored without ranks, and this flag records that it was never judged.
  last_try->present_.judged = false;
  Level(level_id).SetLastTry(std::move(last_try));
  Mark();
}

// The entry goes in first, so that the pass over the histories covers it too. That pass visits all
// letters, not just this one.
void GameplaySave::AddToHistory(std::string_view level_id, const SequencePtr& seq) {
  Level(level_id).AddToHistory(seq);
  UpdateHistoriesAvailability();
  StoryData().TestProfilesGroups(level_id);
}

void GameplaySave::UpdateHistoriesAvailability() {
  const DataManager& data = StoryData();
  for (const auto& [level_id, level] : level_saves_) {
    // Entries of a letter that the story does not have keep the flag they had, since there is
    // nothing to check them against.
    if (!data.HasLevel(level_id)) continue;
    const int row_count = data.GetRowCount(level_id);
    for (const SequencePtr& entry : level->GetHistories()) {
      // An entry with more sides than the letter has now is invalid at once: with 2 sides stored
      // and 1 row left, the loop is skipped and no missing side is looked up.
      bool valid = entry->rowcount_ <= row_count;
      for (int side = 0; valid && side < entry->rowcount_; ++side) {
        valid = data.CheckEndingAvailability(level_id, side, entry->rank_id_[side]);
      }
      // Entries are shared, so other holders of the same pointer see the new flag as well.
      StoreAndMarkChange(entry->invalid_, !valid);
    }
  }
}

void GameplaySave::SetCd(std::string_view level_id, const SequencePtr& ss) { Level(level_id).SetCd(ss); }

// Does nothing until the level reports that its wait has ended. The endings are set as achieved
// before AddToHistory, so its availability and profile checks run with them in place.
void GameplaySave::UpdateLevel(std::string_view level_id) {
  LevelSave* level = FindLevel(level_id);
  if (!level || !level->Update()) return;
  // Holding a shared pointer of its own keeps the arrangement alive whatever happens to the
  // cool-down record in the calls below.
  const SequencePtr seq = level->cd_.seq_;
  // The smaller count guards against a stored arrangement with more sides than the letter has in
  // the story data.
  for (int side = 0; side < std::min(seq->rowcount_, StoryData().GetRowCount(level_id)); ++side) {
    level->SetRankState(side, seq->rank_id_[side], RankSave::STATE_A);
    StoryData().TestProfilesGroups(level_id, side);
  }
  AddToHistory(level_id, seq);
}

const CdSave* GameplaySave::GetCdSave(std::string_view level_id) const {
  const LevelSave* level = FindLevel(level_id);
  return level ? &level->cd_ : nullptr;
}

bool GameplaySave::GetInCd(std::string_view level_id) const {
  const CdSave* cd = GetCdSave(level_id);
  return cd && cd->in_cd_;
}

bool GameplaySave::GetInCd(std::string_view level_id, int side) const {
  const CdSave* cd = GetCdSave(level_id);
  // The side is checked before it is used as an index, so an invalid one reads as not waiting.
  return cd && IsSide(side) && cd->s_in_cd_[side];
}

std::string GameplaySave::GetCdStartTime(std::string_view level_id) const {
  const LevelSave* level = FindLevel(level_id);
  return level ? level->GetCdStartTime() : std::string();
}

double GameplaySave::GetCdPastTime(std::string_view level_id) const {
  const LevelSave* level = FindLevel(level_id);
  return level ? level->GetCdPastTime() : 0;
}

// One unlocked letter is enough to unlock a person. Someone without letters stays locked, because
// none_of is true for an empty list.
bool GameplaySave::GetPersonLock(std::string_view name_code, bool use_recent_unlock_list,
                                 const Ids& unlock_level_ids) const {
  // This person's lock is decided by the letters listed under the other code.
  if (name_code == person::GAP) name_code = person::HERON;
  return std::ranges::none_of(StoryData().GetPersonLevelIDs(name_code), [&](const std::string& id) {
    return ListsId(unlock_level_ids, id) || (use_recent_unlock_list && ListsId(levels_to_unlock_saves_, id)) ||
           !GetLock(id);
  });
}

// `hack` works in both directions: it opens the first two codes without the good ending, but adds
// a condition for the third. Everyone else needs a letter whose side under their code has been
// read.
bool GameplaySave::CheckPersonNameAvailable(std::string_view name_code, bool hack) const {
  if (name_code == person::HERON || name_code == person::GAP) return hack || Ending >= ENDING_GOOD;
  if (hack && name_code == person::LODGER && !GetLetterRead(level::LODGER_NAMED, 0)) return false;

  const DataManager& data = StoryData();
  return std::ranges::any_of(data.GetPersonLevelIDs(name_code), [&](const std::string& id) {
    for (int side = 0; side < data.GetRowCount(id); ++side) {
      // The first side with the code decides for this letter; if that side is unread, the search
      // goes on with the next letter.
      if (data.GetPersonNameCode(id, side) == name_code) return GetLetterRead(id, side);
    }
    return false;
  });
}

bool GameplaySave::IsProfilesAvailable() const {
  return std::ranges::any_of(StoryData().GetProfilesCharacters(),
                             [&](const std::string& character) { return CheckPersonNameAvailable(character, false); });
}

void GameplaySave::SetRep(int rep) {
  reputation_ = rep;
  Mark();
}

void GameplaySave::SetFlagValue(std::string_view flag_key, std::string_view flag_value) {
  if (!flag_value.empty()) {
    // A new key starts with empty text, which differs from any value that gets this far, so adding
    // a flag always marks the change.
    StoreAndMarkChange(Created(flag_saves_)[std::string(flag_key)], flag_value);
  } else if (flag_saves_) {
    flag_saves_->erase(flag_key);
  }
}

// Marks the removal, unlike setting an empty value, and answers whether there was a flag to
// remove.
bool GameplaySave::ClearFlagValue(std::string_view flag_key) {
  if (!flag_saves_ || flag_saves_->erase(flag_key) == 0) return false;
  Mark();
  return true;
}

void GameplaySave::SetStoryRead(std::string_view story_id) {
  story_saves_[std::string(story_id)] = true;
  Mark();
}

void GameplaySave::SetTutorialRead(std::string_view tutorial_id) {
  tutorial_saves_[std::string(tutorial_id)] = true;
  Mark();
}

void GameplaySave::ClearTutorialRead(std::string_view tutorial_id) {
  tutorial_saves_.erase(tutorial_id);
  Mark();
}

void GameplaySave::SetLevelsToUnlock(std::optional<Ids> levels_to_unlock) {
  // Passing nothing clears the list, and clearing an empty one is no change. A list that is passed
  // is stored and marked even if it is empty or equal to the present one.
  if (!levels_to_unlock && levels_to_unlock_saves_.empty()) return;
  levels_to_unlock_saves_ = std::move(levels_to_unlock).value_or(Ids());
  Mark();
}

void GameplaySave::RemoveLevelFromLevelsToUnlock(std::string_view level_to_remove) {
  const auto found = std::ranges::find(levels_to_unlock_saves_, level_to_remove);
  if (found == levels_to_unlock_saves_.end()) return;
  // Only the first match goes; if an id were listed twice, the second would remain.
  levels_to_unlock_saves_.erase(found);
  Mark();
}

std::vector<int> GameplaySave::GetOccupiedSlots() const {
  std::vector<int> slots;
  for (const auto& envelope : envelope_saves_) slots.push_back(envelope.first);
  return slots;
}

std::string GameplaySave::GetEnvelopeSlot(int slot) const {
  const auto found = envelope_saves_.find(slot);
  return found == envelope_saves_.end() ? std::string() : found->second;
}

// An empty key clears the slot and marks only if something was in it. Writing a key marks even
// when the slot already held the same one.
void GameplaySave::SetEnvelopeSlot(int slot, std::string_view level_id_and_side) {
  if (!level_id_and_side.empty()) {
    envelope_saves_[slot] = level_id_and_side;
    Mark();
  } else if (envelope_saves_.erase(slot) > 0) {
    Mark();
  }
}

void GameplaySave::SetLastLevelId(std::string_view level_id) { StoreAndMarkChange(last_level_id_, level_id); }

void GameplaySave::SetLastNameCode(std::string_view name_code) { StoreAndMarkChange(last_name_code_, name_code); }

// Only a value above 10 counts down. SetRestTime(30) stores 40; after 30.5 seconds the value would
// be 9.5 and is set to 9, which further calls leave alone.
void GameplaySave::Update(float time_elapsed) {
  if (rest_time_ <= REST_TIME_OFFSET) return;
  rest_time_ -= time_elapsed;
  if (rest_time_ < REST_TIME_OFFSET) rest_time_ = REST_TIME_RUN_OUT;
}

// The cast cuts the fraction off, so a stored 10.5 reads as 0 while half a second remains;
// RestTimeZero tells whether the time is up. Without a countdown the result is -10, and after it
// ran out -1.
int GameplaySave::GetRestTime() const { return static_cast<int>(rest_time_ - REST_TIME_OFFSET); }

void GameplaySave::SetRestTime(int time) {
  // A time of 0 stores 10, which already counts as run out, while -10 stores 0 and so removes the
  // countdown.
  StoreAndMarkChange(rest_time_, static_cast<float>(time) + REST_TIME_OFFSET);
}

// The lower bound keeps a game without a countdown, stored as 0, from looking like one whose time
// is up.
bool GameplaySave::RestTimeZero() const { return rest_time_ > 0 && rest_time_ <= REST_TIME_OFFSET; }

void GameplaySave::ForgetMissingLetters() {
  const DataManager& data = StoryData();
  std::erase_if(levels_to_unlock_saves_, [&](const std::string& id) { return !data.HasLevel(id); });

  SaveMap<int, std::string> envelopes;
  for (const auto& [slot, key] : envelope_saves_) {
    // Only the part before the separator is the letter's id, so "0012:R" is looked up as "0012". A
    // key without a separator is looked up whole, because substr takes npos as the rest of the
    // text.
    if (data.HasLevel(key.substr(0, key.find(CONST::LEVEL_ID_SIDE_SEPARATOR)))) envelopes.emplace(slot, key);
  }
  envelope_saves_ = std::move(envelopes);

  if (!data.HasLevel(last_level_id_)) last_level_id_.clear();
  // People are checked against the story's own list of name codes, since a code is not a letter
  // id.
  if (!ListsId(data.GetPersonNameCodes(), last_name_code_)) last_name_code_.clear();
}
