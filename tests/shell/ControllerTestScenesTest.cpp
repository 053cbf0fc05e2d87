#include <gmock/gmock.h>

#include <set>

#include "app/Launch.h"
#include "engine/platform/Os.h"
#include "engine/ui/Text.h"
#include "support/Driver.h"

using namespace engine;
using testing::EndsWith;

namespace {

class ControllerScene : public Driver {
 public:
  explicit ControllerScene(const std::string& name) {
    Os::SetCommandLine({"--controller-test=" + name});
    // This layout swaps confirm and cancel in the game.
    PlugPad(VirtualPad::Layout::Xbox);
    Launch(App().GetScene());
    Frames(2);
  }
  ~ControllerScene() override { Os::SetCommandLine({}); }

  std::string Reading(const std::string& control) { return Find<Text>("ControllerTest/" + control).GetText(); }
  std::string Everything() {
    std::string all;
    for (const Text* text : Find("ControllerTest").GetAllInChildren<Text>()) all += text->GetText();
    return all;
  }
};

TEST(ControllerTestScenes, TheyShowButtonsAndSticksAsTheyAre) {
  for (const char* name : {"desktop", "console", "handheld"}) {
    SCOPED_TRACE(name);
    ControllerScene scene(name);
    EXPECT_THAT(scene.Reading("ActionX"), EndsWith(":  "));
    scene.Hold(PadButton::FaceDown);
    EXPECT_THAT(scene.Reading("ActionX"), EndsWith("True 1"));
    scene.Hold(PadButton::FaceDown, false);
    EXPECT_THAT(scene.Reading("ActionX"), EndsWith("False 0"));
    scene.Tilt(PadAxis::RightY, -1);
    EXPECT_THAT(scene.Reading("RSVertical"), EndsWith("-1.000000"));
  }
}

TEST(ControllerTestScenes, EveryButtonLooksDifferentOnTheDesktopPage) {
  ControllerScene scene("desktop");
  std::set<std::string> pages;
  for (int button = 0; button < PAD_BUTTON_COUNT; ++button) {
    scene.Hold(static_cast<PadButton>(button));
    pages.insert(scene.Everything());
    scene.Hold(static_cast<PadButton>(button), false);
  }
  EXPECT_EQ(std::ssize(pages), PAD_BUTTON_COUNT);
  EXPECT_THAT(scene.Reading("DPHorizontal"), EndsWith("True False 0 False 0"));
  EXPECT_THAT(scene.Reading("TriggerL2A"), EndsWith("-1.000000"));
}

}  // namespace
