/*
 * Checks how a line between two grid cells is cut into pieces, how one piece is placed and sized,
 * and how a finished line plays its drawing animation. A table of routes compares whole piece
 * lists in order, while the drawing tests pass RouteLine's result to a LineDrawing and step a
 * clock of their own until the arrival callback has counted up.
 */
#include <gmock/gmock.h>

#include "map/lines/LineDrawing.h"
#include "support/LogWatch.h"

namespace {

using enum LevelConnectingLineSegmentDirection;
using enum LevelConnectingLineSegmentEndType;
using enum LevelConnectingLineHint;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

struct RouteCase {
  const char* name;
  Cell source, target;
  LevelConnectingLineSegmentEndType source_end, target_end;
  LevelConnectingLineHint hint;
  std::vector<Piece> pieces;
};

class Routes : public testing::TestWithParam<RouteCase> {};

TEST_P(Routes, CutALineIntoPieces) {
  const RouteCase& c = GetParam();
  EXPECT_THAT(RouteLine(c.source, c.target, c.source_end, c.target_end, c.hint, false), ElementsAreArray(c.pieces));
}

// Rows count downwards, so UToD leads to a larger y. The third number of a straight piece is the
// cells it covers: in AcrossThenDown, LToR from {1, 0} over 2 fills columns 1 and 2, and the turn
// follows in column 3. Neighbouring cells leave a run of 0.
const RouteCase ROUTES[] = {
    {"OneCell", {3, 2}, {3, 2}, End, End, HorizontalFirst, {{CToC, {3, 2}}}},
    {"OneCellWithMixedEnds", {3, 2}, {3, 2}, End, Dashed, HorizontalFirst, {}},
    {"AcrossThenDown",
     {0, 0},
     {3, 2},
     End,
     End,
     HorizontalFirst,
     {{CToR, {0, 0}}, {LToR, {1, 0}, 2}, {LToD, {3, 0}}, {UToD, {3, 1}, 1}, {UToC, {3, 2}}}},
    {"TurningInTheMiddleColumn",
     {0, 0},
     {3, 2},
     End,
     End,
     HorizontalFirstWithVerticalConnectionInCenter,
     {{CToR, {0, 0}}, {LToR, {1, 0}, 1}, {LToD, {2, 0}}, {UToD, {2, 1}}, {UToR, {2, 2}}, {LToC, {3, 2}}}},
    {"UpThenLeft",
     {5, 4},
     {2, 1},
     End,
     End,
     VerticalFirst,
     {{CToU, {5, 4}}, {DToU, {5, 3}, 2}, {DToL, {5, 1}}, {RToL, {4, 1}, 2}, {RToC, {2, 1}}}},
    {"TurningInTheMiddleRow",
     {0, 0},
     {2, 4},
     End,
     End,
     VerticalFirstWithHorizontalConnectionInCenter,
     {{CToD, {0, 0}},
      {UToD, {0, 1}, 1},
      {UToR, {0, 2}},
      {LToR, {1, 2}},
      {LToD, {2, 2}},
      {UToD, {2, 3}},
      {UToC, {2, 4}}}},
    {"LeftOfBoth",
     {1, 0},
     {1, 3},
     End,
     End,
     LeftSided,
     {{CToL, {1, 0}}, {RToD, {0, 0}}, {UToD, {0, 1}, 2}, {UToR, {0, 3}}, {LToC, {1, 3}}}},
    {"RightOfBothLeavesTheEndCellsEmpty",
     {1, 0},
     {1, 3},
     End,
     End,
     RightSided,
     {{LToD, {2, 0}}, {UToD, {2, 1}, 2}, {UToL, {2, 3}}}},
    {"ToBeContinued", {4, 7}, {4, 8}, End, Dashed, VerticalFirst, {{CToD, {4, 7}}, {UToD, {4, 8}, 0}, {UToX, {4, 8}}}},
    {"StraightAcrossBetweenNeighbours",
     {0, 5},
     {1, 5},
     End,
     End,
     RightSided,
     {{CToR, {0, 5}}, {LToR, {1, 5}, 0}, {LToC, {1, 5}}}},
};

// The case name becomes part of the test name, so it must be unique in the table and hold nothing
// but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Map, Routes, testing::ValuesIn(ROUTES),
                         [](const testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

TEST(LineRoute, ADottedRunHasAPieceForEachCellAndNoEmptyOne) {
  EXPECT_THAT(RouteLine({0, 0}, {3, 0}, End, End, HorizontalFirst, true),
              ElementsAre(Piece{CToR, {0, 0}}, Piece{LToR, {1, 0}}, Piece{LToR, {2, 0}}, Piece{LToC, {3, 0}}));
  // Neighbours have no cell between them, and here the run is left out, whereas the undotted route
  // in the table keeps one of length 0.
  EXPECT_THAT(RouteLine({0, 0}, {1, 0}, End, End, HorizontalFirst, true),
              ElementsAre(Piece{CToR, {0, 0}}, Piece{LToC, {1, 0}}));
}

TEST(LineRoute, AnInvalidHintIsLoggedAndDrawsNothing) {
  LogWatch log;
  EXPECT_THAT(RouteLine({0, 0}, {3, 2}, End, End, NotALine, false), IsEmpty());
  EXPECT_EQ(log.Take("invalid hint: NotALine"), 1);
}

TEST(LineRoute, StretchedPiecesHangFromTheEdgeTheyEnterBy) {
  const Piece down{UToD, {3, 1}, 2};
  // The piece enters by its top edge, so it hangs from the middle of that edge: half a cell into
  // column 3 and one cell down, which is negative because y grows upwards here. With the pivot at
  // its top it stretches downwards.
  EXPECT_EQ(PieceAnchor(down, false), engine::Vec2(3 * GRID + GRID / 2, -GRID));
  EXPECT_EQ(PiecePivot(down, false), engine::Vec2(0.5f, 1));
  EXPECT_EQ(PieceSize(down, false), engine::Vec2(GRID, 2 * GRID));
  const Piece left{RToL, {4, 1}, 2};
  // RToL enters by the right edge of column 4, which lies at 5 cells, and stretches left over 2
  // cells.
  EXPECT_EQ(PieceAnchor(left, false), engine::Vec2(5 * GRID, -GRID - GRID / 2));
  EXPECT_EQ(PieceSize(left, false), engine::Vec2(2 * GRID, GRID));
  // With the flag set, the length of 2 is ignored: the piece is one cell large and sits on the
  // cell's centre.
  EXPECT_EQ(PieceAnchor(left, true), Cell(4, 1).Centre());
  EXPECT_EQ(PieceSize(left, true), engine::Vec2(GRID, GRID));
  EXPECT_EQ(SpriteNumber(static_cast<LevelConnectingLineSegmentDirection>(30)), 0);
}

class Drawing : public testing::Test {
 protected:
  // Steps a frame at a time until the line arrives, and answers how many frames that took.
  int FramesToArrive(int limit = 600) {
    // An arrival already counted ends this after one frame, so a test that times a second run must
    // set arrivals back to 0 first.
    for (int frame = 1; frame <= limit; ++frame) {
      now += 1.0 / 60;
      line.Update(now);
      if (arrivals > 0) return frame;
    }
    return -1;
  }

  LineDrawing line;
  double now = 0;
  int arrivals = 0;
  int shown = 0;
};

TEST_F(Drawing, PiecesDrawnAtOnceTakeAFrameEachAndTheTargetShowsBeforeTheCallback) {
  line.SetPieces(RouteLine({2, 5}, {2, 1}, End, End, VerticalFirst, false), false);  // straight up: nothing animates
  // This gives 1 only if it runs while arrivals is still 0; after the callback it would give 2.
  line.OnArrived([&] { shown = arrivals + 1; });
  line.StartAnimation(now, [&] { ++arrivals; });
  EXPECT_EQ(FramesToArrive(), 3);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(line.IsPlaying());
}

TEST_F(Drawing, AStretchedRunTakesItsLengthAndATurnEightFrames) {
  // CToR, LToR over 3 cells, LToD, UToD over 2 cells, UToC.
  line.SetPieces(RouteLine({0, 0}, {4, 3}, End, End, HorizontalFirst, false), false);
  line.StartAnimation(now, [&] { ++arrivals; });
  const int frames = FramesToArrive();
  // The first and last pieces take a frame each, and the rest eight frames a cell: 50 in all,
  // accepted from 46 to 54.
  const int expected = 1 + 24 + 8 + 16 + 1;
  EXPECT_NEAR(frames, expected, 4);
}

TEST_F(Drawing, AResetLineLooksUndrawnAndReplaysFromTheFirstPiece) {
  line.SetPieces(RouteLine({0, 0}, {3, 2}, End, End, HorizontalFirst, false), false);
  line.StartAnimation(now, [&] { ++arrivals; });
  line.FinishAnimation();
  EXPECT_EQ(arrivals, 1);
  line.ResetAnimation();
  arrivals = 0;
  EXPECT_TRUE(line.Steps()[1].undrawn);
  EXPECT_FALSE(line.Steps()[0].undrawn);  // CToR is never animated
  line.StartAnimation(now, [&] { ++arrivals; });
  EXPECT_GT(FramesToArrive(), 20);
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(line.Steps()[1].undrawn);
}

TEST_F(Drawing, ALineDrawnAfreshForgetsTheStateOfTheLastOne) {
  line.SetPieces(RouteLine({0, 0}, {3, 2}, End, End, HorizontalFirst, false), false);
  line.ResetAnimation();
  // The reset has marked steps as undrawn, and setting the same pieces again must build them anew.
  line.SetPieces(RouteLine({0, 0}, {3, 2}, End, End, HorizontalFirst, false), false);
  for (const LevelConnectingLineSegmentV5& step : line.Steps()) {
    EXPECT_EQ(step.animator_state_, LineSegmentAnimatorState::NONE);
    EXPECT_FALSE(step.undrawn);
  }
}

TEST_F(Drawing, AnEmptyLineNeverCallsBack) {
  line.StartAnimation(now, [&] { ++arrivals; });
  line.FinishAnimation();
  EXPECT_EQ(FramesToArrive(10), -1);
}

}  // namespace
