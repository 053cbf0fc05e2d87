// A whole game played on the shipped story: each letter at its recorded solutions as soon as it arrives, the scenes as
// their moments come, until every letter has come in. What the letters and scenes show goes into the collections.
#include <set>

#include "data/StoryIds.h"
#include "dialog/StoryManager.h"
#include "engine/core/Strings.h"
#include "save/SaveData.h"
#include "story/RealStory.h"
#include "story/Submissions.h"
#include "support/Solutions.h"
#include "text/LetterEvents.h"

using namespace testing;

namespace {

class Journey : public RealStory {
 protected:
  void Play(const std::string& level_id) {
    RecordEveryWay(level_id, data_.GetRowCount(level_id));
    for (int side = 0; side < data_.GetRowCount(level_id); ++side) {
      LiveSave().SetLetterRead(level_id, side);
      data_.TestProfilesGroups(level_id, side);
      data_.RetestAchievementsAfterReading(level_id, side);
      Hear(data_.GetMusic(level_id, side, false));
      Hear(data_.GetMusic(level_id, side, true));
      for (const Solution& solution : SolutionsOf(level_id)) {
        if (const std::string* own = data_.GetEndingSpecificMusic(level_id, side, solution.endings[side])) Hear(*own);
      }
    }
    // Every ending's text has been on screen, since every ending has been reached.
    for (const auto& [id, content] : data_.GetDialogContents()) {
      if (id.starts_with(level_id + "_")) Show(content);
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
      Read(story);
      stories_.push_back(story);
      return true;
    }
    return false;
  }

  // The closing chapter is one scene after another in the story screen, with the Heron's letters between.
  bool ReadClosingScene() {
    using namespace story;
    if (!LiveSave().GetStoryRead(GOOD_CLOSING) && StoryManager().SatisfyBestFinalEnding()) {
      Read(GOOD_CLOSING);
      return true;
    }
    if (LiveSave().HasHistory(level::HERON_FIRST) && !LiveSave().GetStoryRead(SEARCH)) {
      Read(SEARCH);
      return true;
    }
    return false;
  }

  void PlayThrough() {
    LiveSave().StartNewGame();
    Hear("LETTER");  // the difficulty screen's
    Read(story::PROLOGUE);
    constexpr int MOST_STEPS = 200;
    for (int step = 0; step < MOST_STEPS && (ReadDueStory() || PlayNextLetter() || ReadClosingScene()); ++step) {
    }
  }

  // A scene is read with every branch that its choices and hotspots lead to.
  void Read(const std::string& story_id) {
    LiveSave().SetStoryRead(story_id);
    LiveSave().UnlockAlbumEvent(story_id);
    Show(story_id);
    // The screens that some scenes lead to.
    if (story_id == story::OPENING) Watch("opening", "pia");
    if (story_id == story::GOOD_FAREWELL) {
      Hear("chains_final");
      Watch("staff_a", "chains_final");
    }
    if (story_id == story::BAD_CLOSING) Watch("staff_b", "");
  }

  void Watch(const std::string& film, const std::string& music) {
    LiveSave().UnlockAlbumImage(film);
    Hear(music);
  }

  void Show(const std::string& dialog_id) {
    if (!shown_dialogs_.insert(dialog_id).second) return;
    for (const std::string& step_id : data_.GetDialog(dialog_id)) {
      const DialogContent& step = *data_.GetDialogContent(step_id);
      Show(step);
      if (step.param_1_ == "goto") Show(step.GetDialogContentString(true));
      if (step.param_1_ == "switch") {
        const size_t options = engine::Split(step.GetDialogContentString(true), '\n').size();
        for (size_t i = 0; i < options; ++i) Show(dialog_id + char('A' + i));
      }
    }
    // The hotspots of a click-to-play scene, and the scenes that follow in the same screen.
    for (const auto& [id, steps] : data_.GetDialogs()) {
      if (id.size() == dialog_id.size() + 1 && id.starts_with(dialog_id)) Show(id);
    }
  }

  // What a step or a passage puts on the stage and plays, as the stage and the music channel record it.
  void Show(const DialogContent& step) {
    const std::string text = step.GetDialogContentString(false);
    if (ShowsCg(step) || step.param_1_.starts_with("picfadein")) See(text);
    if (step.param_1_ == "bgm") Hear(step.GetDialogContentString(true));
    if (!HasMarkup(step)) return;
    for (const ContentDisplay& line : LinesOf(step)) {
      for (const ContentSelectable& link : line.documents_items_) LiveSave().UnlockDocumentsItem(link.Target);
      for (const LetterEventPtr& event : line.letter_event_params_) {
        if (const auto cg = EventAs<LetterEventParamsCgPerformance>(event)) See(cg->Target);
        if (const auto picture = EventAs<LetterEventParamsPicturePerformance>(event)) See(picture->Target);
        if (const auto music = EventAs<LetterEventParamsMusic>(event)) Hear(music->Target);
      }
    }
  }

  void See(const std::string& picture) {
    LiveSave().UnlockProfilesImage(picture);
    LiveSave().UnlockAlbumImage(picture);
  }

  // The scenes' and the letters' own slots stand for the tracks that the music player lists for them.
  void Hear(const std::string& track) {
    LiveSave().UnlockMusicsItem(track == "STORY" ? "lost_memories" : track == "LETTER" ? "new_life" : track);
  }

  std::vector<std::string> played_;
  std::vector<std::string> stories_;
  std::set<std::string> shown_dialogs_;
};

TEST_F(Journey, EveryLetterArrivesAndTheScenesComeInTheirOrder) {
  PlayThrough();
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

TEST_F(Journey, EveryCollectionItemAndAchievementCanBeEarned) {
  PlayThrough();
  using namespace story;
  // The closing chapter ends one of two ways; the extras keep both.
  for (const char* story_id : {GOOD_FAREWELL, GOOD_EPILOGUE, SEARCH_FOUND, SEARCH_AFTER, BAD_CLOSING, BAD_EPILOGUE}) {
    Read(story_id);
  }
  for (const std::string& id : data_.GetMusicsItems()) EXPECT_TRUE(LiveSave().CheckMusicsItemUnlocked(id)) << id;
  for (const std::string& group : data_.GetAlbumItems()) {
    for (const std::string& image : data_.GetAlbumItem(group)->Images) {
      EXPECT_TRUE(LiveSave().CheckAlbumImageUnlocked(image)) << group << " " << image;
    }
  }
  for (const std::string& id : data_.GetEventsItems()) EXPECT_TRUE(LiveSave().CheckAlbumEventUnlocked(id)) << id;
  for (const std::string& id : data_.GetDocumentsItems()) {
    EXPECT_TRUE(LiveSave().CheckDocumentsItemUnlocked(id)) << id;
    LiveSave().MarkDocumentsItemAsRead(id);
  }
  for (const std::string& person : data_.GetProfilesCharacters()) {
    for (const std::string& group : data_.GetProfilesGroups(person)) {
      EXPECT_THAT(LiveSave().GetProfilesGroup(person, group), Not(IsEmpty())) << person << " " << group;
    }
  }

  LiveSave().OpenMusics();
  LiveSave().OpenAlbum();
  LiveSave().OpenDocuments();
  LiveSave().OpenProfiles();
  for (const AchievementCategory category :
       {AchievementCategory::TrueEnding, AchievementCategory::CommonEnding, AchievementCategory::Album,
        AchievementCategory::Documents, AchievementCategory::ReadAllDocuments, AchievementCategory::Profile,
        AchievementCategory::AllDone}) {
    data_.RetestAchievements(category);
  }
  for (const std::string& id : data_.GetAchievementsItems()) EXPECT_EQ(LiveSave().GetAchievementItem(id), 1) << id;
}
