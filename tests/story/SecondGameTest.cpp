// A player who has had the good closing starts again from the title, and this time lets the countdown run out: the
// shipped story in the real screens, its scenes read a line at a time.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "data/DataManager.h"
#include "data/StoryIds.h"
#include "dialog/DialogManager.h"
#include "dialog/FiledGames.h"
#include "dialog/MessageManager.h"
#include "dialog/StateStory.h"
#include "dialog/StoryManager.h"
#include "dialog/player/SpeechBox.h"
#include "driver/GameDriver.h"
#include "save/SaveData.h"
#include "shell/UIManager.h"
#include "story/Submissions.h"
#include "support/Solutions.h"

using testing::Test;

namespace {

constexpr char CLICK_AREA[] = "CanvasDialog/BaseAnchor/ClickArea";
constexpr double LONGEST_SCENE_SECONDS = 900;

class SecondGame : public Test {
 protected:
  SecondGame() { game.Settle(); }

  void Mend(const std::string& level_id) {
    const int rows = Data().GetRowCount(level_id);
    RecordEveryWay(level_id, rows);
    for (int side = 0; side < rows; ++side) Save().SetLetterRead(level_id, side);
  }

  // Mends each letter as it comes in and takes each scene that falls due as read, until the one given is due.
  void PlayUntilDue(const char* story_id) {
    for (;;) {
      Data().CheckUnlock(true);
      const char* due = StoryManager::DueStory(Save(), false);
      if (due && std::string_view(due) == story_id) return;
      if (due) {
        Save().SetStoryRead(due);
        continue;
      }
      const auto& ids = Data().GetLevelIDs();
      const auto next = std::ranges::find_if(ids, [](const std::string& id) {
        return !Save().GetLock(id) && !Save().HasHistory(id) &&
               std::ranges::all_of(SolutionsOf(id),
                                   [](const Solution& s) { return s.after.empty() || Save().HasHistory(s.after); });
      });
      ASSERT_NE(next, ids.end()) << story_id << " never falls due";
      Mend(*next);
    }
  }

  // Clicks on through the lines of whatever speaks and takes the first option of every choice, until `done`.
  void ReadUntil(std::string_view what, const std::function<bool()>& done) {
    game.WaitUntil(
        what,
        [&] {
          if (done()) return true;
          const Message* message = Messages().CurrentMessage();
          if (message && message->type_ == MessageType::Options) {
            game.ChooseOption(0);
          } else if (!message && Dialogs().IsInDialog() && Dialogs().Box().IsNextMarkerShown()) {
            game.Click(CLICK_AREA);
          }
          return false;
        },
        LONGEST_SCENE_SECONDS);
  }

  void ReadSceneUntil(int state) {
    ReadUntil("the scene's end", [&] { return game.State() == state; });
    game.WaitForState(state);
  }

  // What the map teaches as it opens.
  void ReadMapTutorials() {
    ReadUntil("the map to be free", [] { return !Dialogs().IsInDialog() && !Messages().CurrentMessage(); });
  }

  std::string Scene() const { return Ui().GetState<StateStory>().GetStoryID(); }

  // Answers the closing question with yes, and keeps the game in that slot.
  void SaveTheEnding(int slot) {
    ReadUntil("the question", [] {
      const Message* message = Messages().CurrentMessage();
      return message && message->type_ == MessageType::Confirm;
    });
    game.AnswerQuestion(true);
    WaitForSlots(game);
    game.Pick(fmt::format("CanvasSaveLoadList/BaseAnchor/MenuBackground/ItemsAnchor/SaveLoadListItem{:02}", slot));
    game.AnswerQuestion(true);
    game.WaitForState(UIManager::STATE_START);
  }

  bool Earned(AchievementCategory category) const {
    const auto& ids = Data().GetAchievementsItems();
    const auto found = std::ranges::find(
        ids, category, [](const std::string& id) { return Data().GetAchievementsItem(id)->Category; });
    EXPECT_NE(found, ids.end());
    return found != ids.end() && Save().GetAchievementItem(*found) == 1;
  }

  GameDriver game{{.fixture = ""}};
};

TEST_F(SecondGame, LetsTheCountdownRunOutIntoTheBadClosingAndKeepsWhatTheFirstEarned) {
  // The first game, cut short: its letters as far as the countdown, then its last scene.
  Save().StartNewGame();
  PlayUntilDue(story::COUNTDOWN);
  Ui().ReadStory(story::GOOD_EPILOGUE, nullptr, false);
  game.GoTo(UIManager::STATE_STORY);
  SaveTheEnding(1);
  ASSERT_TRUE(Earned(AchievementCategory::TrueEnding));

  // The second, from the title.
  game.Click("CanvasStart/GeneralPlatformControls/Start");
  game.AnswerQuestion(true);  // that it starts afresh, with a game filed
  game.WaitForState(UIManager::STATE_DIFFICULTY);
  game.Pick("CanvasDifficulty/CanvasChild/DifficultiesAnchor/Normal");
  game.WaitForState(UIManager::STATE_STORY);
  EXPECT_EQ(Scene(), story::PROLOGUE);
  ReadSceneUntil(UIManager::STATE_MENULEVEL);
  ReadMapTutorials();
  EXPECT_EQ(Save().GetEnding(), ENDING_NONE);

  PlayUntilDue(story::COUNTDOWN);
  // Back from the extras, the map finds the scene due.
  game.GoTo(UIManager::STATE_EXTRAS);
  Ui().ChangeState(UIManager::STATE_MENULEVEL);
  game.WaitForState(UIManager::STATE_STORY);
  EXPECT_EQ(Scene(), story::COUNTDOWN);
  ReadSceneUntil(UIManager::STATE_MENULEVEL);
  ReadMapTutorials();
  EXPECT_GT(Save().GetRestTime(), StoryManager::FINAL_CD_TIME - 60);

  // The player leaves the map open past the end of the countdown.
  constexpr double STEP_SECONDS = 30;
  for (double left = StoryManager::FINAL_CD_TIME + STEP_SECONDS; left > 0 && game.State() == UIManager::STATE_MENULEVEL;
       left -= STEP_SECONDS) {
    game.Frames(1, STEP_SECONDS);
  }
  game.WaitForState(UIManager::STATE_STORY);
  EXPECT_EQ(Scene(), story::BAD_CLOSING);
  ReadSceneUntil(UIManager::STATE_VIDEOPLAYBACK);
  game.WaitForState(UIManager::STATE_STORY, LONGEST_SCENE_SECONDS);
  EXPECT_EQ(Scene(), story::BAD_EPILOGUE);
  SaveTheEnding(2);

  EXPECT_TRUE(Earned(AchievementCategory::CommonEnding));
  EXPECT_TRUE(Earned(AchievementCategory::TrueEnding));
  EXPECT_TRUE(Save().CheckAlbumEventUnlocked(story::BAD_CLOSING));
  EXPECT_TRUE(Save().CheckAlbumImageUnlocked("staff_b"));
  EXPECT_EQ(DataSaver::LoadGameData(1)->gameplay_save_->Ending, ENDING_GOOD);
  const GameData second = DataSaver::LoadGameData(2).value();
  EXPECT_EQ(second.gameplay_save_->Ending, ENDING_BAD);
  EXPECT_EQ(second.extras_save_->ScreenshotType, SaveThumbnailMode::CommonEnding);
}

}  // namespace
