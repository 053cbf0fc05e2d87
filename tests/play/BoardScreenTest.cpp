#include "PlayDriver.h"
#include "play/PadCursor.h"
#include "save/SaveData.h"

namespace {

using engine::PadButton;

class BoardScreen : public testing::TestWithParam<Controls> {
 protected:
  PlayDriver game{GetParam()};
};
INSTANTIATE_TEST_SUITE_P(, BoardScreen, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(BoardScreen, TheFirstLetterIsSolvedThroughItsCoolDownToTheEndingScreen) {
  game.OpenBoard("0001");
  EXPECT_EQ(game.Columns(), "L1 L2 L3 L4");
  if (game.UsesPad()) {
    game.Confirm();  // the hand starts on L2
    game.Press(PadButton::DpadDown);
    game.Confirm();
    game.Wait(0.5);
    EXPECT_EQ(game.Columns(), "L1 L3 L2 L4");
    game.Press(PadButton::FaceUp);
  } else {
    game.DragBlock("L2", game.At("L3", -40));
    EXPECT_EQ(game.Columns(), "L1 L3 L2 L4");
    game.Click("CanvasPlay/CanvasChild/GeneralPlatformControls/Submit");
  }
  game.Frames(2);
  EXPECT_EQ(game.Board().GetStage(), StatePlay::STAGE_CD);
  EXPECT_TRUE(game.AutoSaved());
  game.WaitForState(UIManager::STATE_ENDING, 12);
  EXPECT_EQ(game.Board().EndingIds->at(0), "S1");
  EXPECT_EQ(Save().GetLastHistory("0001")->se_sequence_[0], (Column{"L1", "L3", "L2", "L4_1", "aL1_1"}));
}

}  // namespace
