// The progress of one game: everything that a slot holds besides the collections.
//
// A letter gets its record with the first write that needs one. Until then it reads as locked, unread and without
// history. Every change marks the game data modified unless its comment says otherwise.
#pragma once

#include <memory>
#include <optional>

#include "save/records/LevelSave.h"
#include "save/records/ProfilesSave.h"

enum EEnding : int32_t { ENDING_NONE = 0, ENDING_BAD = 1, ENDING_GOOD = 2 };

class GameplaySave : public ProfilesSave {
 public:
  using Ids = std::vector<std::string>;

  void Init() { *this = {}; }

  // Letters.
  bool GetLock(std::string_view level_id) const;
  void SetLock(std::string_view level_id, bool block);
  bool GetLetterRead(std::string_view level_id, int side) const;
  void SetLetterRead(std::string_view level_id, int side);
  bool GetHintEnabled(std::string_view level_id) const;
  void SetHintEnabled(std::string_view level_id);

  // Endings.
  int GetRankState(std::string_view level_id, int side, std::string_view rankid) const;
  void SetRankState(std::string_view level_id, int side, std::string_view rankid, int state);
  std::string GetHighestRank(std::string_view level_id, int side) const;
  // The temporary values are the endings being tried out on the map.
  std::string GetSelectedEndingId(std::string_view level_id, int side, bool consider_temp_values = false);
  // Also replaces every selection, in any letter, that is no longer available as a result.
  void SetSelectedEndingId(std::string_view level_id, int side, std::string_view ending_id);
  bool GetDoubleS(std::string_view level_id) const;
  int GetDoubleSCount() const;

  // Submissions. SetNewEnding answers, for each side, whether it reached a new ending that rewrites the letter.
  PerSide<bool> SetNewEnding(std::string_view level_id, const Arrangement& blocks, const PerSide<std::string>& rank_id);
  // Whether the last history entry has reputation that the player has not been shown.
  bool HasNewEnding(std::string_view level_id) const;
  bool GetLastRankChecked(std::string_view level_id) const;
  void SetLastRankChecked(std::string_view level_id, bool check);
  void SetLastRankCheckedAndNewRep(std::string_view level_id, bool check, int rep);

  // History. The pointers are null for none.
  bool HasHistory(std::string_view level_id) const;
  const std::vector<SequencePtr>& GetHistories(std::string_view level_id) const;
  SequencePtr GetDefaultHistory(std::string_view level_id) const;
  SequencePtr GetLastHistory(std::string_view level_id) const;
  SequencePtr GetLastTry(std::string_view level_id) const;
  void SetLastTry(std::string_view level_id, const Arrangement& blocks);
  void AddToHistory(std::string_view level_id, const SequencePtr& seq);
  void UpdateHistoriesAvailability();

  // Cool-downs.
  void SetCd(std::string_view level_id, const SequencePtr& ss);
  // Ends a cool-down whose time is up: its endings become achieved and its arrangement joins the history.
  void UpdateLevel(std::string_view level_id);
  bool GetInCd(std::string_view level_id) const;
  bool GetInCd(std::string_view level_id, int side) const;
  const CdSave* GetCdSave(std::string_view level_id) const;
  std::string GetCdStartTime(std::string_view level_id) const;
  double GetCdPastTime(std::string_view level_id) const;

  // Characters. A letter in `unlock_level_ids`, or with the flag one in the mailbox, counts as unlocked.
  bool GetPersonLock(std::string_view name_code, bool use_recent_unlock_list, const Ids& unlock_level_ids = {}) const;
  bool CheckPersonNameAvailable(std::string_view name_code, bool hack) const;
  bool IsProfilesAvailable() const;

  // Story. A flag that is not set reads as empty, and setting it empty removes it without marking.
  int GetRep() const { return reputation_; }
  void SetRep(int rep);
  std::string GetFlagValue(std::string_view flag_key) const { return ValueOf(flag_saves_, flag_key); }
  void SetFlagValue(std::string_view flag_key, std::string_view flag_value);
  bool ClearFlagValue(std::string_view flag_key);
  bool GetStoryRead(std::string_view story_id) const { return ValueOf(story_saves_, story_id); }
  void SetStoryRead(std::string_view story_id);
  bool GetTutorialRead(std::string_view tutorial_id) const { return ValueOf(tutorial_saves_, tutorial_id); }
  void SetTutorialRead(std::string_view tutorial_id);
  void ClearTutorialRead(std::string_view tutorial_id);

  // The mailbox. An envelope slot holds a key such as "0012:R", or is empty.
  const Ids& GetLevelsToUnlock() const { return levels_to_unlock_saves_; }
  void SetLevelsToUnlock(std::optional<Ids> levels_to_unlock);
  void RemoveLevelFromLevelsToUnlock(std::string_view level_to_remove);
  std::vector<int> GetOccupiedSlots() const;
  std::string GetEnvelopeSlot(int slot) const;
  void SetEnvelopeSlot(int slot, std::string_view level_id_and_side);

  // Where the map was left.
  const std::string& GetLastLevelId() const { return last_level_id_; }
  void SetLastLevelId(std::string_view level_id);
  const std::string& GetLastNameCode() const { return last_name_code_; }
  void SetLastNameCode(std::string_view name_code);

  // The countdown to the closing chapter, in seconds. It reads negative before it is set and once it has run out.
  void Update(float time_elapsed);
  int GetRestTime() const;
  void SetRestTime(int time);
  bool RestTimeZero() const;

  // For a loaded game: the mailbox and the map's position let go of letters and people the story no longer has.
  // Their records stay, in case they come back.
  void ForgetMissingLetters();

  IdMap<std::shared_ptr<LevelSave>> level_saves_;
  int reputation_ = 0;
  LazyMap<std::string> flag_saves_;
  IdMap<bool> story_saves_;
  IdMap<bool> tutorial_saves_;
  Ids levels_to_unlock_saves_;
  SaveMap<int, std::string> envelope_saves_;
  std::string last_level_id_;
  std::string last_name_code_;
  float rest_time_ = 0;  // the seconds left plus 10; 0 without a countdown
  EEnding Ending = ENDING_NONE;
  double PlaySeconds = 0;   // stored in whole seconds
  int64_t saved_time_ = 0;  // SaveTime ticks, local time

 private:
  friend class SelectionRepair;

  LevelSave* FindLevel(std::string_view level_id) const;
  LevelSave& Level(std::string_view level_id);
};
