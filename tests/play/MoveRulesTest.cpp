#include "play/MoveRules.h"

#include <algorithm>
#include <random>

#include "BoardFixture.h"

namespace {

using Drop = MoveRules::Drop;

TEST(MoveRulesColumns, XFollowsTheScreenAndAnXFindsItsColumn) {
  struct Case {
    int side, rowcount;
    float fitting, x;
  };
  for (const Case c : {Case{0, 1, -1, 85},
                       {0, 1, 1, 170},
                       {0, 2, -1, -285},
                       {1, 2, 0, 340},
                       {1, 2, 1, 350},
                       {0, 3, -1, -450},
                       {1, 3, 1, 560},
                       {2, 3, -1, 0},
                       {0, 4, 0, 0}}) {
    EXPECT_FLOAT_EQ(MoveRules::CalculateBlockX(c.side, c.rowcount, c.fitting), c.x) << c.side << " of " << c.rowcount;
  }
  EXPECT_EQ(MoveRules::ColumnOfX(300, 3), 1);
  EXPECT_EQ(MoveRules::ColumnOfX(0, 3), 2);
  EXPECT_EQ(MoveRules::ColumnOfX(-300, 3), 0);
  EXPECT_EQ(MoveRules::ColumnOfX(0, 2), 1);
  EXPECT_EQ(MoveRules::ColumnOfX(-1, 2), 0);
  EXPECT_EQ(MoveRules::ColumnOfX(600, 1), 0);
}

class MoveRulesTest : public BoardFixture {};

TEST_F(MoveRulesTest, ABlockMovesOnlyOncePastHalfItsNeighbourAndNeverToAnEnd) {
  Open("0001");  // L1 fixed, L2 L3 movable, L4 changeable
  EXPECT_EQ(Carry("L2", -49), Drop::Unchanged);
  EXPECT_EQ(Ids(), "L1 L2 L3 L4");
  EXPECT_EQ(Carry("L2", -101), Drop::Changed);
  EXPECT_EQ(Ids(), "L1 L3 L2 L4");
  EXPECT_EQ(Carry("L2", -400), Drop::Unchanged);  // past the last block, it still lands between two
  EXPECT_EQ(Ids(), "L1 L3 L2 L4");
  EXPECT_EQ(Carry("L3", 400), Drop::Unchanged);
  EXPECT_EQ(Ids(), "L1 L3 L2 L4");
}

TEST_F(MoveRulesTest, TheFirstChangeStartsTheFlashingAndARestoredDropNothing) {
  Open("0001");
  rules.SetFlashable({"L4"});
  EXPECT_EQ(Carry("L2", -30), Drop::Unchanged);
  EXPECT_FALSE(Block("L4")->IsFlashing());
  EXPECT_EQ(Carry("L2", -150), Drop::Changed);
  EXPECT_TRUE(Block("L4")->IsFlashing());
  EXPECT_FALSE(Block("L2")->IsFlashing());
}

TEST_F(MoveRulesTest, AConflictPushSendsThePartnerToTheMovedBlocksOldPlace) {
  Open("0006");  // L3 and R2 may not share a column
  const float right = MoveRules::CalculateBlockX(1, 2, 0);
  // Into R between R1 and R2: R2 goes to L3's old place on the left.
  EXPECT_EQ(Carry("L3", 100, right), Drop::Changed);
  EXPECT_EQ(Ids(), "L1 L2 R2 L4 L5 / R1 L3 R3 R4");
}

TEST_F(MoveRulesTest, AOneSidedConflictPushTakesTheOldPlace) {
  Open("0022");  // L3 and L5 may not be neighbours; one or two blocks between L2 and L4, in that order
  EXPECT_EQ(Carry("L5", 101), Drop::Changed);  // next to L3, which takes L5's old place
  EXPECT_EQ(Ids(), "L1 L2 L5 L4 L3 L6 L7");
}

// Also when that place is the first of the letter.
TEST_F(MoveRulesTest, AOneSidedConflictPushTakesTheOldPlaceAtTheTopToo) {
  files.Patch("0022", R"({"SENTENCE": {"L1": {"TYPE": 1}}, "LIMIT": [{"TYPE": "CONFLICT", "DATA": ["L1", "L5"]}]})");
  data.Init(files);
  Open("0022");
  const BlockPtr l1 = Block("L1");
  rules.BeginDrag();
  // In one step from the top to just above L5, which takes L1's place there.
  rules.Drag(l1, {l1->FixedPos().x, Block("L5")->FixedPos().y + 40}, nullptr);
  EXPECT_EQ(rules.EndDrag(), Drop::Changed);
  EXPECT_EQ(Ids(), "L5 L2 L3 L4 L1 L6 L7");
  EXPECT_TRUE(rules.IsLegal());
}

TEST_F(MoveRulesTest, AnIllegalDropShowsRedAndPutsTheWholeBoardBack) {
  Open("0006");  // L2 must stay on the left
  const BlockPtr l2 = Block("L2");
  rules.BeginDrag();
  rules.Drag(l2, {MoveRules::CalculateBlockX(1, 2, 0), l2->FixedPos().y - 100}, nullptr);
  EXPECT_FALSE(rules.IsLegal());
  EXPECT_EQ(rules.EndDrag(), Drop::Restored);
  EXPECT_EQ(Ids(), "L1 L2 L3 L4 L5 / R1 R2 R3 R4");
  EXPECT_TRUE(rules.IsLegal());
  EXPECT_FLOAT_EQ(Block("L2")->FixedPos().y, -46 - 150);
}

TEST_F(MoveRulesTest, ACountPushMovesTheOuterNeighbourBackAcrossTheReferencedBlock) {
  // L2 and L5 keep two blocks between them; L3 carried past L2 into the pair pushes L4 out across L2.
  files.Patch("0022", R"({"LIMIT": [{"TYPE": "COUNT", "DATA": ["L2", "L5", "2", "2"]}]})");
  data.Init(files);
  Show("0022", Order("L1 L3 L2 L4 L6 L5 L7"));
  const BlockPtr moved = Block("L3");
  const BlockPtr passed = Block("L2");
  rules.BeginDrag();
  // The pad passes a block explicitly; its neighbour on the far side goes back across the passed block.
  rules.Drag(moved, {moved->FixedPos().x, passed->FixedPos().y - 1}, passed.get());
  EXPECT_EQ(Ids(), "L1 L4 L2 L3 L6 L5 L7");
}

TEST_F(MoveRulesTest, AFixedBlockIsNeverPushedAndTheOrderStaysIllegal) {
  files.Patch("0006", R"({"LIMIT": [{"TYPE": "CONFLICT", "DATA": ["L3", "R1"]}]})");  // R1 is fixed
  data.Init(files);
  Open("0006");
  const BlockPtr l3 = Block("L3");
  rules.BeginDrag();
  rules.Drag(l3, {MoveRules::CalculateBlockX(1, 2, 0), l3->FixedPos().y + 100}, nullptr);
  EXPECT_EQ(Ids(), "L1 L2 L4 L5 / R1 L3 R2 R3 R4");
  EXPECT_FALSE(rules.IsLegal());
  EXPECT_EQ(rules.EndDrag(), Drop::Restored);
  EXPECT_EQ(Ids(), "L1 L2 L3 L4 L5 / R1 R2 R3 R4");
}

TEST_F(MoveRulesTest, APushWithNoPlaceUndoesTheMove) {
  {
    // Dropped just below the first block, which the search takes for the block passed: a push across it would
    // put the neighbour first.
    files.Patch("0022", R"({"LIMIT": [{"TYPE": "COUNT", "DATA": ["L3", "L5", "1", "1"]}]})");
    data.Init(files);
    Show("0022", Order("L1 L2 L3 L4 L5 L6 L7"));
    const BlockPtr l2 = Block("L2");
    rules.BeginDrag();
    rules.Drag(l2, {l2->FixedPos().x, l2->FixedPos().y - 60}, nullptr);
    EXPECT_EQ(board.Column(0).front()->SentenceID(), "L1");
  }
  // In a three-sided letter the middle column has no opposite one to push into.
  files.Patch("0048", R"({"LIMIT": [{"TYPE": "CONFLICT", "DATA": ["L2", "M2"]}]})");
  data.Init(files);
  Open("0048");
  const BlockPtr l2 = Block("L2");
  rules.BeginDrag();
  EXPECT_FALSE(rules.Drag(l2, {0, l2->FixedPos().y}, nullptr));
  EXPECT_EQ(Ids(), "L1 L2 L3 / R1 R2 R3 / M1 M2 M3");
}

// Whatever the player does, every block stays on the board exactly once and a drop never leaves it illegal.
TEST_F(MoveRulesTest, RandomDragsNeverLoseOrDoubleABlockNorLeaveAnIllegalBoard) {
  std::mt19937 random(20261229);
  for (const char* level : {"0001", "0006", "0022", "0048"}) {
    Open(level);
    Arrangement start = board.Ids();
    for (Column& column : start) std::sort(column.begin(), column.end());
    for (int drag = 0; drag < 300; ++drag) {
      std::vector<BlockPtr> movable;
      board.ForEach([&](BlockLogic& block, Board::Place place) {
        if (block.IsMovable()) movable.push_back(board.At(place));
      });
      const BlockPtr block = movable[random() % movable.size()];
      rules.BeginDrag();
      engine::Vec2 at = block->FixedPos();
      for (int step = 0; step < 6; ++step) {
        at += engine::Vec2{std::uniform_real_distribution<float>(-400, 400)(random),
                           std::uniform_real_distribution<float>(-250, 250)(random)};
        at.x = std::clamp(at.x, -680.0f, 680.0f);
        rules.Drag(block, at, nullptr);
      }
      rules.EndDrag();
      Arrangement now = board.Ids();
      std::vector<std::string> all_now, all_start;
      for (int side = 0; side < 3; ++side) {
        all_now.insert(all_now.end(), now[side].begin(), now[side].end());
        all_start.insert(all_start.end(), start[side].begin(), start[side].end());
      }
      std::sort(all_now.begin(), all_now.end());
      std::sort(all_start.begin(), all_start.end());
      ASSERT_EQ(all_now, all_start) << level << " after drag " << drag;
      ASSERT_TRUE(MoveRules::CheckLimitBlocks(data, now, board.RowCount())) << level << ": " << Ids();
      for (int side = 0; side < board.RowCount(); ++side) {
        for (const BlockPtr& b : board.Column(side)) {
          if (b->Type() == SentenceType::Fixed) {
            ASSERT_EQ(b->SentenceID()[0], "LRM"[side]) << Ids();
          }
        }
        ASSERT_EQ(board.Column(side).front()->Type(), SentenceType::Fixed) << Ids();
      }
    }
  }
}

}  // namespace
