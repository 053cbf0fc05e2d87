// A whole game played on the shipped story: each letter at its recorded solutions as soon as it arrives, the scenes as
// their moments come, until every letter has come in.
#include <set>

#include "data/StoryIds.h"
#include "dialog/StoryManager.h"
#include "save/SaveData.h"
#include "story/RealStory.h"
#include "support/Solutions.h"

using namespace testing;

namespace {

class Journey : public RealStory {
 protected:
  // Every recorded way through, the best last, so that the best is what stays selected.
  void Play(const std::string& level_id) {
    const auto& solutions = SolutionsOf(level_id);
    for (size_t i = solutions.size(); i-- > 0;) Record(Level(level_id), solutions[i].order, solutions[i].endings);
    for (int side = 0; side < data_.GetRowCount(level_id); ++side) {
      LiveSave().SetLetterRead(level_id, side);
      data_.RetestAchievementsAfterReading(level_id, side);
    }
    played_.push_back(level_id);
  }

  // A solution that counts on another letter's ending waits for that letter.
  bool IsReady(const std::string& level_id) const {
    return std::ranges::all_of(SolutionsOf(level_id), [](const Solution& solution) {
      return solution.after.empty() || LiveSave().HasHistory(solution.after);
    });
  }

  bool PlayNextLetter() {
    data_.CheckUnlock(true);
    for (const std::string& id : data_.GetLevelIDs()) {
      if (!LiveSave().GetLock(id) && !LiveSave().HasHistory(id) && IsReady(id)) {
        Play(id);
        return true;
      }
    }
    return false;
  }

  bool ReadDueStory() {
    if (const char* story = StoryManager::DueStory(LiveSave(), false)) {
      LiveSave().SetStoryRead(story);
      stories_.push_back(story);
      return true;
    }
    return false;
  }

  // The closing chapter is one scene after another in the story screen, with the Heron's letters between.
  bool ReadClosingScene() {
    using namespace story;
    if (!LiveSave().GetStoryRead(GOOD_CLOSING) && StoryManager().SatisfyBestFinalEnding()) {
      LiveSave().SetStoryRead(GOOD_CLOSING);
      return true;
    }
    if (LiveSave().HasHistory(level::HERON_FIRST) && !LiveSave().GetStoryRead(SEARCH)) {
      LiveSave().SetStoryRead(SEARCH);
      return true;
    }
    return false;
  }

  std::vector<std::string> played_;
  std::vector<std::string> stories_;
};

TEST_F(Journey, EveryLetterArrivesAndTheScenesComeInTheirOrder) {
  LiveSave().StartNewGame();
  LiveSave().SetStoryRead(story::PROLOGUE);
  constexpr int MOST_STEPS = 200;
  for (int step = 0; step < MOST_STEPS && (ReadDueStory() || PlayNextLetter() || ReadClosingScene()); ++step) {
  }
  EXPECT_THAT(played_, UnorderedElementsAreArray(data_.GetLevelIDs()));
  using namespace story;
  EXPECT_THAT(stories_, ElementsAre(OPENING, SECOND, MIDPOINT, SWITCHING, FOURTH, INTERLUDE, COUNTDOWN));
  EXPECT_TRUE(LiveSave().GetStoryRead(SEARCH));
  // The letters' own achievements are earned on the way.
  for (const std::string& id : data_.GetAchievementsItems()) {
    const AchievementsData& achievement = *data_.GetAchievementsItem(id);
    if (achievement.Category != AchievementCategory::LevelEnding) continue;
    EXPECT_EQ(data_.GetAchievementsItemProgressFromSaveData(achievement), 1) << id;
  }
}

}  // namespace
