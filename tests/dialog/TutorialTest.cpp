/*
 * Checks which tutorial each occasion starts: entering the map, a letter or the board. A test
 * prepares the save, calls the check itself, and lets Played close the dialog and name the
 * tutorial. Closing it marks the tutorial read and empties the current id, so the next check goes
 * on to a later rule. Unlike the story tests, the fixture leaves the map's tutorials unread, since
 * they are what is tested.
 */
#include <gmock/gmock.h>

#include "data/DataManager.h"
#include "dialog/DialogWatch.h"
#include "dialog/TutorialManager.h"
#include "driver/GameDriver.h"
#include "map/StateMenuLevel2.h"
#include "map/mail/Mailbox.h"
#include "save/SaveData.h"
#include "shell/UIManager.h"

namespace {

class Tutorials_ : public testing::Test {
 protected:
  Tutorials_() {
    game.Settle();
    dialog.Connect();
  }
  // Plays whatever the check started, to its end.
  std::string Played() {
    // An empty answer means that the check started nothing, so tests can compare it like any other
    // id.
    if (!dialog.IsOpen()) return "";
    // The id is copied before the close, which ends the tutorial and clears it.
    const std::string id = Tutorials().CurrentTutorialId();
    dialog.Close();
    return id;
  }

  GameDriver game;
  DialogWatch dialog;
};

TEST_F(Tutorials_, TheMapPlaysTheFirstOneFirstAndEachOnlyOnce) {
  EXPECT_TRUE(Tutorials().CheckEnterMenu());
  EXPECT_EQ(Played(), "TUTORIAL00");
  EXPECT_TRUE(Save().GetTutorialRead("TUTORIAL00"));
  EXPECT_EQ(Tutorials().CurrentTutorialId(), "");
  // Reading STORY01_0 brings TUTORIAL17; once both tutorials are read the map has none left to
  // play.
  Save().SetStoryRead("STORY01_0");
  EXPECT_TRUE(Tutorials().CheckEnterMenu());
  EXPECT_EQ(Played(), "TUTORIAL17");
  EXPECT_FALSE(Tutorials().CheckEnterMenu());
}

TEST_F(Tutorials_, TheMapFallsBackWhenTheSwitchingLessonWouldCoverALockedLetter) {
  Save().SetTutorialRead("TUTORIAL00");
  Save().SetStoryRead("STORY05");
  // The next rule waits for 0022 to be due, which it is not yet.
  ASSERT_FALSE(Data().CheckUnlock("0022"));
  EXPECT_FALSE(Tutorials().CheckEnterMenu());
  EXPECT_EQ(game.log.Take("Going to play Tutorial21 while 0014R is locked which is impossible."), 1);

  // Unlocking 0008 is enough to clear the obstacle, and the lesson that was passed over now plays.
  Save().SetLock("0008", false);
  EXPECT_TRUE(Tutorials().CheckEnterMenu());
  EXPECT_EQ(Played(), "TUTORIAL21");
  // Both the story and the unlocked 0071 are in place before the check, which then picks
  // TUTORIAL70.
  Save().SetStoryRead("STORY07A_5");
  Save().SetLock("0071", false);
  EXPECT_TRUE(Tutorials().CheckEnterMenu());
  EXPECT_EQ(Played(), "TUTORIAL70") << "the last letter's lesson comes before the rest";
}

// After the closing story the map's tutorial hands over to the mails, or, with none waiting, to the mailbox.
TEST_F(Tutorials_, AfterTheMapsTutorialTheMailsArePickedOnlyWhenOneWaits) {
  Save().SetStoryRead("STORY07A_0");
  Save().SetNewEnding("0001", {Column{"L1", "L3", "L2", "L4"}}, {"S1"});
  game.Wait(5.5);
  Save().UpdateLevel("0001");
  ASSERT_TRUE(Save().GetDoubleS("0001"));
  StateMenuLevel2& map = Ui().GetState<StateMenuLevel2>();
  for (const bool waiting : {false, true}) {
    SCOPED_TRACE(waiting ? "a letter waits" : "none waits");
    // Each round needs the tutorial unread again, the queue set afresh and the mailbox hidden;
    // otherwise the second would see what the first left behind.
    Save().ClearTutorialRead("TUTORIAL00");
    map.Mail().Queue().SetWaiting(waiting ? std::vector<std::string>{"0002"} : std::vector<std::string>{});
    map.Mail().HideAll();
    ASSERT_TRUE(Tutorials().CheckEnterMenu());
    EXPECT_EQ(Played(), "TUTORIAL00");
    // Exactly one of the two happens: a waiting letter is delivered and the mailbox stays away, or
    // the mailbox is shown and nothing is delivered.
    EXPECT_EQ(map.Mail().Queue().IsDelivering(), waiting);
    EXPECT_EQ(map.Mail().IsShown(), !waiting) << "the mailbox slides in";
  }
}

TEST_F(Tutorials_, TheTwoFirstBoardsPlayCounterpartsInEitherOrder) {
  for (const bool six_first : {true, false}) {
    // All four are cleared, so that the second order starts as fresh as the first.
    for (const char* id : {"TUTORIAL06", "TUTORIAL06B", "TUTORIAL07", "TUTORIAL07B"}) Save().ClearTutorialRead(id);
    const auto [first, second] = six_first ? std::pair("0006", "0026") : std::pair("0026", "0006");
    Tutorials().CheckEnterPlay(first);
    const std::string played_first = Played();
    Tutorials().CheckEnterPlay(second);
    const std::string played_second = Played();
    Tutorials().CheckEnterPlay(first);
    EXPECT_EQ(Played(), "") << "each letter's pair plays once";
    // Starting with 0006 gives TUTORIAL06, then TUTORIAL07 for 0026. Starting with 0026 gives the
    // B versions: TUTORIAL07B, then TUTORIAL06B for 0006.
    EXPECT_EQ(played_first + " " + played_second, six_first ? "TUTORIAL06 TUTORIAL07" : "TUTORIAL07B TUTORIAL06B");
  }
}

TEST_F(Tutorials_, TheThirdBoardAnswersTheOrderOfTheLastTry) {
  for (const char* id : {"TUTORIAL14", "TUTORIAL15"}) Save().SetTutorialRead(id);
  Save().ClearTutorialRead("TUTORIAL15");
  Tutorials().CheckEnterPlay("0003");
  EXPECT_EQ(Played(), "") << "a letter never tried has a last try without sides";

  struct Case {
    Column left;
    const char* tutorial;
  };
  // Only the left side is filled in. L1 first is not enough: followed by L4 it plays nothing,
  // followed by L3 and L4 it brings TUTORIAL12. That row stands last, as playing it changes what
  // has been read.
  const Case cases[] = {
      {{"L2", "L3", "L4", "L1", "L5"}, ""},  // and the hints' tip waits too
      {{"L1", "L4", "L3", "L2", "L5"}, ""},
      {{"L1", "L3", "L4", "L2", "L5"}, "TUTORIAL12"},
  };
  for (const auto& [left, tutorial] : cases) {
    Save().SetLastTry("0003", {left});
    Tutorials().CheckEnterPlay("0003");
    EXPECT_EQ(Played(), tutorial) << left[0] << left[1] << left[2];
  }
}

TEST_F(Tutorials_, AnotherDialogOverATutorialLeavesItUnreadAndFreesTheBoard) {
  Tutorials().CheckEnterPlay("0001");
  ASSERT_EQ(Tutorials().CurrentTutorialId(), "TUTORIAL02");
  Tutorials().OnDialogStarted("TUTORIAL02");
  EXPECT_EQ(Tutorials().CurrentTutorialId(), "TUTORIAL02") << "its own start";
  // The id of any other dialog drops the tutorial without ending it properly, so it stays unread
  // and can come again.
  Tutorials().OnDialogStarted("0002_1L");
  EXPECT_EQ(Tutorials().CurrentTutorialId(), "");
  EXPECT_FALSE(Save().GetTutorialRead("TUTORIAL02"));
}

TEST_F(Tutorials_, AfterTheGoodEndingOnlyDirectStartsAndSubmissionsPlay) {
  Save().SetEnding(ENDING_GOOD);
  EXPECT_FALSE(Tutorials().CheckEnterMenu());
  EXPECT_FALSE(Tutorials().CheckEnterLetter("0002", 0));
  Tutorials().CheckEnterPlay("0001");
  EXPECT_EQ(Played(), "");
  // Marked read beforehand, to show that a direct start heeds neither the ending nor the read
  // mark.
  Save().SetTutorialRead("TUTORIAL71");
  Tutorials().StartTutorialDirectly("TUTORIAL71");
  EXPECT_EQ(Played(), "TUTORIAL71");
}

TEST_F(Tutorials_, ALetterCheckDuringATutorialShowsTheLetterAtOnce) {
  EXPECT_TRUE(Tutorials().CheckEnterLetter("0002", 0));
  // The refusal tells the caller that no tutorial was started for the letter; TUTORIAL04 from the
  // first check goes on undisturbed.
  EXPECT_FALSE(Tutorials().CheckEnterLetter("0002", 0));
  EXPECT_EQ(game.log.Take("Tutorial is already On!"), 1);
  EXPECT_EQ(Played(), "TUTORIAL04");
  // Played has already ended the tutorial, so this second end finds no id and is only logged.
  Tutorials().TutorialEnd();
  EXPECT_EQ(game.log.Take("TutorialEnd Error, tutorial_id is empty!"), 1);
}

}  // namespace
