/*
 * Turns one achievement record into a pair of completed and total, read from the progress that the
 * data manager is bound to. MeasureAchievement picks a helper by category, and the helpers store
 * nothing, so recording the answer is up to the caller. Yes-or-no goals go through Deed and
 * counted ones through Share. AllOthers adds up what is already recorded for the other
 * achievements, so its answer is up to date once those have been written.
 */
#include "data/Achievements.h"

#include <algorithm>
#include <cstdint>

#include "data/DataManager.h"
#include "data/StoryIds.h"
#include "engine/core/Strings.h"

namespace {

using Level = AchievementsData::AchievementItemLevel;
using Measure = std::optional<AchievementProgress>;

// A deed not yet done gives nothing rather than 0 of 1, so a caller that skips empty answers
// leaves the recorded value alone.
Measure Deed(bool done) { return done ? Measure({1, 1}) : std::nullopt; }

Measure Share(auto completed, auto total) {
  // Only 0 of 0 is dropped; 0 of 5 is a measure like any other.
  if (completed == 0 && total == 0) return std::nullopt;
  return AchievementProgress{static_cast<float>(completed), static_cast<float>(total)};
}

int64_t PercentRoundedUp(std::string_view percentage, int64_t count) {
  constexpr int WHOLE = 100;
  // Adding 99 before the integer division rounds up: 50 percent of 5 is (250 + 99) / 100 = 3, and
  // any share of 0 is 0. Text that is not a number counts as 100 percent.
  return (engine::ParseInt(percentage).value_or(WHOLE) * count + WHOLE - 1) / WHOLE;
}

bool PageOpened(const ProgressView& progress, std::string_view page) {
  if (page == "MUSICS") return progress.CheckMusicsOpened();
  if (page == "ALBUM") return progress.CheckAlbumOpened();
  if (page == "DOCUMENTS") return progress.CheckDocumentsOpened();
  return page == "PROFILES" && progress.CheckProfilesOpened();
}

Measure PicturesUnlocked(const DataManager& data, std::string_view percentage) {
  int64_t pictures = 0;
  int64_t unlocked = 0;
  for (const std::string& group : data.GetAlbumItems()) {
    for (const std::string& image : data.GetAlbumItem(group)->Images) {
      ++pictures;
      if (data.Progress().CheckAlbumImageUnlocked(image)) ++unlocked;
    }
  }
  // The total is the number needed, not the number there is, so completed may pass it: 4 unlocked
  // where 3 are needed gives 4 of 3.
  return Share(unlocked, PercentRoundedUp(percentage, pictures));
}

Measure DocumentsUnlocked(const DataManager& data, std::string_view percentage) {
  const auto documents = data.GetDocumentsItems();
  const auto unlocked = [&](const std::string& id) { return data.Progress().CheckDocumentsItemUnlocked(id); };
  return Share(std::ranges::count_if(documents, unlocked), PercentRoundedUp(percentage, std::ssize(documents)));
}

Measure DocumentsRead(const DataManager& data) {
  const auto documents = data.GetDocumentsItems();
  const auto read = [&](const std::string& id) {
    return data.Progress().CheckDocumentsItemUnlocked(id) && !data.Progress().CheckDocumentsItemNew(id);
  };
  return Share(std::ranges::count_if(documents, read), documents.size());
}

Measure ProfileFilled(const DataManager& data, std::string_view character) {
  const auto& groups = data.GetProfilesGroups(character);
  const auto shown = [&](const std::string& group) {
    // A group counts while a text is recorded for it. DataManager records an empty id when no
    // candidate's condition holds, so this count can also fall.
    return !data.Progress().GetProfilesGroup(character, group).empty();
  };
  return Share(std::ranges::count_if(groups, shown), groups.size());
}

float WeightOf(Level level) {
  const bool is_medal = level == Level::Bronze || level == Level::Silver || level == Level::Gold;
  // The medal levels weigh their enum values of 15, 30 and 90; Unknown and Platinum weigh 1.
  return is_medal ? static_cast<float>(level) : 1;
}

Measure AllOthers(const DataManager& data) {
  float completed = 0;
  float total = 0;
  for (const std::string& id : data.GetAchievementsItems()) {
    const AchievementsData& other = *data.GetAchievementsItem(id);
    // AllDone must stay out of the sum, or its own recorded progress would feed into itself. A
    // Bronze at 1 and a Silver at 0.5 give 15 + 15 = 30 of 45.
    if (other.Category == AchievementCategory::Unknown || other.Category == AchievementCategory::AllDone) continue;
    total += WeightOf(other.Level);
    completed += WeightOf(other.Level) * data.Progress().GetAchievementItem(id);
  }
  return Share(completed, total);
}

}  // namespace

Measure MeasureAchievement(const DataManager& data, const AchievementsData& achievement) {
  switch (achievement.Category) {
    case AchievementCategory::LevelEnding:
      // Both texts must be there: an empty condition would parse to the None rule, which holds
      // without a board, and the deed would count as done.
      return Deed(!achievement.Param1.empty() && !achievement.Param2.empty() &&
                  Condition(achievement.Param2).Judge(data));
    case AchievementCategory::TrueEnding: return Deed(data.Progress().GetStoryRead(story::GOOD_EPILOGUE));
    case AchievementCategory::CommonEnding: return Deed(data.Progress().GetStoryRead(story::BAD_EPILOGUE));
    case AchievementCategory::Open: return Deed(PageOpened(data.Progress(), achievement.Param1));
    case AchievementCategory::Album: return PicturesUnlocked(data, achievement.Param1);
    case AchievementCategory::Documents: return DocumentsUnlocked(data, achievement.Param1);
    case AchievementCategory::ReadAllDocuments: return DocumentsRead(data);
    case AchievementCategory::Profile: return ProfileFilled(data, achievement.Param1);
    case AchievementCategory::AllDone: return AllOthers(data);
    case AchievementCategory::Unknown: break;
  }
  return std::nullopt;
}
