/*
 * Walks the pad's hand over small boards and checks which place it finds next, then checks the
 * ticks of the countdown bars. Find only names a place, or nothing, and MoveTo puts the hand
 * there, so a test can ask about a direction without moving.
 */
#include "play/PadCursor.h"

#include "BoardFixture.h"
#include "play/Countdown.h"

namespace {

class PadCursorTest : public BoardFixture {
 protected:
  PadCursor hand{board};
  std::string Under() const { return hand.Block() ? hand.Block()->SentenceID() : "none"; }
  // When nothing is found the hand stays where it is, so a missed step shows in Under.
  void Step(PadDirection direction, bool is_press = true) {
    if (const auto found = hand.Find(direction, is_press)) hand.MoveTo(*found);
  }
};

TEST_F(PadCursorTest, SidewaysTheHandKeepsItsHeightAndAPressSkipsAColumnWithNothingToCarry) {
  // M1 M2 M3 with M2 fixed: the middle has nothing to carry.
  files.Patch("0048", R"({"SENTENCE": {"M2": {"TYPE": 0}}})");
  data.Init(files);
  Show("0048", Order("L1 L2 L3 / R1 R2 R3 / M1 M2 M3"));
  hand.SetDefault();
  EXPECT_EQ(Under(), "L2");
  EXPECT_FALSE(hand.Find(PadDirection::RIGHT, false));  // a repeat stops at the empty middle
  Step(PadDirection::RIGHT);
  EXPECT_EQ(Under(), "R2");
  EXPECT_FALSE(hand.Find(PadDirection::RIGHT, true));  // R is the right edge
  Step(PadDirection::LEFT);
  EXPECT_EQ(Under(), "L2");
  EXPECT_FALSE(hand.Find(PadDirection::LEFT, true));
}

TEST_F(PadCursorTest, FromTheMiddleAPressPastASideWithNothingToCarryGoesOnToTheFarSide) {
  for (const auto& [fixed, movable, direction, far] :
       {std::tuple{"R2", "L2", PadDirection::RIGHT, Board::Place{0, 1}},
        std::tuple{"L2", "R2", PadDirection::LEFT, Board::Place{1, 1}}}) {
    // Both types are written in each round, because the second has to make R2 movable again after
    // the first fixed it.
    files.Patch("0048", fmt::format(R"({{"SENTENCE": {{"{}": {{"TYPE": 0}}, "{}": {{"TYPE": 1}}}}}})", fixed, movable));
    data.Init(files);
    Show("0048", Order("L1 L2 L3 / R1 R2 R3 / M1 M2 M3"));
    hand.MoveTo({2, 1});
    EXPECT_FALSE(hand.Find(direction, false)) << fixed;
    EXPECT_EQ(hand.Find(direction, true), far) << fixed;
  }
}

TEST_F(PadCursorTest, UpAndDownFindTheNearestMovableBlockAndStopAtTheEnds) {
  Show("0022", Order("L1 L2 L3 L4 L5 L6 L7"));
  hand.SetDefault();
  EXPECT_EQ(Under(), "L2");
  EXPECT_FALSE(hand.Find(PadDirection::UP, true));
  for (const char* expected : {"L3", "L4", "L5", "L6"}) {
    Step(PadDirection::DOWN);
    hand.SetRememberedY(hand.Block()->FixedPos().y);
    EXPECT_EQ(Under(), expected);
  }
  EXPECT_FALSE(hand.Find(PadDirection::DOWN, true));  // L7 cannot move
}

TEST_F(PadCursorTest, ABoardWithNothingToCarryKeepsTheHandOnTheBoard) {
  Show("0022", Order("L1 L2 L3 L4 L5 L6 L7"));
  // Index 6 is the last of seven blocks and lies beyond the four of the next board. SetDefault has
  // to replace it even with no movable block to choose, and takes the last one, index 3.
  hand.MoveTo({0, 6});
  files.Patch("0001", R"({"SENTENCE": {"L2": {"TYPE": 0}, "L3": {"TYPE": 0}}})");
  data.Init(files);
  Show("0001", Order("L1 L2 L3 L4"));
  hand.SetDefault();
  EXPECT_EQ(hand.Cursor(), (Board::Place{0, 3}));
  EXPECT_EQ(Under(), "L4");
}

TEST(CountdownTest, TheBarTicksEachSecondAndTheBrokenOneHoldsAtOne) {
  Countdown bar;
  std::vector<int> ticks;
  for (int frame = 0; frame < 6 * 60; ++frame) {
    // Zero means that no new second began in this frame. This bar is given the time since the last
    // frame, the broken one below the time since its start.
    if (const int n = bar.UpdateCDTime(1.0f / 60, 5)) ticks.push_back(n);
  }
  EXPECT_THAT(ticks, testing::ElementsAre(5, 4, 3, 2, 1));
  Countdown broken;
  ticks.clear();
  for (int frame = 0; frame < 8 * 60; ++frame) {
    if (const int n = broken.UpdateCDTimeBroken(frame / 60.0)) ticks.push_back(n);
  }
  EXPECT_THAT(ticks, testing::ElementsAre(5, 4, 3, 2, 1));
}

}  // namespace
