#include <gmock/gmock.h>

#include "map/MapView.h"
#include "map/cursor/CursorSearch.h"

namespace {

using enum Direction;

// Three columns: blocks are numbered by column, tens for the column.
const std::vector<CursorColumn> MAP = {
    {{{0, {2, 3}}, {1, {2, 10}}, {2, {3, 11}}}},
    {{{10, {8, 3}}, {11, {7, 9}}, {12, {9, 30}}}},
    {{{20, {14, 20}}}},
};

TEST(CursorSearch, TheDPadStaysInItsColumnWithinThreeRowsElseTakesTheNextColumnsNearest) {
  const CursorSearch search(MAP);
  struct {
    int column, block;
    Direction direction;
    std::optional<int> found;
  } const cases[] = {
      {0, 1, RIGHT, 2},            // one row down, one to the right
      {0, 0, RIGHT, 10},           // nothing to the right in its column: the nearest of the next
      {1, 12, RIGHT, 20},          // ten rows away is no obstacle in another column
      {0, 0, LEFT, std::nullopt},  // nothing further left
      {2, 20, LEFT, 12},           // skips nothing: the first column with a candidate
      {0, 0, DOWN, 1},
      {0, 2, DOWN, std::nullopt},
      {1, 12, UP, 11},
  };
  for (const auto& c : cases) {
    const Cell at = [&] {
      for (const auto& candidate : MAP[c.column].candidates) {
        if (candidate.block == c.block) return candidate.cell;
      }
      return Cell{};
    }();
    EXPECT_EQ(search.Step(c.column, c.block, at, c.direction), c.found) << c.block << " " << int(c.direction);
  }
  EXPECT_EQ(search.Step(5, 0, {}, RIGHT), std::nullopt);

  // Three rows away is the limit within a column: four rows away, the next column is asked instead.
  const std::vector<CursorColumn> reach = {
      {{{0, {1, 20}}, {1, {2, 23}}, {2, {2, 24}}}},
      {{{10, {6, 40}}}},
  };
  const CursorSearch far(reach);
  EXPECT_EQ(far.Step(0, 1, {2, 23}, LEFT), 0);
  EXPECT_EQ(far.Step(0, 2, {2, 24}, LEFT), std::nullopt);
  EXPECT_EQ(far.Step(0, 0, {1, 20}, RIGHT), 1);
  EXPECT_EQ(far.Step(0, 2, {2, 24}, RIGHT), 10);
}

TEST(CursorSearch, OnlySelectableColumnsAreSearched) {
  std::vector<CursorColumn> map = MAP;
  map[1].selectable = false;
  const CursorSearch search(map);
  EXPECT_EQ(search.Step(0, 0, {2, 3}, RIGHT), 20);
  EXPECT_EQ(search.Step(1, 10, {8, 3}, RIGHT), std::nullopt);
  EXPECT_EQ(search.Nearest(Cell{8, 3}.Centre())->block, 0);
}

TEST(CursorSearch, SticksLookInTheirQuarterFirst) {
  const CursorSearch search(MAP);
  const engine::Vec2 at = Cell{8, 4}.Centre();
  EXPECT_EQ(search.Towards(at, UP), 10);
  EXPECT_EQ(search.Towards(at, LEFT), 0);
  EXPECT_EQ(search.Towards(at, DOWN), 11);
  EXPECT_EQ(search.Towards(Cell{20, 0}.Centre(), RIGHT), 10);  // nothing ahead: the nearest anywhere
}

TEST(CursorSearch, TheFrameSettlesOnTheNearestAtAPaceNeverFasterThanAFifthOfASecond) {
  const CursorSearch search(MAP);
  const std::optional<Found> found = search.Nearest(Cell{8, 3}.Centre() + engine::Vec2(0, 1480));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->block, 10);
  EXPECT_FLOAT_EQ(CursorSearch::SettleTime(found->distance), 0.4f);
  EXPECT_FLOAT_EQ(CursorSearch::SettleTime(10), 0.2f);
  EXPECT_FALSE(CursorSearch({}).Nearest({0, 0}));
}

TEST(CursorSearch, QuickFindGoesRoundToTheNextUnfinishedLetter) {
  const std::vector<bool> targets = {true, false, true, false};
  EXPECT_EQ(QuickFind(targets, 0, false), 2);
  EXPECT_EQ(QuickFind(targets, 2, false), 0);
  EXPECT_EQ(QuickFind(targets, 2, true), 2);
  EXPECT_EQ(QuickFind({false, true}, 1, false), std::nullopt);
  EXPECT_EQ(QuickFind({false, false}, -1, true), std::nullopt);
}

TEST(MapView, CentringStopsAtTheMapsEdgesAndAtWhatTheZoomAllows) {
  MapViewGeometry view{.area = {5000, 3000}, .view = {1920, 1080}, .area_position = {-700, 300}};
  const engine::Vec2 middle = Cell{30, 10}.Centre();
  EXPECT_EQ(CentredAreaPosition(middle, view, false), engine::Vec2(-(middle.x - 960), 111 - middle.y - 540));
  EXPECT_EQ(CentredAreaPosition(Cell{0, 0}.Centre(), view, false), engine::Vec2(0, 0));
  EXPECT_EQ(CentredAreaPosition(Cell{99, 99}.Centre(), view, false), engine::Vec2(-(5000 - 1920), 3000 - 1080));
  view.zoom_level = 1;
  EXPECT_EQ(CentredAreaPosition(middle, view, false).x, -700);
  view.zoom_level = 2;
  EXPECT_EQ(CentredAreaPosition(middle, view, false), view.area_position);
  EXPECT_NE(CentredAreaPosition(middle, view, true), view.area_position);
  // A map narrower than the view keeps its edge at the view's.
  view.area = {1000, 500};
  EXPECT_EQ(CentredAreaPosition(middle, view, true), engine::Vec2(0, 0));
}

TEST(MapView, TheCountdownShowsEveryHour) {
  EXPECT_EQ(ConvertRestTime(3725), "01:02:05");
  EXPECT_EQ(ConvertRestTime(-4), "00:00:00");
  EXPECT_EQ(ConvertRestTime(100 * 3600), "100:00:00");
}

}  // namespace
