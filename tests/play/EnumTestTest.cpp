/*
 * Checks the enumeration of a letter's orders on boards small enough to work out by hand. A test
 * patches the files, loads data from them, opens the letter and only then runs TestEnums, whose
 * results the walks, counts and reports read. Walking also changes the board, which is left
 * showing the last order.
 */
#include "play/EnumTest.h"

#include "BoardFixture.h"

namespace {

class EnumTestTest : public BoardFixture {
 protected:
  // 0022 cut down to L1..L5, so that L2, L3 and L4 are ordered, with no limits and these packs.
  void Prepare(std::string_view packs) {
    files.Patch("0022", fmt::format(R"json({{"LCOUNT": 5, "LIMIT": null, "CONDITION": [{}]}})json", packs));
    data.Init(files);
    Open("0022");
    tester.TestEnums(board);
  }
  std::vector<std::string> Walk(bool known, int count) {
    std::vector<std::string> orders;
    for (int i = 0; i < count; ++i) {
      const std::optional<Arrangement> order = known ? tester.GetNextKnown() : tester.GetNextUnknown();
      if (!order) break;
      Show("0022", *order);
      orders.push_back(Ids());
    }
    return orders;
  }

  EnumTest tester{data};
};

TEST_F(EnumTestTest, OrdersComeInTheOrderTheyAreMadeAndTheResolvedOnesBackwards) {
  Prepare(R"json({"SIDE": "L", "ID": 1, "ENDING": "S1", "CONDITION": "S(L2,L3)"})json");
  // The pack wants L2 somewhere before L3, neighbours or not, which splits the 3! = 6 orders into
  // three and three. A fourth step below comes round to the first order.
  EXPECT_EQ(tester.UnknownCount(), 3u);
  EXPECT_THAT(Walk(false, 4),
              testing::ElementsAre("L1 L4 L3 L2 L5", "L1 L3 L4 L2 L5", "L1 L3 L2 L4 L5", "L1 L4 L3 L2 L5"));
  EXPECT_THAT(Walk(true, 4),
              testing::ElementsAre("L1 L2 L3 L4 L5", "L1 L2 L4 L3 L5", "L1 L4 L2 L3 L5", "L1 L2 L3 L4 L5"));
  EXPECT_THAT(tester.ReportZeroEnding(), testing::IsEmpty());
}

TEST_F(EnumTestTest, ReportsColumnsOfSeveralEndingsAndPacksNeverReached) {
  Prepare(R"json({"SIDE": "L", "ID": 1, "ENDING": "S1", "CONDITION": "S(L2,L3)"},
                 {"SIDE": "L", "ID": 2, "ENDING": "S1", "CONDITION": "S(L2,L4)"},
                 {"SIDE": "L", "ID": 3, "ENDING": "BAD1", "CONDITION": "L1"},
                 {"SIDE": "L", "ID": 4, "ENDING": "S1", "CONDITION": "L9"})json");
  // Pack 3 asks only for L1 and holds in all six orders. L2 comes before L3 or L4 in four of them,
  // and those four reach both S1 and BAD1.
  EXPECT_EQ(tester.KnownCount(), 6u);
  const std::vector<std::string> lines = tester.ReportMultiEnding();
  ASSERT_EQ(lines.size(), 4u);  // S1 alone, from two packs, is no conflict
  EXPECT_EQ(lines.front(), "MutiEnding:L1 L2 L3 L4 L5 =====> S1(1),S1(2),BAD1(3),");
  EXPECT_EQ(log.Take("MutiEnding:"), 4);
  EXPECT_THAT(tester.ReportZeroEnding(), testing::ElementsAre(4));
  EXPECT_EQ(log.Take("ZeroEnding:ID-4"), 1);
}

TEST_F(EnumTestTest, TwoColumnsKeepFixedMiddlesOnTheirSideAndInTheirOrder) {
  // One middle on each side and a separator: 3! orders, all of which reach the default endings.
  files.Patch("0006", R"({"LCOUNT": 3, "RCOUNT": 3, "LIMIT": null})");
  data.Init(files);
  Open("0006");
  tester.TestEnums(board);
  EXPECT_EQ(tester.KnownCount() + tester.UnknownCount(), 6u);
  // L2 fixed may not cross to the right.
  files.Patch("0006", R"({"SENTENCE": {"L2": {"TYPE": 0}}})");
  data.Init(files);
  Open("0006");
  tester.TestEnums(board);
  // Half of the six orders of L2, R2 and the separator have L2 before the separator. The second
  // run counts afresh: 3, not 6 + 3.
  EXPECT_EQ(tester.KnownCount() + tester.UnknownCount(), 3u);
  for (int i = 0; i < 3; ++i) {
    Show("0006", *tester.GetNextKnown());
    EXPECT_EQ(board.Find(*Block("L2"))->side, 0) << Ids();
  }
}

}  // namespace
