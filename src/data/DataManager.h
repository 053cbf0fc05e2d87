// The story: its letters, people, dialogs and catalogues, and the rules that tie them to the player's progress.
//
// No lookup throws. One that is asked for a level, person, sentence or ending that does not exist, or for a side that
// the level lacks, logs an error and answers an empty value. A lookup that answers a pointer gives null for an absent
// id and logs nothing unless it says so. References and pointers stay good until the next Init.
#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Progress.h"
#include "data/StorySource.h"
#include "data/StoryTables.h"
#include "framework/LiveInstance.h"

class DataManager : public LiveInstance<DataManager> {
 public:
  using Ids = std::vector<std::string>;
  using AchievementToast = std::function<void(const std::string& achievement_id)>;

  DataManager();
  ~DataManager();

  // Loads everything, or throws StoryDataError and keeps nothing.
  void Init(const StorySource& source = BundleStorySource());

  // Binds the rules to a save record. Unbound (null), they see a game not yet begun and change nothing.
  void SetProgress(const ProgressView* view, ProgressWriter* writer);
  const ProgressView& Progress() const { return *progress_; }
  // Called once for each achievement, at the moment it is earned.
  void SetAchievementToast(AchievementToast toast) { toast_ = std::move(toast); }

  // Levels. Lookups without a level argument read the current level.
  void SetLevelID(std::string_view id) { level_id_ = id; }
  const std::string& GetLevelID() const { return level_id_; }
  bool HasLevel(std::string_view level_id) const;
  const LevelData* GetLevelData(std::string_view level_id) const;  // logs when absent
  int GetLevelCount() const { return tables_.level_count_; }
  const Ids& GetLevelIDs() const { return tables_.level_list_; }
  const std::string& GetLevelIDByNum(int num) const;
  int GetRowCount(std::string_view level_id) const;

  // Whether the level's unlock condition holds now.
  bool CheckUnlock(std::string_view level_id) const;
  // The locked levels whose moment has come, in level order. A template, or a literal id would convert to bool.
  Ids CheckUnlock(std::same_as<bool> auto actually_unlock_them) { return SweepUnlocks(actually_unlock_them); }

  // Persons.
  int GetPersonCount() const { return static_cast<int>(tables_.person_seq_.size()); }
  const Ids& GetPersonNameCodes() const { return tables_.person_seq_; }
  const std::string& GetPersonNameCode(int num) const;
  const std::string& GetPersonNameCode(std::string_view level_id, int side) const;
  int GetPersonSide(std::string_view level_id, std::string_view name_code) const;
  // Whether the writer of this side is shown with their second portrait.
  bool GetPersonAvatar2(std::string_view level_id, int side) const;
  std::string GetPersonSignName(std::string_view namecode) const;
  const Person& GetPerson(std::string_view namecode) const;
  const std::string& GetPersonFig(std::string_view code) const { return GetPerson(code).fig_; }
  int GetPersonFigureColor(std::string_view code) const { return GetPerson(code).figure_color_; }
  const std::string& GetPersonLetterBackground(std::string_view code) const { return GetPerson(code).letter_; }
  engine::Color GetPersonWindowColor(std::string_view code) const { return GetPerson(code).window_color_; }
  engine::Color GetPersonFigColor(std::string_view code) const { return GetPerson(code).fig_color_; }
  engine::Color GetPersonBGColor(std::string_view code) const { return GetPerson(code).bg_color_; }
  const std::string& GetPersonProfileBg(std::string_view code) const { return GetPerson(code).profile_bg_; }
  const Ids& GetPersonLevelIDs(std::string_view code) const { return GetPerson(code).levelids_; }
  int GetColorTheme(int side) const;
  const std::string& GetFigure(int side) const;
  const std::string& GetLFigure() const { return GetFigure(0); }
  const std::string& GetRFigure() const { return GetFigure(1); }
  const std::string& GetMFigure() const { return GetFigure(2); }

  // Sentences, dialogs and tips.
  const Sentence* GetSentence(std::string_view sentence_id) const;  // logs when absent
  const std::string& GetSentenceContentID(std::string_view level_id, std::string_view sentence_id) const;
  int GetSentenceCount(int side) const;
  int GetLCount() const { return GetSentenceCount(0); }
  int GetRCount() const { return GetSentenceCount(1); }
  int GetMCount() const { return GetSentenceCount(2); }
  // Whether this is a fixed sentence that some ending rewrites.
  bool GetSentenceChanged(std::string_view level_id, std::string_view se_id) const;
  const std::string* GetBlockTips(std::string_view id) const { return FindIn(tables_.blocks_data_, id); }
  const Ids& GetDialog(std::string_view dialog_id) const;  // quietly empty for an absent id
  bool HasDialog(std::string_view dialog_id) const { return FindIn(tables_.dialog_data_, dialog_id) != nullptr; }
  const Table<Ids>& GetDialogs() const { return tables_.dialog_data_; }
  const Table<DialogContent>& GetDialogContents() const { return tables_.dialogcontent_data_; }
  const DialogContent* GetDialogContent(std::string_view id) const { return FindIn(tables_.dialogcontent_data_, id); }
  // The dialog that lists the passages of this side's letter.
  std::string GetDialogID(std::string_view level_id, int side) const;
  std::string GetLDialogID(std::string_view level_id) const { return GetDialogID(level_id, 0); }
  std::string GetRDialogID(std::string_view level_id) const { return GetDialogID(level_id, 1); }
  std::string GetMDialogID(std::string_view level_id) const { return GetDialogID(level_id, 2); }
  std::string GetTitle(std::string_view level_id, int side) const;

  // The map. Level-side keys are read with LevelSide::Parse.
  const Ids& GetImmediatelyFollowingLevelsIdAndSide(std::string_view level_id, int side) const;
  const std::string& GetPreviousLevelIdAndSide(std::string_view level_id, int side) const;
  const std::vector<PreviousEndings>& GetPreviousEndings(std::string_view level_id, int side) const;
  const Condition* GetPreviousCondition(std::string_view level_id, int side) const;
  std::optional<GridPosition> GetLevelBlockPosition(std::string_view level_id, int side) const;
  // Whether every letter back along this side's chain has its best ending selected, as far as the chain's start or
  // a side with a condition of its own, which then decides.
  bool CheckBlockEnabled(std::string_view level_id, int side) const;

  // Music and voices; empty where the level names none.
  const std::string& GetMusic(std::string_view level_id, int side, bool s_music) const;
  const std::string& GetSSMusic(std::string_view level_id) const;
  int GetNoSSide(std::string_view level_id) const;
  const std::string* GetEndingSpecificMusic(std::string_view level_id, int side, std::string_view ending_id) const;
  const std::string& GetHelpVoice(std::string_view level_id, int side) const;

  // Endings and limits.
  const std::vector<ConditionPack>& GetConditionPacks(std::string_view level_id, int side) const;
  const std::vector<ConditionPack>& GetConditionPacks(int side) const { return GetConditionPacks(level_id_, side); }
  int GetConditionPackMax() const;
  const Table<int>& GetEndingsSort(std::string_view level_id, int side) const;
  // The ending's place in lists, lowest first; one that no pack gives comes after all others.
  int GetEndingSortKey(std::string_view level_id, int side, std::string_view ending_id) const;
  const std::vector<Limit>& GetLimits() const;
  bool CheckEndingAvailability(std::string_view level_id, int side, std::string_view ending_id) const;
  const std::string& GetEndingFallback(std::string_view level_id, int side, std::string_view ending_id) const;
  Ids GetEndingIDs(std::string_view level_id, int side, bool exclude_bad1, bool filter_conditional_endings) const;
  const Ending& GetEnding(std::string_view level_id, int side, std::string_view ending_id) const;
  // Quietly empty for an ending that the side lacks.
  const std::string& GetEndingRank(std::string_view level_id, int side, std::string_view ending_id) const;
  // Whether the ending rewrites or removes a sentence.
  bool GetEndingChanged(std::string_view level_id, int side, std::string_view ending_id) const;
  bool GetEndingChanged(int level_num, int side, std::string_view ending_id) const;
  int GetRep(std::string_view level_id, int side, std::string_view ending_id) const;
  int GetRep(int level_num, int side, std::string_view ending_id) const;
  bool GetSentenceLimitOrder(std::string_view level_id, std::string_view se_id) const;
  bool GetSentenceLimitConflict(std::string_view level_id, std::string_view se_id) const;

  // Decorations, icons and pad buttons.
  const DecoData* GetDecoData(std::string_view id) const { return FindIn(tables_.deco_data_, id); }
  const DecoData* GetSdecoData(std::string_view id) const { return FindIn(tables_.sdeco_data_, id); }
  const IconData* GetIconData(std::string_view id) const;
  const IconData* GetIconData(std::string_view platform, std::string_view id) const;
  const std::string& GetButtonMappingName(std::string_view button_name) const;
  const std::string& GetButtonMappingName(std::string_view button_name, std::string_view platform) const;

  // The collections, in file order.
  Ids GetMusicsItems() const { return KeysOf(tables_.musics_data_); }
  const MusicsData* GetMusicsItem(std::string_view id) const { return FindIn(tables_.musics_data_, id); }
  Ids GetAlbumItems() const { return KeysOf(tables_.album_data_); }
  const AlbumData* GetAlbumItem(std::string_view id) const { return FindIn(tables_.album_data_, id); }
  Ids GetImageItems() const { return KeysOf(tables_.image_data_); }
  const ImageData* GetImageItem(std::string_view id) const { return FindIn(tables_.image_data_, id); }
  Ids GetEventsItems() const { return tables_.events_data_; }
  Ids GetDocumentsItems() const { return KeysOf(tables_.documents_data_); }
  const DocumentsData* GetDocumentsItem(std::string_view id) const { return FindIn(tables_.documents_data_, id); }
  Ids GetProfilesCharacters() const { return KeysOf(tables_.profiles_groups_); }
  const Ids& GetProfilesGroups(std::string_view character) const;
  const std::vector<ProfilesData>* GetProfilesItems(std::string_view character, std::string_view group_id) const;
  Ids GetAchievementsItems() const { return KeysOf(tables_.achievements_data_); }
  const AchievementsData* GetAchievementsItem(std::string_view id) const {
    return FindIn(tables_.achievements_data_, id);
  }
  float GetAchievementsItemProgressFromSaveData(const AchievementsData& ad) const;
  float GetAchievementsItemProgressFromPlatform(const AchievementsData& ad) const;

  // Chooses anew what each profile group shows: every group, or those that a level or one side of it triggers.
  void TestProfilesGroups();
  void TestProfilesGroups(std::string_view level_id);
  void TestProfilesGroups(std::string_view level_id, int side);

  // Brings one achievement's progress up to date, and with it the achievement for earning all the others.
  void TestAndUnlockAchievementsItem(const AchievementsData& ad);
  // The same for every achievement of a category: what a screen calls when something of that kind has happened.
  void RetestAchievements(AchievementCategory category);
  // At the end of a letter or its ending: the LevelEnding achievements of that side, and the Profile ones.
  void RetestAchievementsAfterReading(std::string_view level_id, int side);

 private:
  Ids SweepUnlocks(bool actually_unlock_them);
  const LevelData& LevelOrEmpty(std::string_view level_id) const;
  const LevelData& CurrentLevelData() const { return LevelOrEmpty(level_id_); }
  // Logs, in the name of the lookup, a side that the level lacks.
  const LevelData::Side& CheckedSide(std::string_view lookup, std::string_view level_id, int side) const;
  const LevelData::Side& CheckedSideOrMiddle(std::string_view lookup, std::string_view level_id, int side) const;
  // Logs only a side that no level has.
  const LevelData::Side& QuietSide(std::string_view level_id, int side) const;
  const ConditionPack* FirstPackOf(std::string_view level_id, int side, std::string_view ending_id) const;
  // A group without a candidate is left as it is.
  void ChooseProfileItems(const std::function<bool(const ProfilesData&)>& is_candidate);
  void RecordAchievement(const AchievementsData& ad);

  StoryTables tables_;
  std::string level_id_;
  const ProgressView* progress_ = nullptr;
  ProgressWriter* writer_ = nullptr;
  AchievementToast toast_;
};
