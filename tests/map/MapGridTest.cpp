/*
 * Checks where letters land on the map grid and how the state of the save decides what a column
 * shows. Tests first change the story with Patch or the save with Unlock; Place and Refresh then
 * build the grid anew, so those changes count. Cells are column and row, with rows growing
 * downwards.
 */
#include "map/MapFixture.h"
#include "map/grid/BlockRules.h"
#include "map/grid/MapGrid.h"
#include "save/SaveHooks.h"

namespace {

using testing::ElementsAre;

class Grid : public MapFixture {
 protected:
  Cell Place(const char* name_code, const char* level_id) {
    grid.Build(data);
    grid.PlaceBlocks();
    const int block = grid.FindBlock(name_code, level_id);
    EXPECT_GE(block, 0) << level_id;
    // FindBlock gives a negative index for a missing block; the far-off cell makes the comparison
    // fail without indexing by it.
    return block < 0 ? Cell{-99, -99} : grid.GetBlock(block).local;
  }

  ColumnRefresh Refresh(const char* name_code, const UnlockIds& unlock = {}) {
    grid.Build(data);
    grid.PlaceBlocks();
    return RefreshColumn(grid, grid.GetLevelCharacterBlocksLogic(name_code), unlock, HALF_HEIGHT);
  }

  static constexpr int HALF_HEIGHT = 5;
  MapGrid grid;
};

TEST_F(Grid, ALetterStandsBelowTheOneItFollowsWhereverThatStands) {
  EXPECT_EQ(Place("lw", "0001"), (Cell{0, 3}));
  EXPECT_EQ(Place("lw", "0006"), (Cell{0, 10}));
  EXPECT_EQ(Place("lw", "0016"), (Cell{1, 21}));
  EXPECT_EQ(Place("ci", "0071"), (Cell{0, 10}));
  EXPECT_EQ(grid.FindCharacterOfPreviousBlock(grid.FindBlock("pi", "0048")), grid.GetLevelCharacterBlocksLogic("pi"));
  EXPECT_EQ(grid.PreviousBlock(grid.FindBlock("jz", "0048")), -1);
}

// Row 2 of the predecessor plus 3 gives row 5.
TEST_F(Grid, ALetterWithoutAPlaceGoesThreeRowsBelowItsPredecessor) {
  Patch("0003", R"({"LPOSITION": "0,2"})");
  Patch("0022", R"({"LPOSITION": null})");
  EXPECT_EQ(Place("wzr", "0022"), (Cell{0, 5}));
}

// Normally 0006 stands at row 10, 7 below 0001 at row 3, and 0016 at row 21, 11 below that. In the
// circle each keeps just its own offset, 7 and 11.
TEST_F(Grid, ACircleOfLettersIsPlacedAsIfItStartedThere) {
  Patch("0001", R"({"LPREVIOUS": "0016:L"})");
  EXPECT_EQ(Place("lw", "0006"), (Cell{0, 7}));
  EXPECT_EQ(Place("lw", "0016"), (Cell{1, 11}));
  EXPECT_GE(log.Take("form a circle"), 3);
}

TEST_F(Grid, ALetterFollowingOneThatIsNotOnTheMapStartsItsColumn) {
  Patch("0022", R"({"LPREVIOUS": "0099:L"})");
  EXPECT_EQ(Place("wzr", "0022"), (Cell{-1, 7}));
  EXPECT_GE(log.Take("not on the map"), 1);
  log.Take("level not found: 0099");
}

TEST_F(Grid, ColumnsKeepOneEmptyCellBetweenThemAndAsMuchRoomAfterAsBefore) {
  grid.Build(data);
  // All columns start hidden, and only 1 and 3 get a span.
  std::vector<MapGrid::Span> spans(grid.Columns().size(), {.visible = false});
  spans[1] = {.m_min = 0, .m_max = 2, .n_max = 9};
  spans[3] = {.m_min = 0, .m_max = 1, .n_max = 14};
  const MapGrid::Layout layout = grid.LayOut(spans, 13);
  // Column 1 fills cells 12 to 14 and 15 stays empty, so column 3 starts at 16. A hidden column
  // takes no room and gets -1.
  EXPECT_EQ(layout.anchors[1], 12);
  EXPECT_EQ(layout.anchors[3], 16);
  EXPECT_EQ(layout.anchors[2], -1);
  EXPECT_EQ(layout.left_border, 12);
  EXPECT_EQ(layout.right_border, 16);
  // Cells 0 to 11 lie before the left border and 17 to 28 after the right one, 12 on either side,
  // which makes 29.
  EXPECT_EQ(layout.extent, 29);
  EXPECT_EQ(layout.AreaSize(), engine::Vec2(2220, 14.5f * GRID));
  // LayOut also stores the anchors in the grid's own columns.
  EXPECT_EQ(grid.Columns()[3].AnchorPositionM(), 16);
}

TEST_F(Grid, AColumnOfLockedLettersIsHiddenWhole) {
  const ColumnRefresh column = Refresh("pi");
  EXPECT_TRUE(column.locked);
  EXPECT_EQ(column.n_max, 0);
}

TEST_F(Grid, ALetterInTheMailboxKeepsRoomButIsNotShown) {
  Unlock({"0001"});
  LiveSave().SetLevelsToUnlock(UnlockIds{"0006"});
  const ColumnRefresh column = Refresh("lw");
  EXPECT_FALSE(column.locked);
  EXPECT_TRUE(column.blocks[0].refresh && column.blocks[0].show);
  EXPECT_FALSE(column.blocks[1].refresh || column.blocks[1].show);
  EXPECT_FALSE(column.blocks[2].refresh);
  // The hidden 0006 at row 10 still sets the height, 10 + 5 = 15; the locked 0016 at row 21 adds
  // nothing.
  EXPECT_EQ(column.n_max, 10 + HALF_HEIGHT);
}

TEST_F(Grid, ALetterBeingUnlockedCountsAsOpenButWaitsForItsLine) {
  Unlock({"0001"});
  const ColumnRefresh column = Refresh("lw", {"0006"});
  EXPECT_TRUE(column.blocks[1].refresh);
  EXPECT_FALSE(column.blocks[1].show);
  BlockLook look;
  // The save still has 0006 locked here; being in the unlock list is enough to open its look.
  RefreshLook(look, "0006", 0, {"0006"});
  EXPECT_FALSE(look.locked);
  EXPECT_EQ(look.rank, "new");
  EXPECT_EQ(look.deco_state, BlockLook::ST_UPDATE);
}

TEST_F(Grid, OnlyTheOpenSideOfAHalfOpenLetterIsChained) {
  Patch("0006", R"json({"RCONDITION": "REP(99)"})json");
  Unlock({"0001", "0002", "0006"});
  // Must be set before Refresh; the fixture's destructor clears it.
  SaveHooks::Current().temporary_ending = [](std::string_view level_id, int side) -> std::optional<std::string> {
    if (level_id == "0001" && side == 0) return "S1";
    return std::nullopt;
  };
  const ColumnRefresh lw = Refresh("lw");
  EXPECT_TRUE(lw.blocks[1].enabled);
  EXPECT_TRUE(lw.blocks[1].chained);
  const ColumnRefresh dh = Refresh("dh");
  EXPECT_FALSE(dh.blocks[1].enabled);
  EXPECT_FALSE(dh.blocks[1].chained);
  EXPECT_FALSE(lw.blocks[0].chained);  // one side only
}

TEST_F(Grid, AnUnreadLetterIsNewUntilRead) {
  Unlock({"0001"});
  BlockLook look;
  RefreshLook(look, "0001", 0, {});
  EXPECT_EQ(look.deco_state, BlockLook::ST_UPDATE);
  LiveSave().SetLetterRead("0001", 0);
  RefreshLook(look, "0001", 0, {});
  EXPECT_EQ(look.deco_state, BlockLook::ST_NORMAL);
  // Reading changes the decoration only: the rank stays new while the letter has no ending.
  EXPECT_EQ(look.rank, "new");
  EXPECT_FALSE(IsStarred("0001", 0));
}

TEST_F(Grid, ALockedLetterKeepsItsLook) {
  // Starts out unlocked, with values a fresh look would not have, to show that a locked letter
  // gets its flag set and nothing else overwritten.
  BlockLook look{.locked = false, .rank = "A", .deco_state = BlockLook::ST_TIME};
  RefreshLook(look, "0039", 0, {});
  EXPECT_TRUE(look.locked);
  EXPECT_EQ(look.rank, "A");
  EXPECT_EQ(look.deco_state, BlockLook::ST_TIME);
}

}  // namespace
