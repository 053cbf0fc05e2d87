/*
 * Answers questions about the loaded story and joins it with the player's progress. Init fills the
 * tables, and SetProgress binds a view to read from and a writer to write to; without a view an
 * empty progress stands in, and without a writer nothing is recorded. Many lookups answer with
 * references into the tables or to shared empty values, so a missing key gives an empty record,
 * and none of these may be kept across another Init. Conditions are judged against this object and
 * ask it questions in turn, so checks of locks, letters and endings can nest.
 */
#include "data/DataManager.h"

#include <algorithm>
#include <limits>

#include "data/Achievements.h"
#include "data/NoProgress.h"
#include "data/Puzzles.h"
#include "data/StoryIds.h"
#include "data/load/StoryLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/GameConfig.h"
#include "services/utility/Platform.h"
#include "services/utility/Story.h"
#include "text/Localize.h"

using engine::LogError;

namespace {

// Stands in for a missing view, so progress_ can be used without a null check.
const NoProgress NO_PROGRESS;

// Pairs of level id and side, compared as a whole: 0013 is listed for side 1 and not for side 0.
constexpr std::pair<std::string_view, int> SECOND_PORTRAIT_SIDES[] = {
    {"0011", 0}, {"0013", 1}, {"0016", 1}, {"0040", 0}, {"0042", 0}, {"0043", 0}, {"0044", 0},
    {"0045", 0}, {"0049", 1}, {"0053", 0}, {"0055", 0}, {"0056", 0}, {"0058", 0}, {"0062", 0},
};

template <typename T>
const T& Empty() {
  // One value for each type, alive until the program ends, so a reference to it may be handed out
  // freely.
  static const T empty{};
  return empty;
}

template <typename T>
const T& OrEmpty(const T* found) {
  return found ? *found : Empty<T>();
}

// For a key that ought to exist.
template <typename T>
const T& Expect(std::string_view lookup, const Table<T>& table, std::string_view key) {
  const T* found = FindIn(table, key);
  // Logs the miss but still answers, so callers need no check of their own.
  if (!found) LogError("{} not found: {}", lookup, key);
  return OrEmpty(found);
}

const std::string& ExpectAt(std::string_view lookup, const DataManager::Ids& ids, int index) {
  if (index >= 0 && index < std::ssize(ids)) return ids[index];
  LogError("{} not found: {}", lookup, index);
  return Empty<std::string>();
}

template <typename T>
const T* FindInBoth(const Table<Table<T>>& tables, std::string_view outer, std::string_view inner) {
  const Table<T>* table = FindIn(tables, outer);
  // Both misses look the same to the caller and neither is logged.
  return table ? FindIn(*table, inner) : nullptr;
}

// For the lookups that take every side other than L and R to mean M.
int SideOrMiddle(int side) { return IsSide(side) ? side : MAX_SIDES_PER_LEVEL - 1; }

const LevelData::Side& SideOf(const LevelData& level, int side) {
  // A side from 0 to 2 has its slot even when the level has fewer rows; any other side gets the
  // empty one.
  return IsSide(side) ? level.sides_[side] : Empty<LevelData::Side>();
}

// The name of a lookup that exists once for each side, such as GetRCount.
std::string SidedName(int side, std::string_view what) {
  return fmt::format("Get{}{}", Utility::SideToSuffix(SideOrMiddle(side)), what);
}

}  // namespace

DataManager::DataManager() : progress_(&NO_PROGRESS) {}

// The puzzle result lives outside this object, so it is cleared here and in Init, lest it outlast
// the story it belongs to.
DataManager::~DataManager() { puzzle::PrisonBreakResult.reset(); }

void DataManager::Init(const StorySource& source) {
  tables_ = LoadStory(source);
  // The first level of the sequence becomes the current one, so a story needs at least one level.
  level_id_ = tables_.level_seq_.front();
  puzzle::PrisonBreakResult.reset();
}

void DataManager::SetProgress(const ProgressView* view, ProgressWriter* writer) {
  // Both objects are held by pointer and not owned; they must outlive their use here or be
  // replaced first.
  progress_ = view ? view : &NO_PROGRESS;
  writer_ = writer;
}

// Levels

bool DataManager::HasLevel(std::string_view level_id) const {
  // Asks without logging, unlike GetLevelData, so it suits ids that may well be missing.
  return FindIn(tables_.level_datas_, level_id) != nullptr;
}

const LevelData* DataManager::GetLevelData(std::string_view level_id) const {
  const LevelData* level = FindIn(tables_.level_datas_, level_id);
  if (!level) LogError("GetLevelData level not found: {}", level_id);
  return level;
}

const LevelData& DataManager::LevelOrEmpty(std::string_view level_id) const { return OrEmpty(GetLevelData(level_id)); }

const LevelData::Side& DataManager::CheckedSide(std::string_view lookup, std::string_view level_id, int side) const {
  const LevelData* level = GetLevelData(level_id);
  // A side beyond the rows is logged, yet its slot is still answered: side 2 of a level with two
  // rows logs "rowcount < 3" and gives the third slot. A missing level has been logged by
  // GetLevelData. The sum is made in 64 bits so that the largest int does not overflow.
  if (level && (side < 0 || side >= level->rowcount_)) LogError("{} Error, rowcount < {}.", lookup, int64_t{side} + 1);
  return SideOf(OrEmpty(level), side);
}

const LevelData::Side& DataManager::CheckedSideOrMiddle(std::string_view lookup, std::string_view level_id,
                                                        int side) const {
  const LevelData::Side& slot = CheckedSide(lookup, level_id, side);
  // Any side outside 0 to 2 gets the last slot, that of M. The level is looked up without logging,
  // since CheckedSide has already reported a missing one.
  return IsSide(side) ? slot : OrEmpty(FindIn(tables_.level_datas_, level_id)).sides_.back();
}

const LevelData::Side& DataManager::QuietSide(std::string_view level_id, int side) const {
  // Unlike CheckedSide, this does not mind a side beyond the level's rows.
  if (!IsSide(side)) LogError("Level {} has no side {}.", level_id, side);
  return SideOf(LevelOrEmpty(level_id), side);
}

const std::string& DataManager::GetLevelIDByNum(int num) const {
  return ExpectAt("GetLevelIDByNum level", tables_.level_seq_, num);
}

int DataManager::GetRowCount(std::string_view level_id) const { return LevelOrEmpty(level_id).rowcount_; }

bool DataManager::CheckUnlock(std::string_view level_id) const {
  // This level has a gate besides its own rule: the switching story must have been read.
  if (level_id == level::AFTER_SWITCHING && !progress_->GetStoryRead(story::SWITCHING)) return false;
  const LevelData* level = GetLevelData(level_id);
  return level && level->unlock_.Judge(*this);
}

DataManager::Ids DataManager::SweepUnlocks(bool actually_unlock_them) {
  // One pass in story order. A level that waits for a later one is found by the next sweep. When
  // nothing is written, each level is judged by the locks as they stand, so the list can be
  // shorter than what a real sweep would open.
  Ids due;
  for (const std::string& level_id : tables_.level_seq_) {
    if (!progress_->GetLock(level_id) || !CheckUnlock(level_id)) continue;
    // At once, since a later level may be waiting for this one.
    if (actually_unlock_them && writer_) writer_->SetLock(level_id, false);
    due.push_back(level_id);
  }
  return due;
}

// Persons

const std::string& DataManager::GetPersonNameCode(int num) const {
  return ExpectAt("GetPersonNameCode person", tables_.person_seq_, num);
}

const std::string& DataManager::GetPersonNameCode(std::string_view level_id, int side) const {
  return CheckedSideOrMiddle("GetPersonNameCode", level_id, side).namecode_;
}

int DataManager::GetPersonSide(std::string_view level_id, std::string_view name_code) const {
  const LevelData& level = LevelOrEmpty(level_id);
  for (int side = 0; side < MAX_SIDES_PER_LEVEL; ++side) {
    // Slots without a person have an empty code, so an empty question must not match them. The
    // first match wins, and a failure gives 0, the same as a person found on L.
    if (!name_code.empty() && level.sides_[side].namecode_ == name_code) return side;
  }
  LogError("GetPersonSide Error.");
  return 0;
}

bool DataManager::GetPersonAvatar2(std::string_view level_id, int side) const {
  return std::ranges::count(SECOND_PORTRAIT_SIDES, std::pair(level_id, side)) > 0;
}

std::string DataManager::GetPersonSignName(std::string_view namecode) const {
  return Localize("UI", "letter", "PERSON_SIGN_" + engine::ToUpper(namecode));
}

const Person& DataManager::GetPerson(std::string_view namecode) const {
  return Expect("GetPerson person", tables_.person_data_, namecode);
}

int DataManager::GetColorTheme(int side) const {
  const std::string& writer = CheckedSide("GetColorTheme", level_id_, SideOrMiddle(side)).namecode_;
  // The person is looked up without logging, so a slot that names nobody gives the colour of an
  // empty Person.
  return OrEmpty(FindIn(tables_.person_data_, writer)).figure_color_;
}

const std::string& DataManager::GetFigure(int side) const {
  return CheckedSide(SidedName(side, "Figure"), level_id_, side).figure_;
}

// Sentences and dialogs

const Sentence* DataManager::GetSentence(std::string_view sentence_id) const {
  // Searches the current level only. The caller has to be ready for null.
  const Sentence* sentence = FindIn(CurrentLevelData().sentences_, sentence_id);
  if (!sentence) LogError("GetSentence Key Error. levelid:{} seID:{}", level_id_, sentence_id);
  return sentence;
}

const std::string& DataManager::GetSentenceContentID(std::string_view level_id, std::string_view sentence_id) const {
  return Expect("GetSentenceContentID sentence", LevelOrEmpty(level_id).sentences_, sentence_id).contentID_;
}

int DataManager::GetSentenceCount(int side) const {
  return CheckedSide(SidedName(side, "Count"), level_id_, side).count_;
}

bool DataManager::GetSentenceChanged(std::string_view level_id, std::string_view se_id) const {
  return Expect("GetSentenceChanged sentence", LevelOrEmpty(level_id).sentence_tip_, se_id) == Sentence::TIP_CHANGE;
}

const DataManager::Ids& DataManager::GetDialog(std::string_view dialog_id) const {
  // A missing dialog is not logged and looks like one without steps.
  return OrEmpty(FindIn(tables_.dialog_data_, dialog_id));
}

std::string DataManager::GetDialogID(std::string_view level_id, int side) const {
  // Called for its log entry alone. The id is put together in any case, so side 1 of 0011 gives
  // 0011_R even if the level has no such row.
  CheckedSide(SidedName(side, "DialogID"), level_id, side);
  return fmt::format("{}_{}", level_id, Utility::SideToSuffix(SideOrMiddle(side)));
}

std::string DataManager::GetTitle(std::string_view level_id, int side) const {
  CheckedSide("GetTitle", level_id, side);
  // Without this a missing level would have a text looked up under a key that belongs to nothing.
  if (!HasLevel(level_id)) return {};
  return Localize("DIALOG", "content", fmt::format("{}_{}TITLE", level_id, Utility::SideToSuffix(SideOrMiddle(side))));
}

// The map

const DataManager::Ids& DataManager::GetImmediatelyFollowingLevelsIdAndSide(std::string_view level_id, int side) const {
  CheckedSide("GetNextLevelsIdAndSide", level_id, side);
  // Past this point the side is a real one, which the key is made from.
  if (!IsSide(side)) return Empty<Ids>();
  return OrEmpty(FindIn(tables_.links_to_immediately_following_levels_, Utility::LevelIdAndSide(level_id, side)));
}

const std::string& DataManager::GetPreviousLevelIdAndSide(std::string_view level_id, int side) const {
  return CheckedSide("GetPreviousLevelIdAndSide", level_id, side).previous_;
}

const std::vector<PreviousEndings>& DataManager::GetPreviousEndings(std::string_view level_id, int side) const {
  return CheckedSide("GetPreviousEndings", level_id, side).pendings_;
}

const Condition* DataManager::GetPreviousCondition(std::string_view level_id, int side) const {
  const std::optional<Condition>& condition = CheckedSide("GetPreviousCondition", level_id, side).condition_;
  // Null means that the letter has no condition of its own, and CheckBlockEnabled then goes by the
  // letter before it. The pointer leads into the tables.
  return condition ? &*condition : nullptr;
}

std::optional<GridPosition> DataManager::GetLevelBlockPosition(std::string_view level_id, int side) const {
  return CheckedSideOrMiddle("GetLevelBlockPosition", level_id, side).position_;
}

bool DataManager::CheckBlockEnabled(std::string_view level_id, int side) const {
  // Walks back from letter to letter. If C follows B and B follows A, C is open when the selected
  // endings of B and then of A are the best ones, and A has nothing before it.
  LevelSide row{std::string(level_id), side};
  // A chain longer than there are sides has met one of them twice.
  for (int steps = 0; steps <= GetLevelCount() * MAX_SIDES_PER_LEVEL; ++steps) {
    if (Utility::IsGodsMail(row.level_id)) return true;
    const LevelData::Side& slot = CheckedSide("GetPreviousCondition", row.level_id, row.side);
    // A condition settles the matter, whatever it answers; the letters further back are not looked
    // at.
    if (slot.condition_) return slot.condition_->Judge(*this);
    std::optional<LevelSide> previous = LevelSide::Parse(slot.previous_);
    // A previous entry that cannot be read as level and side, such as an empty one, counts as the
    // start of the chain.
    if (!previous) return true;
    // Step back first, since the ending in question is that of the previous letter and not of the
    // one just looked at.
    row = std::move(*previous);
    if (progress_->GetSelectedEndingId(row.level_id, row.side, true) != ending::BEST) return false;
  }
  LogError("CheckBlockEnabled: the letters before {} form a circle.", level_id);
  return false;
}

// Music and voices

const std::string& DataManager::GetMusic(std::string_view level_id, int side, bool s_music) const {
  const LevelData::Side& slot = CheckedSide("GetMusic", level_id, side);
  // The slot is the empty one in this case, so the answer is an empty name.
  if (!IsSide(side)) LogError("GetMusic Invalid Parameter: {} {}", side, s_music ? "True" : "False");
  return s_music ? slot.s_music_ : slot.music_;
}

const std::string& DataManager::GetSSMusic(std::string_view level_id) const { return LevelOrEmpty(level_id).ssmusic_; }

int DataManager::GetNoSSide(std::string_view level_id) const { return LevelOrEmpty(level_id).nosside_; }

const std::string* DataManager::GetEndingSpecificMusic(std::string_view level_id, int side,
                                                       std::string_view ending_id) const {
  // Keys are the side's letter, an underscore and the ending id. Null means that the ending has no
  // music of its own and is not logged.
  return FindIn(LevelOrEmpty(level_id).ending_specific_musics_,
                fmt::format("{}_{}", Utility::SideToSuffix(side), ending_id));
}

const std::string& DataManager::GetHelpVoice(std::string_view level_id, int side) const {
  return CheckedSide("GetHelpVoice", level_id, side).voice_;
}

// Endings and limits

const std::vector<ConditionPack>& DataManager::GetConditionPacks(std::string_view level_id, int side) const {
  return CheckedSide("GetConditionPacks", level_id, side).condition_packs_;
}

int DataManager::GetConditionPackMax() const { return CurrentLevelData().conditionpack_max_; }

const Table<int>& DataManager::GetEndingsSort(std::string_view level_id, int side) const {
  return CheckedSide("GetEndingsSort", level_id, side).endings_sort_;
}

int DataManager::GetEndingSortKey(std::string_view level_id, int side, std::string_view ending_id) const {
  const int* key = FindIn(QuietSide(level_id, side).endings_sort_, ending_id);
  // Endings without a key sort behind all that have one.
  return key ? *key : std::numeric_limits<int>::max();
}

const std::vector<Limit>& DataManager::GetLimits() const { return CurrentLevelData().limits_; }

const ConditionPack* DataManager::FirstPackOf(std::string_view level_id, int side, std::string_view ending_id) const {
  const std::vector<ConditionPack>& packs = QuietSide(level_id, side).condition_packs_;
  // Several packs may lead to the same ending. The first in the list decides for both the
  // availability and the fallback.
  const auto first = std::ranges::find(packs, ending_id, &ConditionPack::endingID_);
  return first == packs.end() ? nullptr : &*first;
}

bool DataManager::CheckEndingAvailability(std::string_view level_id, int side, std::string_view ending_id) const {
  const ConditionPack* pack = FirstPackOf(level_id, side, ending_id);
  // An ending that no pack leads to is not available; one whose pack has no filter is.
  return pack && (!pack->filter_ || pack->filter_->Judge(*this));
}

const std::string& DataManager::GetEndingFallback(std::string_view level_id, int side,
                                                  std::string_view ending_id) const {
  return OrEmpty(FirstPackOf(level_id, side, ending_id)).fallback_;
}

DataManager::Ids DataManager::GetEndingIDs(std::string_view level_id, int side, bool exclude_bad1,
                                           bool filter_conditional_endings) const {
  // The keys are copied, so the removal below does not touch the tables.
  Ids ids = KeysOf(CheckedSide("GetEndingIDs", level_id, side).endings_);
  std::erase_if(ids, [&](const std::string& id) {
    return (exclude_bad1 && Utility::IsDefaultEndingId(id)) ||
           (filter_conditional_endings && !CheckEndingAvailability(level_id, side, id));
  });
  // Has to be stable so that endings with equal keys, or with none, keep the order in which KeysOf
  // gave them.
  std::ranges::stable_sort(ids, {}, [&](const std::string& id) { return GetEndingSortKey(level_id, side, id); });
  return ids;
}

const Ending& DataManager::GetEnding(std::string_view level_id, int side, std::string_view ending_id) const {
  return Expect("GetEnding ending", CheckedSide("GetEnding", level_id, side).endings_, ending_id);
}

const std::string& DataManager::GetEndingRank(std::string_view level_id, int side, std::string_view ending_id) const {
  // An empty id is an ordinary question here, for a letter without an ending, and gets an empty
  // rank. An unknown id gets the same, without the log entry that GetEnding would make.
  if (ending_id.empty()) return Empty<std::string>();
  return OrEmpty(FindIn(QuietSide(level_id, side).endings_, ending_id)).rank_;
}

bool DataManager::GetEndingChanged(std::string_view level_id, int side, std::string_view ending_id) const {
  return std::ranges::any_of(GetEnding(level_id, side, ending_id).changes_, [](const Change& change) {
    // A ReplaceOrAppend counts only if its sentence id has an underscore. Any other type of change
    // counts by itself.
    return change.Type != ChangeType::ReplaceOrAppend || change.se_id_.find('_') != std::string::npos;
  });
}

bool DataManager::GetEndingChanged(int level_num, int side, std::string_view ending_id) const {
  return GetEndingChanged(GetLevelIDByNum(level_num), side, ending_id);
}

int DataManager::GetRep(std::string_view level_id, int side, std::string_view ending_id) const {
  return Expect("GetRep ending", CheckedSide("GetRep", level_id, side).endings_, ending_id).rep_;
}

int DataManager::GetRep(int level_num, int side, std::string_view ending_id) const {
  return GetRep(GetLevelIDByNum(level_num), side, ending_id);
}

bool DataManager::GetSentenceLimitOrder(std::string_view level_id, std::string_view se_id) const {
  // Looks at the limits of the level asked about, while GetLimits gives those of the current one.
  return std::ranges::any_of(LevelOrEmpty(level_id).limits_, [&](const Limit& limit) { return limit.SeOrder(se_id); });
}

bool DataManager::GetSentenceLimitConflict(std::string_view level_id, std::string_view se_id) const {
  return std::ranges::any_of(LevelOrEmpty(level_id).limits_,
                             [&](const Limit& limit) { return limit.SeConflict(se_id); });
}

// Icons and pad buttons

const IconData* DataManager::GetIconData(std::string_view id) const {
  return GetIconData(Utility::GetPlatformForIcons(), id);
}

const IconData* DataManager::GetIconData(std::string_view platform, std::string_view id) const {
  // The platform is the outer key here; for the button mapping below it is the inner one.
  return FindInBoth(tables_.icons_data_, platform, id);
}

const std::string& DataManager::GetButtonMappingName(std::string_view button_name) const {
  return GetButtonMappingName(button_name, Utility::GetPlatformForIcons());
}

const std::string& DataManager::GetButtonMappingName(std::string_view button_name, std::string_view platform) const {
  if (GameConfig::Instance().OKCANCEL_REVERT && (button_name == "ABR" || button_name == "ABD")) {
    // With the setting on, the two names trade places before the lookup, so ABR gets what is
    // mapped to ABD and the other way round.
    button_name = button_name == "ABR" ? "ABD" : "ABR";
  }
  return OrEmpty(FindInBoth(tables_.buttonmapping_data_, button_name, platform));
}

// Profiles

const DataManager::Ids& DataManager::GetProfilesGroups(std::string_view character) const {
  return OrEmpty(FindIn(tables_.profiles_groups_, character));
}

const std::vector<ProfilesData>* DataManager::GetProfilesItems(std::string_view character,
                                                               std::string_view group_id) const {
  return FindInBoth(tables_.profiles_data_, character, group_id);
}

void DataManager::TestProfilesGroups() {
  // Every text is a candidate, so every group that has any is chosen anew.
  ChooseProfileItems([](const ProfilesData&) { return true; });
}

void DataManager::TestProfilesGroups(std::string_view level_id) {
  ChooseProfileItems(
      [&](const ProfilesData& item) { return std::ranges::count(item.Triggers, level_id, &LevelSide::level_id) > 0; });
}

void DataManager::TestProfilesGroups(std::string_view level_id, int side) {
  const LevelSide trigger{std::string(level_id), side};
  ChooseProfileItems([&](const ProfilesData& item) { return std::ranges::count(item.Triggers, trigger) > 0; });
}

void DataManager::ChooseProfileItems(const std::function<bool(const ProfilesData&)>& is_candidate) {
  if (!writer_) return;
  for (const auto& [character, groups] : tables_.profiles_data_) {
    for (const auto& [group, items] : groups) {
      // A group without a candidate keeps its recorded text. Going on would find nothing below and
      // clear it.
      if (std::ranges::none_of(items, std::cref(is_candidate))) continue;
      // The first candidate whose condition holds wins, so the order of the texts is their
      // priority. A text that is no candidate is passed over even if its condition holds. With no
      // winner, the group is set to an empty id.
      const auto chosen = std::ranges::find_if(
          items, [&](const ProfilesData& item) { return is_candidate(item) && item.Condition.Judge(*this); });
      const std::string& item_id = chosen == items.end() ? Empty<std::string>() : chosen->Id;
      // Writes only a real change.
      if (progress_->GetProfilesGroup(character, group) != item_id)
        writer_->SetProfilesGroup(character, group, item_id);
    }
  }
}

// Achievements

float DataManager::GetAchievementsItemProgressFromSaveData(const AchievementsData& ad) const {
  return progress_->GetAchievementItem(ad.Id);
}

float DataManager::GetAchievementsItemProgressFromPlatform(const AchievementsData& ad) const {
  // The saved progress answers here too.
  return GetAchievementsItemProgressFromSaveData(ad);
}

void DataManager::TestAndUnlockAchievementsItem(const AchievementsData& ad) {
  // The order matters: AllDone is measured from the recorded progress of the others, so this one
  // must be written first. An AllDone record is left to the loop, which would otherwise record it
  // twice.
  if (ad.Category != AchievementCategory::AllDone) RecordAchievement(ad);
  for (const auto& [id, other] : tables_.achievements_data_) {
    if (other.Category == AchievementCategory::AllDone) RecordAchievement(other);
  }
}

void DataManager::RetestAchievements(AchievementCategory category) {
  for (const auto& [id, ad] : tables_.achievements_data_) {
    if (ad.Category == category) TestAndUnlockAchievementsItem(ad);
  }
}

void DataManager::RetestAchievementsAfterReading(std::string_view level_id, int side) {
  const LevelSide read{std::string(level_id), side};
  for (const auto& [id, ad] : tables_.achievements_data_) {
    // A Param1 that cannot be read as level and side equals no letter, so such a record is passed
    // over.
    const bool about_this_side = ad.Category == AchievementCategory::LevelEnding && LevelSide::Parse(ad.Param1) == read;
    // Profile achievements are measured again after any letter, whichever one was read.
    if (about_this_side || ad.Category == AchievementCategory::Profile) TestAndUnlockAchievementsItem(ad);
  }
}

void DataManager::RecordAchievement(const AchievementsData& ad) {
  const std::optional<AchievementProgress> now = MeasureAchievement(*this, ad);
  // Nothing measured means nothing written, so an earlier record stays as it is.
  if (!now || !writer_) return;
  // Has to be worked out before the write below, which replaces the stored value it is compared
  // with. With 3 of 3 and less than 1 stored, the toast is shown; once 1 is stored, it is not
  // shown again.
  const bool just_earned = now->completed >= now->total && progress_->GetAchievementItem(ad.Id) < 1;
  if (just_earned && toast_) toast_(ad.Id);
  writer_->SetAchievementItem(ad, now->completed, now->total);
}
