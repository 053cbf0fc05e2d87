// The part of SaveData that forwards to the game in progress. GameplaySave and ProfilesSave describe each operation.
#pragma once

#include <memory>

#include "data/Progress.h"
#include "save/records/GameplaySave.h"

// Puts the operations of the current GameplaySave behind one object that can outlive a single
// game. Each call finds the game anew through Game(), so a replaced gameplay_save_ takes effect at
// the next call, and callers need no null check. Methods marked override can also be reached by
// code that knows just ProgressView or ProgressWriter; the others need this class. Arguments are
// passed on unchecked, so the rules on ids and sides are those of GameplaySave.
class ProgressAccess : public virtual ProgressView, public virtual ProgressWriter {
 public:
  using Ids = GameplaySave::Ids;

  // Letters and their endings.
  bool GetLock(std::string_view level_id) const override { return Game().GetLock(level_id); }
  // With no game in progress, this and the other setters write to no_game_. The call succeeds, but
  // nothing of it is carried over into the game that is installed later.
  void SetLock(std::string_view level_id, bool block) override { Game().SetLock(level_id, block); }
  bool GetLetterRead(std::string_view level_id, int side) const override {
    return Game().GetLetterRead(level_id, side);
  }
  void SetLetterRead(std::string_view level_id, int side) { Game().SetLetterRead(level_id, side); }
  bool GetHintEnabled(std::string_view level_id) const { return Game().GetHintEnabled(level_id); }
  void SetHintEnabled(std::string_view level_id) { Game().SetHintEnabled(level_id); }
  int GetRankState(std::string_view level_id, int side, std::string_view rankid) const override {
    return Game().GetRankState(level_id, side, rankid);
  }
  void SetRankState(std::string_view level_id, int side, std::string_view rankid, int state) {
    Game().SetRankState(level_id, side, rankid, state);
  }
  std::string GetHighestRank(std::string_view level_id, int side) const {
    return Game().GetHighestRank(level_id, side);
  }
  // consider_temp_values has no default, so a caller has to say whether temporary values count; it
  // is passed on as given.
  std::string GetSelectedEndingId(std::string_view level_id, int side, bool consider_temp_values) const override {
    return Game().GetSelectedEndingId(level_id, side, consider_temp_values);
  }
  void SetSelectedEndingId(std::string_view level_id, int side, std::string_view ending_id) {
    Game().SetSelectedEndingId(level_id, side, ending_id);
  }
  bool GetDoubleS(std::string_view level_id) const override { return Game().GetDoubleS(level_id); }
  int GetDoubleSCount() const override { return Game().GetDoubleSCount(); }

  // Submissions, history and cool-downs.
  PerSide<bool> SetNewEnding(std::string_view level_id, const Arrangement& blocks,
                             const PerSide<std::string>& rank_id) {
    // The answer holds one bool per side, so the sides of a single submission can come out
    // differently.
    return Game().SetNewEnding(level_id, blocks, rank_id);
  }
  bool HasNewEnding(std::string_view level_id) const { return Game().HasNewEnding(level_id); }
  bool GetLastRankChecked(std::string_view level_id) const { return Game().GetLastRankChecked(level_id); }
  void SetLastRankChecked(std::string_view level_id, bool check) { Game().SetLastRankChecked(level_id, check); }
  void SetLastRankCheckedAndNewRep(std::string_view level_id, bool check, int rep) {
    Game().SetLastRankCheckedAndNewRep(level_id, check, rep);
  }
  bool HasHistory(std::string_view level_id) const override { return Game().HasHistory(level_id); }
  // A reference, not a copy. Replacing gameplay_save_ can destroy the game behind it, so ask again
  // after a load or a new game instead of keeping it.
  const std::vector<SequencePtr>& GetHistories(std::string_view level_id) const {
    return Game().GetHistories(level_id);
  }
  SequencePtr GetDefaultHistory(std::string_view level_id) const { return Game().GetDefaultHistory(level_id); }
  SequencePtr GetLastHistory(std::string_view level_id) const { return Game().GetLastHistory(level_id); }
  SequencePtr GetLastTry(std::string_view level_id) const { return Game().GetLastTry(level_id); }
  // Takes a bare arrangement, whereas AddToHistory and SetCd want a sequence that has already been
  // made.
  void SetLastTry(std::string_view level_id, const Arrangement& blocks) { Game().SetLastTry(level_id, blocks); }
  void AddToHistory(std::string_view level_id, const SequencePtr& seq) { Game().AddToHistory(level_id, seq); }
  void SetCd(std::string_view level_id, const SequencePtr& ss) { Game().SetCd(level_id, ss); }
  void UpdateLevel(std::string_view level_id) { Game().UpdateLevel(level_id); }
  // Asks about the letter without naming a side; the overload below asks about one side of it.
  bool GetInCd(std::string_view level_id) const { return Game().GetInCd(level_id); }
  bool GetInCd(std::string_view level_id, int side) const { return Game().GetInCd(level_id, side); }
  // A plain pointer that gives the caller no ownership: do not delete it, and do not hold it
  // beyond the current game.
  const CdSave* GetCdSave(std::string_view level_id) const { return Game().GetCdSave(level_id); }
  std::string GetCdStartTime(std::string_view level_id) const { return Game().GetCdStartTime(level_id); }
  double GetCdPastTime(std::string_view level_id) const { return Game().GetCdPastTime(level_id); }

  // The story.
  int GetRep() const override { return Game().GetRep(); }
  void SetRep(int rep) { Game().SetRep(rep); }
  std::string GetFlagValue(std::string_view flag_key) const { return Game().GetFlagValue(flag_key); }
  void SetFlagValue(std::string_view flag_key, std::string_view flag_value) {
    Game().SetFlagValue(flag_key, flag_value);
  }
  bool ClearFlagValue(std::string_view flag_key) { return Game().ClearFlagValue(flag_key); }
  // With no game the answer is false and no_game_ is not asked, so a story marked as read before a
  // game began cannot show here. CheckProfilesOpened has the same guard.
  bool GetStoryRead(std::string_view story_id) const override {
    return gameplay_save_ && Game().GetStoryRead(story_id);
  }
  void SetStoryRead(std::string_view story_id) { Game().SetStoryRead(story_id); }
  bool GetTutorialRead(std::string_view tutorial_id) const { return Game().GetTutorialRead(tutorial_id); }
  void SetTutorialRead(std::string_view tutorial_id) { Game().SetTutorialRead(tutorial_id); }
  void ClearTutorialRead(std::string_view tutorial_id) { Game().ClearTutorialRead(tutorial_id); }
  int GetRestTime() const { return Game().GetRestTime(); }
  void SetRestTime(int time) { Game().SetRestTime(time); }
  bool RestTimeZero() const { return Game().RestTimeZero(); }
  EEnding GetEnding() const { return Game().Ending; }
  // Assigns the field directly. TryAutoSave writes only modified data, so a caller that changes
  // nothing else must also call DataSaver::MarkGameDataModified for the ending to be auto-saved.
  void SetEnding(EEnding ending) { Game().Ending = ending; }  // marks nothing

  // The map and its mailbox.
  const Ids& GetLevelsToUnlock() const { return Game().GetLevelsToUnlock(); }
  // Taken by value and moved on, so a temporary list is not copied. An empty optional is passed on
  // as such and is not turned into an empty list.
  void SetLevelsToUnlock(std::optional<Ids> levels_to_unlock) { Game().SetLevelsToUnlock(std::move(levels_to_unlock)); }
  void RemoveLevelFromLevelsToUnlock(std::string_view level_to_remove) {
    Game().RemoveLevelFromLevelsToUnlock(level_to_remove);
  }
  // These slots are places in the mailbox and have nothing to do with the save slots that
  // DataSaver numbers.
  std::vector<int> GetOccupiedSlots() const { return Game().GetOccupiedSlots(); }
  std::string GetEnvelopeSlot(int slot) const { return Game().GetEnvelopeSlot(slot); }
  void SetEnvelopeSlot(int slot, std::string_view level_id_and_side) {
    Game().SetEnvelopeSlot(slot, level_id_and_side);
  }
  std::string GetLastLevelId() const { return Game().GetLastLevelId(); }
  void SetLastLevelId(std::string_view level_id) { Game().SetLastLevelId(level_id); }
  // Separate from GetProfilesLastNameCode below, which forwards to a different operation; setting
  // one through this class does not call the setter of the other.
  std::string GetLastNameCode() const { return Game().GetLastNameCode(); }
  void SetLastNameCode(std::string_view name_code) { Game().SetLastNameCode(name_code); }

  // Characters and their profiles.
  bool GetPersonLock(std::string_view name_code, bool use_recent_unlock_list, const Ids& unlock_level_ids = {}) const {
    // When unlock_level_ids is left out, it refers to an empty temporary that lives only until the
    // calling expression ends.
    return Game().GetPersonLock(name_code, use_recent_unlock_list, unlock_level_ids);
  }
  bool CheckPersonNameAvailable(std::string_view name_code, bool hack_pi) const {
    return Game().CheckPersonNameAvailable(name_code, hack_pi);
  }
  bool UnlockProfilesAvatar(std::string_view name_code, int unlock_level) {
    return Game().UnlockProfilesAvatar(name_code, unlock_level);
  }
  bool CheckProfilesAvatarUnlocked(std::string_view name_code) const {
    return Game().CheckProfilesAvatarUnlocked(name_code);
  }
  bool CheckProfilesAvatar2Unlocked(std::string_view name_code) const {
    return Game().CheckProfilesAvatar2Unlocked(name_code);
  }
  bool UnlockProfilesImage(std::string_view image_id) { return Game().UnlockProfilesImage(image_id); }
  bool CheckProfilesImageUnlocked(std::string_view image_id) const {
    return Game().CheckProfilesImageUnlocked(image_id);
  }
  bool CheckProfilesImageAvailable(std::string_view name_code) const {
    return Game().CheckProfilesImageAvailable(name_code);
  }
  bool SetProfilesGroup(std::string_view character, std::string_view group_id, std::string_view item_id) override {
    return Game().SetProfilesGroup(character, group_id, item_id);
  }
  std::string GetProfilesGroup(std::string_view character, std::string_view group_id) const override {
    return Game().GetProfilesGroup(character, group_id);
  }
  // The one forward whose name differs: the operation to look for in GameplaySave is
  // CheckProfilesItemNew.
  bool CheckProfilesNew(std::string_view name_code) const { return Game().CheckProfilesItemNew(name_code); }
  void MarkProfilesItemAsViewed(std::string_view name_code) { Game().MarkProfilesItemAsViewed(name_code); }
  bool IsProfilesAvailable() const { return Game().IsProfilesAvailable(); }
  void OpenProfiles() { Game().OpenProfiles(); }
  bool CheckProfilesOpened() const override { return gameplay_save_ && Game().CheckProfilesOpened(); }
  std::string GetProfilesLastNameCode() const { return Game().GetProfilesLastNameCode(); }
  void SetProfilesLastNameCode(std::string_view name_code) { Game().SetProfilesLastNameCode(name_code); }

  // Null from start-up until the title screen begins a game.
  std::shared_ptr<GameplaySave> gameplay_save_;

 private:
  // Const, yet it returns a game that can be changed: a const shared_ptr still points to a
  // non-const object, and no_game_ is mutable. Both branches are therefore lvalues of the same
  // type, and the reference is to the real object, not to a copy. A const method here promises
  // only that gameplay_save_ itself stays in place, not that the game is untouched.
  GameplaySave& Game() const { return gameplay_save_ ? *gameplay_save_ : no_game_; }

  // Answers in place of the missing game, as one not yet begun; it is never saved.
  mutable GameplaySave no_game_;
};
