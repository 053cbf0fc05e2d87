#include <gmock/gmock.h>

#include "driver/GameDriver.h"
#include "engine/ui/Image.h"
#include "map/StateMenuLevel2.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "map/lines/MapLines.h"
#include "map/windows/RowWindows.h"
#include "save/SaveData.h"
#include "shell/UIManager.h"

namespace {

constexpr char AREA[] = "CanvasMenuLevel2/CanvasChild/ScrollView/LevelArea/AntiJitter";

class MapScreen : public testing::TestWithParam<Controls> {
 protected:
  MapScreen() { Save().StartNewGame(); }

  StateMenuLevel2& Map() { return Ui().GetState<StateMenuLevel2>(); }

  void Enter() {
    // The tutorials that the map starts are not what these look at.
    for (const char* tutorial : {"TUTORIAL00", "TUTORIAL04", "TUTORIAL11", "TUTORIAL16", "TUTORIAL17", "TUTORIAL21",
                                 "TUTORIAL22", "TUTORIAL24", "TUTORIAL25", "TUTORIAL27", "TUTORIAL30", "TUTORIAL70"}) {
      Save().SetTutorialRead(tutorial);
    }
    game.GoTo(UIManager::STATE_LOADGAMEDATA);
    game.GoTo(UIManager::STATE_MENULEVEL);
    game.WaitUntil("the map", [&] { return Map().IsBuilt(); });
    game.Settle();
  }

  GameDriver game{GameSetup{.controls = GetParam()}};
};
INSTANTIATE_TEST_SUITE_P(, MapScreen, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(MapScreen, ANewGameOpensTheFirstLetterAndDrawsItsLine) {
  Enter();
  LevelBlockLogicV5* first = Map().GetLevelBlockLogic("lw", "0001");
  ASSERT_TRUE(first);
  game.WaitUntil("the first letter", [&] { return first->IsShown(); });
  EXPECT_FALSE(Save().GetLock("0001"));
  ASSERT_TRUE(first->FromPreviousBlock);
  const MapLine& line = *first->FromPreviousBlock;
  EXPECT_GT(line.PieceCount(), 0u);
  EXPECT_TRUE(line.GetNode().IsActiveInScene());
  const engine::Node& piece = line.GetNode().Child(0);
  EXPECT_TRUE(piece.IsActiveInScene());
  EXPECT_GT(piece.Require<engine::Image>().Alpha(), 0.9f);
  const engine::Rect block = first->Widget().WorldRect();
  const engine::Rect end = line.GetNode().Child(static_cast<int>(line.PieceCount()) - 1).WorldRect();
  EXPECT_NEAR(end.Center().x, block.Center().x, 2);
  EXPECT_NEAR(end.Center().y, block.Center().y, 2);
}

}  // namespace

namespace {

TEST_P(MapScreen, ALetterOfThreeSidesOpensAWindowUnderEachAndLightsTheirColumns) {
  for (const char* id : {"0001", "0039", "0048"}) Save().SetLock(id, false);
  Enter();
  LevelBlockLogicV5* left = Map().GetLevelBlockLogic("pi", "0048");
  ASSERT_TRUE(left);
  Map().ShowLevelInformation(left, false);
  for (const char* person : {"pi", "jz", "alicia"}) {
    LevelBlockLogicV5* row = Map().GetLevelBlockLogic(person, "0048");
    ASSERT_TRUE(row) << person;
    EXPECT_GT(Map().Windows().WindowOf(row), 0) << person;
    EXPECT_TRUE(row->IsLit()) << person;
  }
  EXPECT_EQ(Map().Windows().WindowOf(left), 1);
  EXPECT_FALSE(Map().GetLevelBlockLogic("lw", "0001")->IsLit());
}

}  // namespace
