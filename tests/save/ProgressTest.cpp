/*
 * Plays short stretches of the game against the live save and checks what a player would find
 * afterwards. Tests hand in arrangements through Submit or Achieve, move the fake clock with Wait,
 * and then query locks, endings, history, profiles or the countdown. An ending that rewrites its
 * letter must pass a five second cool-down before it counts, so time and UpdateLevel come between
 * handing it in and reading the result. The expected values rest on the three letters of
 * SaveFixture, and each test gets a fixture of its own.
 */
#include "engine/core/Time.h"
#include "save/SaveFixture.h"
#include "save/SaveHooks.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using Progress = SaveFixture;

// Passing false keeps the temporary-ending hook out of the answer. The result is a string so that
// the answers for two sides can be joined, as in "S1S1".
std::string Selected(std::string_view level_id, int side) {
  return LiveSave().GetSelectedEndingId(level_id, side, false);
}

TEST_F(Progress, ALetterWithoutARecordAnswersDefaultsAndGetsNone) {
  SaveData& save = LiveSave();
  ClearFlags();
  save.SetLock("0001", true);
  save.SetHintEnabled("0001");
  EXPECT_TRUE(save.GetLock("0001"));
  EXPECT_TRUE(save.GetLastRankChecked("0001"));
  EXPECT_FALSE(save.GetHintEnabled("0001") || save.HasNewEnding("0001") || save.GetInCd("0001", 0));
  EXPECT_EQ(save.GetHighestRank("0001", 0) + Selected("0001", 0) + save.GetCdStartTime("0001"), "");
  EXPECT_FALSE(save.GetLastTry("0001"));
  EXPECT_FALSE(DataSaver::CheckGameDataModified());

  // Unlocking is what creates the record. Locking the letter and enabling its hint above left the
  // game unmodified, which shows that neither call made one.
  save.SetLock("0001", false);
  EXPECT_FALSE(save.GetLock("0001") || save.HasNewEnding("0001"));
  EXPECT_TRUE(DataSaver::CheckGameDataModified());
  // Side 7 would need 8 rows and this letter has one, so the query logs the 8 and answers
  // STATE_NA.
  EXPECT_EQ(save.GetRankState("0001", 7, "S1"), RankSave::STATE_NA);
  EXPECT_EQ(log.Take("GetRankState Error, rowcount < 8."), 1);
}

TEST_F(Progress, ANewEndingThatRewritesTheLetterWaitsOutItsCoolDown) {
  SaveData& save = LiveSave();
  EXPECT_THAT(Submit("0001", {"S1"}), ElementsAre(true, false, false));
  EXPECT_TRUE(save.GetInCd("0001", 0));
  // S1 is still cooling down, so this attempt is turned away with a log line. The S rank checked
  // below shows that S1 stayed the pending result.
  Submit("0001", {"A1"});
  EXPECT_EQ(log.Take("CdSave has already be in CD."), 1);

  Wait(4.5);
  save.UpdateLevel("0001");
  EXPECT_FALSE(save.HasHistory("0001"));
  EXPECT_EQ(save.GetRankState("0001", 0, "S1"), RankSave::STATE_NA);

  // The end of the cool-down is inclusive: 4.5 + 0.5 seconds is exactly 5, and S1 counts now
  // although it did not half a second earlier.
  Wait(0.5);
  save.UpdateLevel("0001");
  EXPECT_FALSE(save.GetInCd("0001"));
  EXPECT_EQ(save.GetHighestRank("0001", 0), "S");
  EXPECT_EQ(save.GetDoubleSCount(), 1);
  // JOB_1 carries the condition ACHIEVE(0001,0,S1), so it can appear only once S1 is recorded.
  EXPECT_EQ(save.GetProfilesGroup("lw", "JOB"), "JOB_1");
  EXPECT_TRUE(save.HasNewEnding("0001"));

  save.SetLastRankCheckedAndNewRep("0001", true, 3);
  EXPECT_FALSE(save.HasNewEnding("0001"));
  EXPECT_EQ(save.GetRep(), 3);
}

TEST_F(Progress, SettingTheClockBackDoesNotStretchACoolDown) {
  Submit("0001", {"S1"});
  ASSERT_TRUE(DataSaver::SaveGameData(1));
  Wait(3);
  // Three seconds have already passed. The step back may neither erase them nor add an hour to the
  // wait, so two more seconds complete the five.
  engine::Time::SetFakeUtc(engine::Time::UtcNow() - 1h);
  EXPECT_NEAR(LiveSave().GetCdPastTime("0001"), 3, 1e-3);
  Wait(2);
  LiveSave().UpdateLevel("0001");
  EXPECT_FALSE(LiveSave().GetInCd("0001"));

  // The inner call reads slot 1 and the outer one puts that game into the live save. Its cool-down
  // began nearly an hour ahead of the clock as it now stands, yet a single UpdateLevel ends it.
  ASSERT_TRUE(DataSaver::LoadGameData(DataSaver::LoadGameData(1).value()));
  ASSERT_TRUE(LiveSave().GetInCd("0001"));
  LiveSave().UpdateLevel("0001");
  EXPECT_FALSE(LiveSave().GetInCd("0001"));
}

TEST_F(Progress, OtherSubmissionsEnterTheHistoryAtOnceAndOnlyOnce) {
  SaveData& save = LiveSave();
  // B1 and BAD1 have an empty CHANGE list and UNKNOWN is not in the story, so there is no
  // cool-down to wait for.
  for (const char* ending : {"B1", "BAD1", "UNKNOWN"}) EXPECT_THAT(Submit("0001", {ending}), testing::Each(false));
  EXPECT_EQ(save.GetDefaultHistory("0001"), save.GetHistories("0001").at(1));
  EXPECT_EQ(save.GetHighestRank("0001", 0), "B");

  // Submit gave this order an empty block on the second side, which is left out here. The letter
  // has one writer, so it still counts as the same order: nothing is added and the first entry
  // becomes the last one used.
  save.SetNewEnding("0001", {{{"B1"}}}, {"B1"});
  EXPECT_EQ(save.GetHistories("0001").size(), 3u);
  EXPECT_EQ(save.GetLastHistory("0001"), save.GetHistories("0001").front());
  // One more block makes a new order, even though BAD1 is already in the history.
  save.SetNewEnding("0001", {{{"B1", "L2"}}}, {"BAD1"});
  EXPECT_EQ(save.GetHistories("0001").size(), 4u);
}

// 0002's left S1 waits for 0001's S1, so one order can come out A1 and later S1: both results stay to be chosen.
TEST_F(Progress, AnOrderThatAnotherLetterJudgesAnewIsRecordedAgain) {
  SaveData& save = LiveSave();
  const Arrangement order{{{"L1"}, {"R1"}, {}}};
  // Keeps the order fixed while the endings vary; the fixture's Submit would build another order
  // for other endings.
  const auto submit = [&](const PerSide<std::string>& endings) {
    save.SetNewEnding("0002", order, endings);
    Wait(5);
    save.UpdateLevel("0002");
  };
  submit({"A1", "B1"});
  Achieve("0001", {"S1"});
  submit({"S1", "B1"});
  // Same order and same endings as just before, so the history stays at two entries.
  submit({"S1", "B1"});
  ASSERT_EQ(save.GetHistories("0002").size(), 2u);
  EXPECT_EQ(save.GetLastHistory("0002")->rank_id_[0], "S1");
  EXPECT_TRUE(save.HasNewEnding("0002"));
  EXPECT_EQ(save.GetRankState("0002", 0, "S1"), RankSave::STATE_A);
  EXPECT_EQ(Selected("0002", 0), "S1");

  ASSERT_TRUE(DataSaver::SaveGameData(1));
  save.StartNewGame();
  ASSERT_TRUE(DataSaver::LoadGameData(DataSaver::LoadGameData(1).value()));
  std::vector<std::string> left;
  for (const SequencePtr& entry : save.GetHistories("0002")) left.push_back(entry->rank_id_[0]);
  EXPECT_THAT(left, ElementsAre("A1", "S1"));
  EXPECT_EQ(save.GetLastHistory("0002"), save.GetHistories("0002").back());
}

TEST_F(Progress, TheBestEndingIsSelectedUntilThePlayerChoosesAnAchievedOne) {
  Achieve("0001", {"B1"});
  Achieve("0001", {"A1"});
  EXPECT_EQ(Selected("0001", 0), "A1");
  // S1 was never achieved, so choosing it leaves A1 selected. BAD1 is accepted although it was
  // never submitted, because it is the default.
  const std::pair<const char*, const char*> choices[] = {{"S1", "A1"}, {"B1", "B1"}, {"BAD1", "BAD1"}};
  for (const auto& [chosen, selected] : choices) {
    LiveSave().SetSelectedEndingId("0001", 0, chosen);
    EXPECT_EQ(Selected("0001", 0), selected);
  }

  SaveHooks::Current().temporary_ending = [](std::string_view, int) { return "B1"; };
  EXPECT_EQ(LiveSave().GetSelectedEndingId("0001", 0, true), "B1");
  EXPECT_EQ(Selected("0001", 0), "BAD1");
}

TEST_F(Progress, AnEndingThatLosesItsGroundFallsBackAndTakesItsOtherSideAlong) {
  Achieve("0001", {"S1"});
  Achieve("0001", {"A1"});
  Achieve("0002", {"S1", "S1"});
  Achieve("0002", {"A1", "A1"});
  ASSERT_EQ(Selected("0002", 0) + Selected("0002", 1), "S1S1");

  // This breaks the filter CURRENT(0001,0,S1) on the left S1 of 0002. The right S1 has no filter,
  // but it was achieved only together with the left one, so both sides move to the A1 pair.
  LiveSave().SetSelectedEndingId("0001", 0, "A1");
  EXPECT_EQ(Selected("0002", 0) + Selected("0002", 1), "A1A1");
  EXPECT_THAT(Utility::FilterInvalidHistory(LiveSave().GetHistories("0002")),
              ElementsAre(LiveSave().GetLastHistory("0002")));
  EXPECT_EQ(LiveSave().GetHighestRank("0002", 0), "A");

  // Invalid entries are marked and not removed, so restoring the ground makes the S1 pair valid
  // again.
  LiveSave().SetSelectedEndingId("0001", 0, "S1");
  EXPECT_FALSE(LiveSave().GetHistories("0002").front()->invalid_);
}

TEST_F(Progress, EndingsThatFallBackOnEachOtherEndInTheDefault) {
  // S1 falls back to A1 and A1 to S1, both short of 5 reputation. The search must stop on that
  // circle, and it ends in BAD1 even though B1 has been achieved.
  for (const char* ending : {"S1", "A1", "B1"}) Achieve("0003", {ending});
  LiveSave().SetSelectedEndingId("0003", 0, "S1");
  EXPECT_EQ(Selected("0003", 0), "BAD1");

  // A choice being tried out on the map stays unavailable whatever is selected beneath it.
  SaveHooks::Current().temporary_ending = [](std::string_view level_id, int) {
    return level_id == "0003" ? std::optional<std::string>("S1") : std::nullopt;
  };
  LiveSave().SetSelectedEndingId("0003", 0, "B1");
  EXPECT_EQ(Selected("0003", 0), "BAD1");
}

TEST_F(Progress, CharactersAppearWithTheirLettersAndAreNamedOnceRead) {
  SaveData& save = LiveSave();
  save.SetLevelsToUnlock({{"0003"}});
  // dh writes in 0002 and 0003. The waiting 0003 counts only when the flag is true, and a list
  // passed in is judged in place of the save's own letters.
  EXPECT_TRUE(save.GetPersonLock("dh", false));
  EXPECT_FALSE(save.GetPersonLock("dh", true));
  EXPECT_FALSE(save.GetPersonLock("dh", false, {"0002"}));

  save.SetLock("0002", false);
  // Side 0 of 0002 is written by lw, so reading it names her and leaves dh, who writes the other
  // side, unnamed.
  save.SetLetterRead("0002", 0);
  EXPECT_TRUE(save.CheckPersonNameAvailable("lw", false));
  EXPECT_FALSE(save.CheckPersonNameAvailable("dh", false) || save.CheckPersonNameAvailable("gap", false));
  save.SetEnding(ENDING_GOOD);
  EXPECT_TRUE(save.CheckPersonNameAvailable("ci", false));
}

TEST_F(Progress, AProfileIsNewUntilViewedAndAgainWhenItChanges) {
  SaveData& save = LiveSave();
  EXPECT_FALSE(save.SetProfilesGroup("lw", "NO_SUCH_GROUP", "JOB_1") || save.UnlockProfilesAvatar("nobody", 1) ||
               save.UnlockProfilesImage("nothing") || save.CheckProfilesNew("lw"));
  const std::function<bool()> changes[] = {[&] { return save.SetProfilesGroup("lw", "JOB", "JOB_1"); },
                                           [&] { return save.UnlockProfilesAvatar("lw", 2); },
                                           [&] { return save.UnlockProfilesImage("dawn"); }};
  for (const auto& change : changes) {
    EXPECT_TRUE(change());
    EXPECT_TRUE(save.CheckProfilesNew("lw"));
    save.MarkProfilesItemAsViewed("lw");
    // Repeating a change that is already in place must not mark the profile as new again.
    change();
    EXPECT_FALSE(save.CheckProfilesNew("lw"));
  }
  save.UnlockProfilesImage("dusk");
  EXPECT_FALSE(save.CheckProfilesNew("lw"));  // she had a picture already
  EXPECT_TRUE(save.CheckProfilesNew("dh"));
  EXPECT_FALSE(save.CheckProfilesAvatar2Unlocked("lw"));
  EXPECT_TRUE(save.SetProfilesGroup("lw", "JOB", ""));
  EXPECT_EQ(save.GetProfilesGroup("lw", "JOB"), "");
}

TEST_F(Progress, TheCountdownRunsOutAndSurvivesLoadingIntoANewGame) {
  SaveData& save = LiveSave();
  EXPECT_FALSE(save.RestTimeZero());
  save.SetRestTime(30);
  Wait(25);
  ASSERT_TRUE(DataSaver::SaveGameData(1));
  save.StartNewGame();
  ASSERT_TRUE(DataSaver::LoadGameData(DataSaver::LoadGameData(1).value()));
  // Two short frames take at most a tenth of a second off the 5 that were left, and the answer is
  // still a whole 5.
  Wait(0.05);
  Wait(0.05);
  EXPECT_EQ(save.GetRestTime(), 5);
  Wait(6);
  EXPECT_EQ(save.GetRestTime(), -1);
  EXPECT_TRUE(save.RestTimeZero());
}

TEST_F(Progress, PlayTimeStillAddsUpAfterHundredsOfHours) {
  // A float near 1e6 moves in steps of 0.0625, so adding 1/60 would round away in every frame. The
  // 600 frames must add up to 10 seconds.
  LiveSave().gameplay_save_->PlaySeconds = 1e6;
  for (int frame = 0; frame < 600; ++frame) Wait(1.0 / 60);
  EXPECT_NEAR(LiveSave().gameplay_save_->PlaySeconds, 1e6 + 10, 1e-3);
}

}  // namespace
