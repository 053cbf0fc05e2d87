/*
 * Plays stories in the running game and checks when one replaces the map, what its end records and
 * which screen follows. A story becomes due through the save, is started by a change to the map or
 * directly, and is ended by closing its dialog, which marks it read and moves on. DialogWatch
 * keeps the list of dialogs started, so a test can also prove that none was. Log lines are taken
 * with their count, to show that a refused call was reported once.
 */
#include <gmock/gmock.h>

#include "dialog/DialogWatch.h"
#include "dialog/FiledGames.h"
#include "dialog/SaveLoadListManager.h"
#include "dialog/StateStory.h"
#include "dialog/StoryManager.h"
#include "driver/GameDriver.h"
#include "driver/Tutorials.h"
#include "save/SaveData.h"
#include "shell/SmallScreens.h"
#include "shell/UIManager.h"

namespace {

class Stories_ : public testing::Test {
 protected:
  Stories_() {
    game.Settle();
    dialog.Connect();
    ReadTheMapsTutorials();
    SmallScreen<UIManager::STATE_START>::Add(diary);
    SmallScreen<UIManager::STATE_EVENTS>::Add(diary);
  }

  // Reaches double S the way a submission does: every side at S1, and the cool-down waited out.
  void Mend(const std::string& level, const Arrangement& best) {
    // The order is fixed: the ending is recorded, the wait passes, and only then does UpdateLevel
    // find the level ready for double S.
    Save().SetNewEnding(level, best, {"S1", "S1", "S1"});
    game.Wait(5.5);
    Save().UpdateLevel(level);
    // A failed ASSERT returns from this helper only; the test that called it goes on.
    ASSERT_TRUE(Save().GetDoubleS(level));
  }
  // Mending 0003 makes STORY01_0 due, which the tests below rely on.
  void MendThird() { Mend("0003", {Column{"L1", "L4", "L3", "L2", "L5"}}); }

  GameDriver game;
  DialogWatch dialog;
  std::string diary;
};

TEST_F(Stories_, ADueStoryTakesThePlaceOfTheMapButNotOnTheWayBackFromAStory) {
  MendThird();
  Stories().StartStoryDirectly("STORY03");
  game.GoTo(UIManager::STATE_STORY);
  EXPECT_EQ(Stories().CurrentStoryId(), "STORY03");
  // STORY01_0 is due by now, yet the end of STORY03 must lead to the map itself.
  dialog.Close();
  game.WaitForState(UIManager::STATE_MENULEVEL);
  EXPECT_TRUE(Save().GetStoryRead("STORY03"));
  EXPECT_EQ(Stories().CurrentStoryId(), "");

  game.GoTo(UIManager::STATE_START);
  // ChangeState and not GoTo, which would wait for the map while the story takes its place.
  Ui().ChangeState(UIManager::STATE_MENULEVEL);
  game.WaitForState(UIManager::STATE_STORY);
  EXPECT_THAT(dialog.started, testing::ElementsAre("STORY03", "STORY01_0"));
  dialog.Close();
  game.Wait(1);
  EXPECT_TRUE(Save().GetStoryRead("STORY01_0"));
  EXPECT_EQ(game.State(), UIManager::STATE_VIDEOPLAYBACK);
}

TEST_F(Stories_, TheMapAskedForOnTheWayToAStoryIsTheMap) {
  MendThird();
  game.GoTo(UIManager::STATE_EVENTS);
  Ui().ChangeState(UIManager::STATE_MENULEVEL);
  // The first request has been turned into the story; the second, made before the change is over,
  // must not be turned again.
  ASSERT_EQ(Ui().NextState(), UIManager::STATE_STORY);
  Ui().ChangeState(UIManager::STATE_MENULEVEL);
  game.WaitForState(UIManager::STATE_MENULEVEL);
  EXPECT_THAT(dialog.started, testing::IsEmpty());
}

TEST_F(Stories_, TheFirstRuleThatHoldsWinsUntilTheGoodEnding) {
  MendThird();
  // The good ending silences the check even though STORY01_0 is due; taking the ending back lets
  // the same story through.
  Save().SetEnding(ENDING_GOOD);
  EXPECT_FALSE(Stories().CheckEnterMenu());
  Save().SetEnding(ENDING_NONE);
  EXPECT_TRUE(Stories().CheckEnterMenu());
  EXPECT_EQ(Ui().GetState<StateStory>().GetStoryID(), "STORY01_0");
  // The story has been chosen but not read, so a second check still answers yes and only logs that
  // it is on.
  EXPECT_TRUE(Stories().CheckEnterMenu()) << "not yet read";
  EXPECT_EQ(game.log.Take("Story is already On!"), 1);
}

TEST_F(Stories_, AStorySkippedWhileItFadesInStillLeadsOn) {
  Stories().StartStoryDirectly("STORY06");
  Ui().ChangeState(UIManager::STATE_STORY);
  game.WaitUntil("the scene", [&] { return dialog.IsOpen(); });
  // Makes sure that the close below falls within the fade, which is the case under test.
  ASSERT_TRUE(Ui().GetState(UIManager::STATE_STORY)->IsFading());
  dialog.Close();
  game.WaitForState(UIManager::STATE_MENULEVEL);
  EXPECT_TRUE(Save().GetStoryRead("STORY06"));
  // The countdown is already running, so up to ten seconds may have gone from its full length.
  EXPECT_GT(Save().GetRestTime(), StoryManager::FINAL_CD_TIME - 10) << "the countdown has started";
}

TEST_F(Stories_, AReplayRecordsNothingAndStartsNoCountdown) {
  game.GoTo(UIManager::STATE_EVENTS);
  // The last argument makes it a replay: the story ends on the events screen that it was opened
  // from, and stays unread.
  Ui().ReadStory("STORY06", nullptr, true);
  game.GoTo(UIManager::STATE_STORY);
  dialog.Close();
  game.WaitForState(UIManager::STATE_EVENTS);
  EXPECT_FALSE(Save().GetStoryRead("STORY06"));
  EXPECT_NE(Save().GetRestTime(), StoryManager::FINAL_CD_TIME);
}

TEST_F(Stories_, AGameEndingAsksToBeSavedAndADeclineGoesToTheTitle) {
  for (const bool yes : {true, false}) {
    game.GoTo(UIManager::STATE_MENULEVEL);
    Ui().ReadStory(yes ? "STORY07A_4" : "STORY07B_4", nullptr, false);
    game.GoTo(UIManager::STATE_STORY);
    dialog.Close();
    game.AnswerQuestion(yes);
    // Yes opens the save list, which has to be closed before the title comes; no goes there
    // directly.
    if (yes) {
      WaitForSlots(game);
      EXPECT_EQ(Save().GetEnding(), ENDING_GOOD);
      SaveLoadList().CloseSaveLoadList();
    }
    game.WaitForState(UIManager::STATE_START);
  }
  // The second round ended with STORY07B_4, so its bad ending has replaced the good one.
  EXPECT_EQ(Save().GetEnding(), ENDING_BAD);
}

TEST_F(Stories_, EachClosingSceneLeadsToItsOwnNextScreen) {
  struct Case {
    const char* story;
    int next;
  };
  const Case cases[] = {
      {"STORY07A_1", UIManager::STATE_FINAL},
      {"STORY07B", UIManager::STATE_VIDEOPLAYBACK},
      {"STORY07A_7A", UIManager::STATE_MENULEVEL},
  };
  for (const auto& [story, next] : cases) {
    game.GoTo(UIManager::STATE_MENULEVEL);
    Ui().ReadStory(story, nullptr, false);
    game.GoTo(UIManager::STATE_STORY);
    dialog.Close();
    game.WaitForState(next);
    EXPECT_TRUE(Save().GetStoryRead(story)) << story;
  }
  // Read after the loop, so these are the values left once all three scenes have played in this
  // order.
  EXPECT_EQ(Save().GetTitleScreenBackgroundMusic(), 3) << "the farewell leaves its music on the title";
  EXPECT_EQ(Save().GetFlagValue("MASTER_NAME"), "B") << "second thoughts change the name";
}

TEST_F(Stories_, TheEndOfNoStoryIsOnlyLogged) {
  Stories().StoryEnd();
  EXPECT_EQ(game.log.Take("StoryEnd Error, story_id is empty!"), 1);
}

}  // namespace
