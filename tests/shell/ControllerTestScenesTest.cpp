#include <gmock/gmock.h>

#include <array>
#include <map>
#include <set>

#include "app/Launch.h"
#include "engine/core/Log.h"
#include "engine/platform/Gamepad.h"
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
  std::map<std::string, std::string> Readings() {
    std::map<std::string, std::string> all;
    for (const Text* text : Find("ControllerTest").GetAllInChildren<Text>())
      all[text->GetNode().Name()] = text->GetText();
    return all;
  }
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

TEST(ControllerTestScenes, ANameThatIsNoTestIsRefused) {
  Driver driver;
  Os::SetCommandLine({"--controller-test=Page"});
  EXPECT_THROW(
      {
        Launch(driver.App().GetScene());
        driver.Frames(2);
      },
      FatalError);
  Os::SetCommandLine({});
}

// The readouts that each pad button feeds, by scene, in the order of PadButton. The stick pushed over shows as its
// axis; the triggers show only as buttons, since their travel is not polled.
struct Feeds {
  const char* scene;
  std::array<const char*, PAD_BUTTON_COUNT> controls;
};
// clang-format off
constexpr Feeds FEEDS[] = {
    {"desktop", {"DPHorizontal", "DPHorizontal", "DPVertical", "DPVertical",
                 "ActionS", "ActionO", "ActionX", "ActionT",
                 "LSHorizontal", "LSHorizontal", "LSVertical", "LSVertical",
                 "TriggerL1", "TriggerR1", "TriggerL2D", "TriggerR2D", "TriggerL3", "TriggerR3",
                 "SystemShare", "SystemOptions", "TouchPadClick"}},
    {"console", {"DPadL", "DPadR", "DPadD", "DPadU",
                 "ActionS", "ActionO", "ActionX", "ActionT",
                 "LSHorizontal", "LSHorizontal", "LSVertical", "LSVertical",
                 "TriggerL1", "TriggerR1", "TriggerL2S", "TriggerR2S", "TriggerL3", "TriggerR3",
                 "TouchPadClick", "SystemOptions", ""}},
    {"handheld", {"DPadL", "DPadR", "DPadD", "DPadU",
                  "ActionS", "ActionO", "ActionX", "ActionT",
                  "LSHorizontal", "LSHorizontal", "LSVertical", "LSVertical",
                  "TriggerL1D", "TriggerR1D", "", "", "", "",
                  "SystemSelect", "SystemStart", ""}},
};
// clang-format on

TEST(ControllerTestScenes, EachButtonFeedsItsOwnReadoutAndNoOther) {
  for (const Feeds& feeds : FEEDS) {
    ControllerScene scene(feeds.scene);
    for (int button = 0; button < PAD_BUTTON_COUNT; ++button) {
      SCOPED_TRACE(fmt::format("{}, button {}", feeds.scene, button));
      scene.Hold(static_cast<PadButton>(button));
      const auto held = scene.Readings();
      scene.Hold(static_cast<PadButton>(button), false);
      std::set<std::string> changed;
      for (const auto& [control, text] : scene.Readings()) {
        if (held.at(control) != text) changed.insert(control);
      }
      const std::string expected = feeds.controls[button];
      EXPECT_EQ(changed, expected.empty() ? std::set<std::string>{} : std::set<std::string>{expected});
    }
    // Past the dead zone the reading is scaled, and the page shows what the game gets.
    scene.Tilt(PadAxis::RightX, 0.5f);
    EXPECT_THAT(scene.Reading("RSHorizontal"), EndsWith(fmt::format(" {:.6f}", Gamepad::Axis(PadAxis::RightX))));
  }
}

}  // namespace
