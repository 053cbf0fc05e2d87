/*
 * Submits orders and checks the result, the board and the save, then checks where a result leads
 * the player. Submit judges the order, applies the ending's changes to the board and records the
 * order as it stood before them. Steps within a test share one board and one save and so build on
 * each other, while the router tests submit nothing and hand over entries of their own making.
 */
#include "play/Submission.h"

#include "BoardFixture.h"
#include "play/ResultRouter.h"

namespace {

class SubmissionTest : public BoardFixture {
 protected:
  Submission submission{data, save, board};
};

TEST_F(SubmissionTest, ANewRewritingEndingRewritesInPlaceAppendsAndWaitsOutItsCoolDown) {
  Show("0001", Order("L1 L3 L2 L4"));
  const Submission::Result result = submission.Submit();
  EXPECT_EQ(result.ids[0], "S1");
  EXPECT_EQ(Ids(), "L1 L3 L2 L4_1 aL1_1");
  // The result and the last try both keep the order that was judged, with L4 and without aL1_1,
  // although the board already shows the rewritten letter.
  EXPECT_EQ(result.submitted[0], (Column{"L1", "L3", "L2", "L4"}));
  EXPECT_TRUE(save.GetInCd("0001"));
  EXPECT_EQ(save.GetLastTry("0001")->se_sequence_[0], (Column{"L1", "L3", "L2", "L4"}));
  // The default entry comes first, so that a later Retry can go back to the untouched letter.
  ASSERT_NE(save.GetDefaultHistory("0001"), nullptr);
  EXPECT_EQ(save.GetDefaultHistory("0001")->se_sequence_[0], (Column{"L1", "L2", "L3", "L4"}));
}

TEST_F(SubmissionTest, TheDefaultEndingAddsNoDefaultEntryAndNoCoolDown) {
  Open("0001");
  EXPECT_EQ(submission.Submit().ids[0], "BAD1");
  EXPECT_FALSE(save.GetInCd("0001"));
  ASSERT_EQ(save.GetHistories("0001").size(), 1u);
  submission.Submit();
  EXPECT_EQ(save.GetHistories("0001").size(), 1u);  // the same order twice is one entry
}

TEST_F(SubmissionTest, ASideThatNoPackJudgesIsRecordedAsTheDefault) {
  files.Patch("0001", R"json({"CONDITION": [{"SIDE": "L", "ID": 1, "ENDING": "S1", "CONDITION": "S(L3,L2)"}]})json");
  data.Init(files);
  Open("0001");
  const Submission::Result result = submission.Submit();
  // The only pack wants L3 before L2, and the letter opens the other way round. The result says
  // that no pack matched, but the history holds the default BAD1, so only the result tells the two
  // cases apart.
  EXPECT_EQ(result.ids[0], Submission::UNKNOWN_ENDING);
  EXPECT_EQ(log.Take("No condition pack of 0001"), 1);
  EXPECT_EQ(save.GetLastHistory("0001")->rank_id_[0], "BAD1");
  EXPECT_EQ(Ids(), "L1 L2 L3 L4");  // nothing was applied
}

TEST_F(SubmissionTest, RemovalsComeAfterRewritesAndTakeOnlyTheirOwnKind) {
  // B1: rewrites L5, then removes the movable blocks after L2 but not the fixed L5_2.
  Show("0003", Order("L1 L2 L4 L3 L5"));
  const Submission::Result result = submission.Submit();
  EXPECT_EQ(result.ids[0], "B1");
  EXPECT_EQ(Ids(), "L1 L2 L5_2");
  // These are L4 and L3. L5 was rewritten to L5_2 and does not count as removed.
  EXPECT_EQ(result.applied.removed.size(), 2u);
  EXPECT_EQ(save.GetLastTry("0003")->se_sequence_[0], (Column{"L1", "L2", "L4", "L3", "L5"}));
}

TEST_F(SubmissionTest, ADeletionOnlyLooksInItsOwnColumn) {
  // The ending belongs to the left side but also names R3, which stands on the right and has to
  // survive. Only L2 goes.
  files.Patch("0006", R"({"LENDING": {"A1": {"CHANGE": [{"TYPE": "D", "DATA": "R3"}, {"TYPE": "D", "DATA": "L2"}]}}})");
  data.Init(files);
  Show("0006", Order("L1 L2 L3 L5/R1 R2 R3 L4 R4"));  // L4 on the right gives A1 on the left
  EXPECT_EQ(submission.Submit().ids[0], "A1");
  EXPECT_EQ(Ids(), "L1 L3 L5 / R1 R2 R3 L4 R4");
}

TEST_F(SubmissionTest, RetryPutsADeletedSentenceBackBeforeTheLastOne) {
  Show("0002", Order("L1 L3 L2 L4 L5"));  // Z1 deletes L2 and rewrites L5
  EXPECT_EQ(submission.Submit().ids[0], "Z1");
  SequenceSave shown;
  shown.Init();
  shown.rowcount_ = 1;
  shown.se_sequence_ = board.Ids();
  // An extra sentence at the end must neither survive the retry nor count as the last one. From L1
  // L3 L4 L5_3 aL9, aL9 is dropped and L2 goes in before L5_3. Put in before aL9 was dropped, L2
  // would end up behind L5_3. The rewritten L5_3 is kept.
  shown.se_sequence_[0].push_back("aL9");
  EXPECT_EQ(submission.RetryOrder(shown)->se_sequence_[0], (Column{"L1", "L3", "L4", "L2", "L5_3"}));
}

TEST_F(SubmissionTest, TheClosingLetterBreaksItsCountdownUntilTheLastOneIsOpenAndNamed) {
  PerSide<std::string> ids{"S1", "", ""};
  data.SetLevelID("0070");
  EXPECT_TRUE(submission.IsClosingRoute(ids));
  save.SetLock("0071", false);
  // An open 0071 is not enough by itself; the name has to be set as well.
  EXPECT_TRUE(submission.IsClosingRoute(ids));
  save.SetFlagValue("MASTER_NAME", "B");
  EXPECT_FALSE(submission.IsClosingRoute(ids));
  data.SetLevelID("0071");
  EXPECT_FALSE(submission.IsClosingRoute(ids));
}

class ResultRouterTest : public BoardFixture {
 protected:
  ResultRoute Route(std::string_view level, const PerSide<std::string>& ids, const PerSide<int>& rep) {
    SequenceSave shown;
    shown.Init();
    shown.rowcount_ = data.GetRowCount(level);
    shown.rank_id_ = ids;
    shown.rep_ = rep;
    return ResultRouter(data, save).Choose(level, shown);
  }
  static ResultRoute Ending(int side) { return {ResultRoute::Kind::Ending, {}, side}; }
};

// Sides are numbered L 0, R 1 and M 2. A side whose rep is 0 is passed over, and with none left
// the route is empty. Among the others, a side with an ending other than S goes first, so a BAD1
// on R beats an S1 on M.
TEST_F(ResultRouterTest, TheFirstSideOfTheEndingScreen) {
  EXPECT_EQ(Route("0001", {"S1"}, {3}), Ending(0));
  EXPECT_EQ(Route("0001", {"BAD1"}, {0}), ResultRoute{});
  EXPECT_EQ(Route("0006", {"S1", "BAD1"}, {1, 1}), Ending(1));  // L is S and R is not: R first
  EXPECT_EQ(Route("0006", {"A1", "S1"}, {1, 1}), Ending(0));
  EXPECT_EQ(Route("0048", {"S1", "S1", "S1"}, {1, 1, 1}), Ending(2));  // all S on this letter: M first
  EXPECT_EQ(Route("0048", {"BAD1", "S1", "S1"}, {1, 1, 1}), Ending(0));
  EXPECT_EQ(Route("0048", {"S1", "BAD1", "S1"}, {1, 1, 1}), Ending(1));
  EXPECT_EQ(Route("0048", {"S1", "S1", "BAD1"}, {1, 1, 1}), Ending(2));
  EXPECT_EQ(Route("0048", {"BAD1", "S1", "S1"}, {0, 1, 1}), Ending(2));  // without L: M before R
  save.SetFlagValue("MASTER_NAME", "B");
  // S1 with a rep above 0 leads to the ending screen on 0001, but these two letters go to a story
  // scene instead.
  EXPECT_EQ(Route("0070", {"S1"}, {1}), (ResultRoute{ResultRoute::Kind::Story, "STORY07A_1", 0}));
  EXPECT_EQ(Route("0071", {"S1"}, {1}), (ResultRoute{ResultRoute::Kind::Story, "STORY07A_8", 0}));
}

}  // namespace

namespace {

TEST_F(ResultRouterTest, BeforeEndingsCanBeSwitchedAMendedLetterKeepsItsSelection) {
  SequenceSave shown;
  shown.Init();
  shown.rowcount_ = 1;
  shown.rank_id_ = {"BAD1"};
  ResultRouter router(data, save);
  EXPECT_TRUE(router.ShouldSelect("0001", shown));  // nothing is selected yet
  // Each call makes an entry of its own, so that the second record cannot alter the first one.
  const auto record = [&](std::string_view order, const char* ending) {
    auto entry = std::make_shared<SequenceSave>();
    entry->Init();
    entry->rowcount_ = 1;
    entry->se_sequence_ = Order(order);
    entry->rank_id_[0] = ending;
    save.AddToHistory("0001", entry);
  };
  record("L1 L3 L2 L4_1 aL1_1", "S1");
  save.SetSelectedEndingId("0001", 0, "S1");
  EXPECT_TRUE(router.ShouldSelect("0001", shown));  // the last try was S1 itself
  record("L1 L2 L3 L4", "BAD1");
  // The shown entry is BAD1 in all three checks; only the save has changed. Now the last try is
  // BAD1 while S1 is selected, so S1 stays selected.
  EXPECT_FALSE(router.ShouldSelect("0001", shown));
}

}  // namespace
