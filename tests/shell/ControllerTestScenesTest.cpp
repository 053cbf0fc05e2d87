/*
 * Launches the controller test pages through the command line, drives them with a virtual pad and
 * reads their text back. ControllerScene does the launching and collects the readouts, and the
 * tests compare those texts while a button is held, after its release and after repeats. Two
 * tables carry the expectations: which readout each button feeds on each page, and how a readout
 * counts repeats. The command line is shared by the whole process, so a test that sets it has to
 * clear it again.
 */
#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <map>
#include <set>

#include "app/Launch.h"
#include "engine/core/Log.h"
#include "engine/platform/Gamepad.h"
#include "engine/platform/Os.h"
#include "engine/ui/Text.h"
#include "input/ControllerTests.h"
#include "support/Driver.h"

using namespace engine;
using testing::EndsWith;
using testing::Not;

namespace {

// One running test page, from launch to clean-up. The constructor sets the command line before
// Launch, plugs in the pad and runs two frames, after which the tests read the page; the
// destructor empties the command line so that a later launch in the same process does not open a
// test page.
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
  // Keyed by node name, so two texts of the same name would share one entry.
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
    // Before any input the label stands with blank values; after that the values are the held
    // state and the press count.
    EXPECT_THAT(scene.Reading("ActionX"), EndsWith(":  "));
    scene.Hold(PadButton::FaceDown);
    EXPECT_THAT(scene.Reading("ActionX"), EndsWith("True 1"));
    scene.Hold(PadButton::FaceDown, false);
    EXPECT_THAT(scene.Reading("ActionX"), EndsWith("False 0"));
    scene.Tilt(PadAxis::RightY, -1);
    EXPECT_THAT(scene.Reading("RSVertical"), EndsWith("-1.000000"));
  }
}

// The text of the whole page is collected while each button is held alone. A set drops duplicates,
// so it reaches the number of buttons only if no two buttons produce the same page.
TEST(ControllerTestScenes, EveryButtonLooksDifferentOnTheDesktopPage) {
  ControllerScene scene("desktop");
  std::set<std::string> pages;
  for (int button = 0; button < PAD_BUTTON_COUNT; ++button) {
    scene.Hold(static_cast<PadButton>(button));
    pages.insert(scene.Everything());
    scene.Hold(static_cast<PadButton>(button), false);
  }
  EXPECT_EQ(std::ssize(pages), PAD_BUTTON_COUNT);
  // After the release both directions are back at "False 0", while the leading True stays.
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
  // A plain Driver is used here, without the destructor of ControllerScene, so the command line is
  // cleared by hand.
  Os::SetCommandLine({});
}

// The readouts that each pad button feeds, by scene, in the order of PadButton. The stick pushed over shows as its
// axis; the triggers show only as buttons, since their travel is not polled.
struct Feeds {
  const char* scene;
  // Indexed by the value of PadButton; an empty name means that the button changes nothing on that
  // page.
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
      // Readings are taken while held and again after the release, and the difference is what the
      // button feeds. Comparing with the untouched page would be less exact, since a readout can
      // start blank and then show "False 0".
      const auto held = scene.Readings();
      scene.Hold(static_cast<PadButton>(button), false);
      std::set<std::string> changed;
      for (const auto& [control, text] : scene.Readings()) {
        if (held.at(control) != text) changed.insert(control);
      }
      const std::string expected = feeds.controls[button];
      // The sets must be equal, so a missing readout fails as well as an extra one.
      EXPECT_EQ(changed, expected.empty() ? std::set<std::string>{} : std::set<std::string>{expected});
    }
    // Past the dead zone the reading is scaled, and the page shows what the game gets.
    scene.Tilt(PadAxis::RightX, 0.5f);
    // The expected number comes from Gamepad::Axis, as a tilt of 0.5 does not read as 0.5. The
    // space before it keeps a minus sign or a further leading digit from passing.
    EXPECT_THAT(scene.Reading("RSHorizontal"), EndsWith(fmt::format(" {:.6f}", Gamepad::Axis(PadAxis::RightX))));
  }
}

// A repeat adds to the count of a held button, a release clears it and the next press counts from 1 again. The pad
// manager reports no repeats, so the page's operation is called by hand; the count shows at the next refresh.
struct Repeat {
  const char* scene;
  PadButton button;
  const char* control;
  // Calls the repeat operation of the one button that this row is about, on the component of its
  // page.
  std::function<void(Node&)> rptd;
  // Held after two repeats, released, then pressed again after a repeat while it was up.
  std::array<const char*, 3> readings;
};
const Repeat REPEATS[] = {
    {"desktop",
     PadButton::FaceLeft,
     "ActionS",
     [](Node& page) { page.Require<TestDualShock4OnWindows>().ActionSRptd(); },
     {"True 3", "False 0", "True 1"}},
    {"desktop",
     PadButton::DpadLeft,
     "DPHorizontal",
     [](Node& page) { page.Require<TestDualShock4OnWindows>().DPLRptd(); },
     {"True True 3 False 0", "True False 0 False 0", "True True 1 False 0"}},
    {"desktop",
     PadButton::Start,
     "SystemOptions",
     [](Node& page) { page.Require<TestDualShock4OnWindows>().SystemOptionsRptd(); },
     {"True 3", "False 0", "True 1"}},
    {"console",
     PadButton::Select,
     "TouchPadClick",
     [](Node& page) { page.Require<TestPlayStation4>().TouchPadClickRptd(); },
     {"True 3", "False 0", "True 1"}},
    {"console",
     PadButton::DpadUp,
     "DPadU",
     [](Node& page) { page.Require<TestPlayStation4>().DPadURptd(); },
     {"True 3", "False 0", "True 1"}},
    {"handheld",
     PadButton::LeftShoulder,
     "TriggerL1D",
     [](Node& page) { page.Require<TestPlayStationVita>().TriggerL1DRptd(); },
     {"True 3", "False 0", "True 1"}},
};

// The press counts 1 and two repeats make it 3, but the readout still lags behind. Tilting the
// right stick, which feeds none of the readouts in the table, brings the refresh that shows 3.
TEST(ControllerTestScenes, ARepeatCountsOnAHeldButtonUntilItIsReleased) {
  for (const Repeat& repeat : REPEATS) {
    SCOPED_TRACE(fmt::format("{} {}", repeat.scene, repeat.control));
    ControllerScene scene(repeat.scene);
    Node& page = scene.Find("ControllerTest");
    scene.Hold(repeat.button);
    repeat.rptd(page);
    repeat.rptd(page);
    EXPECT_THAT(scene.Reading(repeat.control), Not(EndsWith(repeat.readings[0])));
    scene.Tilt(PadAxis::RightX, 1);
    EXPECT_THAT(scene.Reading(repeat.control), EndsWith(repeat.readings[0]));
    scene.Hold(repeat.button, false);
    EXPECT_THAT(scene.Reading(repeat.control), EndsWith(repeat.readings[1]));
    // This repeat arrives while the button is up; if it were kept, the next press would read 2 and
    // not 1.
    repeat.rptd(page);
    scene.Hold(repeat.button);
    EXPECT_THAT(scene.Reading(repeat.control), EndsWith(repeat.readings[2]));
  }
}

TEST(ControllerTestScenes, TheHomeButtonOfTheDesktopPageKeepsItsText) {
  ControllerScene scene("desktop");
  const std::string home = scene.Reading("SystemHome");
  // The buttons are left held together, so the page has had input from the whole pad by the time
  // it is read.
  for (int button = 0; button < PAD_BUTTON_COUNT; ++button) scene.Hold(static_cast<PadButton>(button));
  scene.Tilt(PadAxis::LeftX, 1);
  // Shows that the page did refresh; otherwise an unchanged home text would prove nothing.
  EXPECT_THAT(scene.Reading("ActionS"), EndsWith("True 1"));
  EXPECT_EQ(scene.Reading("SystemHome"), home);
  EXPECT_EQ(home, "Home:  ");
}

}  // namespace
