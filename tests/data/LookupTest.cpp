/*
 * Asks DataManager about unlocking, enabled sides, endings, people and dialogs, and checks the
 * answers against the fixture story. The StoryTest fixture loads that story with a FakeProgress
 * bound to it. A test then sets progress by hand, or calls Patch to load the story with one asset
 * changed, and asks again. Lookups that take no level id answer for the current level, so
 * SetLevelID has to come before them wherever another level is meant. The last test runs whole
 * boards through the limits and the condition packs.
 */
#include "StoryTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Lookups = StoryTest;

// Given true, the sweep writes what it unlocks into progress as it goes. 0001 is therefore open by
// the time 0002's condition on it is judged, and one sweep returns both. Given false nothing is
// written, so 0002 still finds 0001 locked. The third sweep finds both open and has nothing left
// to return.
TEST_F(Lookups, ASweepUnlocksAsItGoes) {
  Patch("0002", R"json({"UNLOCK": "ELLE(0001,0)"})json");
  EXPECT_THAT(data.CheckUnlock(false), ElementsAre("0001"));
  EXPECT_THAT(data.CheckUnlock(true), ElementsAre("0001", "0002"));
  EXPECT_THAT(data.CheckUnlock(true), IsEmpty());
}

TEST_F(Lookups, OneLetterWaitsForTheSwitchingOfEndings) {
  progress.facts = {"unlocked 0001", "mended 0006"};
  EXPECT_FALSE(data.CheckUnlock("0016"));
  EXPECT_THAT(data.CheckUnlock(false), ElementsAre("0022"));
  // 0016 needs this fact as well as its other conditions. 0022 is listed a second time because the
  // sweep before was given false and left it locked.
  progress.facts.insert("seen STORY05");
  EXPECT_THAT(data.CheckUnlock(false), ElementsAre("0016", "0022"));
}

TEST_F(Lookups, ASideIsEnabledByItsWholeChain) {
  Patch("0016", R"({"LCONDITION": null})");
  EXPECT_TRUE(data.CheckBlockEnabled("0001", 0));
  EXPECT_TRUE(data.CheckBlockEnabled("0071", 0));
  // 0016 hangs on 0006:L and through it on 0001:L. The nearest link has S1, yet the bad ending
  // further back shuts 0016.
  progress.selected = {{"0006:L", "S1"}, {"0001:L", "BAD1"}};
  EXPECT_FALSE(data.CheckBlockEnabled("0016", 0));
  // With a condition of its own that is met at rep 0, 0006 no longer depends on 0001, whose BAD1
  // still stands.
  Patch("0006", R"json({"LCONDITION": "REP(0)"})json");
  EXPECT_TRUE(data.CheckBlockEnabled("0016", 0));
  Patch("0006", R"({"LCONDITION": null})");
  progress.selected["0001:L"] = "S1";
  EXPECT_TRUE(data.CheckBlockEnabled("0016", 0));
  EXPECT_FALSE(data.CheckBlockEnabled("0006", 1));

  // Closes the chain into a ring, 0001 to 0006 and back to 0001. The walk must notice this, answer
  // false and log it once instead of going round for good.
  Patch("0001", R"({"LPREVIOUS": "0006:L"})");
  EXPECT_FALSE(data.CheckBlockEnabled("0016", 0));
  EXPECT_EQ(log.Take("circle"), 1);
}

TEST_F(Lookups, OnlyTheFirstPackOfAnEndingCounts) {
  Patch("0002", R"json({"CONDITION": [
      {"SIDE": "L", "ID": 5, "ENDING": "Z1", "CONDITION": "L1", "FILTER": "REP(1)", "FALLBACK": "A1"},
      {"SIDE": "L", "ID": 9, "ENDING": "BAD1", "CONDITION": "L1"},
      {"SIDE": "L", "ID": 1, "ENDING": "Z1", "CONDITION": "L1", "FALLBACK": "S1"},
      {"SIDE": "L", "ID": 3, "ENDING": "A1", "CONDITION": "L1"}]})json");
  data.SetLevelID("0002");
  // The greatest ID, not the number of packs, which is 4.
  EXPECT_EQ(data.GetConditionPackMax(), 9);
  // Z1 has two packs. The one listed first wins with A1, although the later one has the lower ID.
  EXPECT_EQ(data.GetEndingFallback("0002", 0, "Z1"), "A1");
  // Sorted by the ID of the pack that counts: A1 has 3, Z1 has 5 and BAD1 has 9. If the later Z1
  // pack counted, its ID of 1 would put Z1 first. S1 is the ENDING of no pack here and comes last.
  EXPECT_THAT(data.GetEndingIDs("0002", 0, false, false), ElementsAre("A1", "Z1", "BAD1", "S1"));
  // Z1 drops out because its REP(1) fails at rep 0, and S1 goes too.
  EXPECT_THAT(data.GetEndingIDs("0002", 0, false, true), ElementsAre("A1", "BAD1"));
  // Now the filter lets Z1 in, while true as the third argument leaves BAD1 out.
  progress.rep = 1;
  EXPECT_THAT(data.GetEndingIDs("0002", 0, true, true), ElementsAre("A1", "Z1"));
}

TEST_F(Lookups, AnEndingChangesTheLetterByAVariantOrADeletion) {
  EXPECT_TRUE(data.GetEndingChanged("0001", 0, "S1"));
  EXPECT_FALSE(data.GetEndingChanged("0001", 0, "BAD1"));
  Patch("0001", R"({"LENDING": {"BAD1": {"CHANGE": [{"TYPE": "D", "DATA": "L2"}]}}})");
  EXPECT_TRUE(data.GetEndingChanged(0, 0, "BAD1"));
}

TEST_F(Lookups, FindTheirSide) {
  // GetRFigure and GetColorTheme take no level, so the current one must be 0048.
  data.SetLevelID("0048");
  EXPECT_EQ(data.GetPersonSide("0048", "alicia"), 2);
  EXPECT_EQ(data.GetRFigure(), "sp_xjz");
  EXPECT_EQ(data.GetColorTheme(2), data.GetPersonFigureColor("alicia"));
  EXPECT_EQ(data.GetDialog(data.GetMDialogID("0048")).back(), "0048_M3");
  EXPECT_TRUE(data.GetPersonAvatar2("0049", 1));
  EXPECT_FALSE(data.GetPersonAvatar2("0049", 0));
}

TEST_F(Lookups, SayWhatIsMissingAndAnswerTheDefault) {
  // The level is left as Init set it, 0001, which the message for R1 names. A "rowcount < n"
  // message gives the count that the asked side would need: side 7 needs 8.
  const struct {
    std::function<bool()> answers_default;
    std::vector<std::string> errors;
  } cases[] = {
      {[&] { return data.GetEndingRank("0001", 0, "Z9").empty() && data.GetDialog("none").empty(); }, {}},
      {[&] { return data.GetRowCount("9999") == 0; }, {"GetLevelData level not found: 9999"}},
      {[&] { return !data.CheckUnlock("9999"); }, {"GetLevelData level not found: 9999"}},
      {[&] { return data.GetEndingIDs("9999", 0, false, true).empty(); }, {"GetLevelData level not found: 9999"}},
      {[&] { return data.GetEndingIDs("0001", 1, false, true).empty(); }, {"GetEndingIDs Error, rowcount < 2."}},
      {[&] { return data.GetConditionPacks(7).empty(); }, {"GetConditionPacks Error, rowcount < 8."}},
      {[&] { return data.GetMusic("0001", 3, true).empty(); },
       {"GetMusic Error, rowcount < 4.", "GetMusic Invalid Parameter: 3 True"}},
      {[&] { return data.GetPersonNameCode("0048", 3) == "alicia"; }, {"GetPersonNameCode Error, rowcount < 4."}},
      {[&] { return data.GetRDialogID("0001") == "0001_R"; }, {"GetRDialogID Error, rowcount < 2."}},
      {[&] { return data.GetMCount() == 0; }, {"GetMCount Error, rowcount < 3."}},
      {[&] { return data.GetColorTheme(5) == 0; }, {"GetColorTheme Error, rowcount < 3."}},
      {[&] { return data.GetPersonSide("0001", "dh") == 0; }, {"GetPersonSide Error."}},
      {[&] { return !data.GetSentence("R1"); }, {"GetSentence Key Error. levelid:0001 seID:R1"}},
      {[&] { return data.GetPersonFig("zz").empty(); }, {"GetPerson person not found: zz"}},
      {[&] { return data.GetLevelIDByNum(-1).empty(); }, {"GetLevelIDByNum level not found: -1"}},
      {[&] { return !data.CheckEndingAvailability("0001", -1, "S1"); }, {"Level 0001 has no side -1."}},
  };
  for (const auto& c : cases) {
    // c refers into the array, so the pointer difference is the index of the case.
    EXPECT_TRUE(c.answers_default()) << "case " << &c - cases;
    EXPECT_EQ(log.TakeAll(), c.errors);
  }
}

// Other tests play these orders, as the fixture's README gives them.
TEST_F(Lookups, TheFixtureLettersStartBadAndCanBeMended) {
  const std::pair<const char*, const char*> solutions[] = {
      {"0001", "L1 L3 L2 L4"},
      {"0002", "L1 L4 L3 L2 L5"},
      {"0003", "L1 L4 L3 L2 L5"},
      {"0006", "L1 L2 R2 R3 L4 L5/R1 L3 R4"},
      {"0016", "L1 L4 L3 L2 L5"},
      {"0022", "L1 L3 L2 L6 L4 L5 L7"},
      {"0039", "L1 L3 L2 L4"},
      {"0047", "L1 L2 L7 L4 L6 L8 L3 L5 L9 L10"},
      {"0048", "L1 M2 L3/R1 L2 R3/M1 R2 M3"},
      {"0070", "L1 L3 L2 L4"},
      {"0071", "L1 L3 L2 L4"},
  };
  for (const auto& [level, solution] : solutions) {
    // Limits, sentence counts and condition packs are asked without a level id below, so this must
    // come first.
    data.SetLevelID(level);
    const int sides = data.GetRowCount(level);
    Arrangement initial;
    // The opening board has each side's own sentences in number order. For 0006 that is "L1 L2 L3
    // L4 L5/R1 R2 R3 R4", while its solution moves some of them across.
    for (int side = 0; side < sides; ++side) {
      for (int n = 1; n <= data.GetSentenceCount(side); ++n)
        initial[side].push_back(fmt::format("{}{}", "LRM"[side], n));
    }
    for (const auto& [board, ending] : {std::pair(initial, "BAD1"), std::pair(Board(solution), "S1")}) {
      EXPECT_EQ(FindBrokenLimit(data, data.GetLimits(), sides, board), nullptr) << level;
      for (int side = 0; side < sides; ++side) {
        // The order of the packs matters: the first whose condition holds gives the ending. Judge
        // gets the whole board, since a side may hold sentences from another.
        const auto& packs = data.GetConditionPacks(side);
        const auto first =
            std::ranges::find_if(packs, [&](const auto& pack) { return pack.condition_.Judge(data, side, board); });
        ASSERT_NE(first, packs.end()) << level;
        EXPECT_EQ(first->endingID_, ending) << level;
      }
    }
  }
}

}  // namespace
