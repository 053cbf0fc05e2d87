/*
 * Checks how endings are picked side by side when a letter's result is switched. EndingSlots goes
 * from Begin through Choose and Advance for each side, with StepBack to return, and End or Abort
 * to finish. What a later side offers depends on the choices already made and on the submissions
 * handed in.
 */
#include <gmock/gmock.h>

#include "map/switching/EndingSlots.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

// Endings are listed by side number, left, right, middle, whatever order the sides are visited in.
SequencePtr Submission(PerSide<std::string> endings, bool invalid = false) {
  auto entry = std::make_shared<SequenceSave>();
  entry->rank_id_ = std::move(endings);
  entry->invalid_ = invalid;
  return entry;
}

TEST(EndingSlots, AThreeSidedLetterStartedOnTheRightVisitsRightLeftMiddle) {
  EndingSlots slots;
  // The arguments are the level, the side to start on and the number of sides.
  slots.Begin("0048", 1, 3);
  std::vector<int> sides = {slots.TempCurrentSide()};
  while (!slots.IsLastRow()) {
    slots.Advance();
    sides.push_back(slots.TempCurrentSide());
  }
  EXPECT_THAT(sides, ElementsAre(1, 0, 2));
  EXPECT_EQ(slots.TempCurrentStage(), 2);
}

TEST(EndingSlots, LaterSidesOfferOnlyWhatOneValidSubmissionGaveTogether) {
  const std::vector<SequencePtr> histories = {
      Submission({"S1", "A1", "B1"}),
      Submission({"S1", "B1", "S1"}),
      Submission({"A1", "A1", "A1"}, true),
      Submission({"BAD1", "BAD1", "BAD1"}),
  };
  EndingSlots slots;
  slots.Begin("0048", 1, 3);
  // Z1 is in none of the submissions and still passes: the histories do not narrow the first side.
  EXPECT_TRUE(slots.IsSelectable("Z1", histories));  // the first side offers every reached ending
  // A1 on the right leaves only the first submission, S1, A1, B1, as the third is invalid. So the
  // left offers S1 and the middle B1; the middle S1 of the second submission went with B1 on the
  // right.
  slots.Choose("A1");
  slots.Advance();  // left
  EXPECT_TRUE(slots.IsSelectable("S1", histories));
  EXPECT_FALSE(slots.IsSelectable("A1", histories));  // only in an invalid submission
  EXPECT_FALSE(slots.IsSelectable("BAD1", histories));
  slots.Choose("S1");
  slots.Advance();  // middle
  EXPECT_TRUE(slots.IsSelectable("B1", histories));
  EXPECT_FALSE(slots.IsSelectable("S1", histories));

  slots.StepBack();  // left again, with its choice kept
  EXPECT_THAT(slots.TempEndingIndices(), ElementsAre(Pair(0, "S1"), Pair(1, "A1")));
  EXPECT_TRUE(slots.IsSelectable("S1", histories));
  EXPECT_FALSE(slots.IsSelectable("A1", histories));
  slots.StepBack();
  EXPECT_EQ(slots.TempCurrentStage(), 0);
  EXPECT_TRUE(slots.IsSelectable("A1", histories));
  // At the first stage there is nothing to go back to, and the stage stays 0.
  slots.StepBack();
  EXPECT_EQ(slots.TempCurrentStage(), 0);
}

TEST(EndingSlots, TheDefaultEndingGoesWithDefaultChoicesAlone) {
  EndingSlots slots;
  slots.Begin("0006", 0, 2);
  slots.Choose("BAD1");
  slots.Advance();
  // Accepted with no submissions at all, because the choice before it was BAD1 as well.
  EXPECT_TRUE(slots.IsSelectable("BAD1", {}));
  EXPECT_FALSE(slots.IsSelectable("S1", {}));
}

TEST(EndingSlots, TheSaveRecordHearsTheChoicesOfTheLetterBeingSwitchedOnly) {
  EndingSlots slots;
  slots.Begin("0006", 0, 2);
  slots.Choose("A1");
  EXPECT_EQ(slots.Temporary("0006", 0), "A1");
  EXPECT_EQ(slots.Temporary("0006", 1), std::nullopt);
  EXPECT_EQ(slots.Temporary("0001", 0), std::nullopt);
  // End stops the answers to the save record and resets the side to -1, but keeps the choices;
  // Abort is what clears them.
  slots.End();
  EXPECT_EQ(slots.Temporary("0006", 0), std::nullopt);
  EXPECT_EQ(slots.TempCurrentSide(), -1);
  EXPECT_FALSE(slots.TempEndingIndices().empty());
  slots.Abort();
  EXPECT_TRUE(slots.TempEndingIndices().empty());
}

TEST(EndingSlots, NeighbouringWindowsFollowTheOrderOfTheSides) {
  struct {
    // Windows count from 1, one above the side number, so three sides go round 1, 3, 2. Two sides
    // swap, a single one leads to itself, and window 0 stays 0.
    int rows, window, next, previous;
  } const cases[] = {
      {3, 1, 3, 2}, {3, 2, 1, 3}, {3, 3, 2, 1}, {2, 1, 2, 2}, {2, 2, 1, 1}, {1, 1, 1, 1}, {3, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EndingSlots::NextWindow(c.rows, c.window), c.next) << c.rows << " " << c.window;
    EXPECT_EQ(EndingSlots::PrevWindow(c.rows, c.window), c.previous) << c.rows << " " << c.window;
  }
}

}  // namespace
