#include <gmock/gmock.h>

#include "driver/GameDriver.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "framework/GameConfig.h"
#include "front/StateAdjustScreen.h"
#include "front/StateOptions.h"
#include "save/SaveData.h"
#include "shell/UIManager.h"

namespace {

using engine::PadButton;

float Zoom() {
  return engine::Scene::Current().Root().FindTagged("MainCamera").front()->Require<engine::Camera>().Zoom();
}

// A build that lets the picture be fitted, played with a pad.
class AdjustScreen : public testing::Test {
 protected:
  GameDriver game{
      {.controls = Controls::Pad, .configure = [](GameConfig& config) { config.SCREEN_ADJUSTABLE = true; }}};
};

TEST_F(AdjustScreen, IsReachedFromTheOptionsAndKeepsTheScaleWithinItsBounds) {
  game.GoTo(UIManager::STATE_START);
  game.GoTo(UIManager::STATE_OPTIONS);
  auto& options = Ui().GetState<StateOptions>();
  while (options.SelectedRow() != "ADJUST_SCREEN") game.Press(PadButton::DpadDown);
  game.Confirm();
  game.WaitForState(UIManager::STATE_ADJUSTSCREEN);

  auto& adjust = Ui().GetState<StateAdjustScreen>();
  game.Press(PadButton::DpadRight, 3);
  EXPECT_NEAR(adjust.Scale(), 1.03, 1e-4);
  EXPECT_NEAR(Zoom(), 1.03, 1e-4);
  game.Hold(PadButton::DpadRight);
  game.Wait(3);  // The held repeat runs into the upper bound and stays there.
  game.Hold(PadButton::DpadRight, false);
  EXPECT_FLOAT_EQ(adjust.Scale(), StateAdjustScreen::MAX_SCALE);
  game.Hold(PadButton::DpadLeft);
  game.Wait(6);
  game.Hold(PadButton::DpadLeft, false);
  EXPECT_FLOAT_EQ(adjust.Scale(), StateAdjustScreen::MIN_SCALE);

  game.Confirm();
  game.WaitForState(UIManager::STATE_OPTIONS);
  EXPECT_FLOAT_EQ(Save().Options().ScreenScale, StateAdjustScreen::MIN_SCALE);
  EXPECT_FLOAT_EQ(Zoom(), StateAdjustScreen::MIN_SCALE);  // The picture keeps it.
  // The options still lead back to where they were opened from.
  game.Cancel();
  game.WaitForState(UIManager::STATE_START);
}

TEST_F(AdjustScreen, EnteredFromElsewhereItLeadsToTheTitle) {
  game.GoTo(UIManager::STATE_ADJUSTSCREEN);
  game.Confirm();
  game.WaitForState(UIManager::STATE_START);
}

}  // namespace
