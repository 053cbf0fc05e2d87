/*
 * Plays a virtual pad through Driver and checks which handlers the input manager lets hear it.
 * Handlers form a stack: a pass starts at the top, and a handler either takes an event or lets it
 * go on down. The fixture offers two ready handlers, screen and overlay, that write words into
 * heard; screen also feeds held and stick, which show whether anything is still down. The config
 * and environment are shared state, so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include "framework/GameConfig.h"
#include "input/HeldDirections.h"
#include "input/PadHandler.h"
#include "input/RewiredConsoleInputManager.h"
#include "services/Environment.h"
#include "services/utility/Platform.h"
#include "support/Driver.h"

namespace {

using engine::PadAxis;
using engine::PadButton;
using enum ConsoleInputAbstractButton;
using enum ConsoleInputAbstractAxis;

class PadManager : public testing::Test {
 protected:
  PadManager() {
    GameConfig::Instance() = {};
    Environment::Current().joystick_mode = true;
    Environment::Current().on_pad_activity = [this] { ++activity; };
    manager = RewiredConsoleInputManager::Instance();
    game.PlugPad();
  }
  ~PadManager() override {
    GameConfig::Unload();
    Environment::Reset();
  }

  std::function<void()> Note(std::string word) {
    return [this, word] { heard += word + " "; };
  }

  Driver game;
  RewiredConsoleInputManager* manager;
  std::string heard;
  int activity = 0;
  float stick = 0;
  HeldDirections held{held_rules::Grid(), [this](HeldStep) { heard += "step "; }};
  PadHandler screen{{
      .presses = {{ABR, Note("confirm")}, {ABD, Note("cancel")}},
      .axes = {{RSY, [this](float value) { stick = value; }}},
      .directions = &held,
  }};
  PadHandler overlay{{.presses = {{ABR, Note("overlay")}}}};
};

TEST_F(PadManager, OnlyTheTopHandlerHears) {
  game.Press(PadButton::FaceRight);
  EXPECT_EQ(activity, 0);

  screen.Push();
  overlay.Push();
  // A handler already on the stack is refused, and it does not move to the top.
  EXPECT_FALSE(manager->AddHandler(&screen));
  game.Press(PadButton::FaceRight);
  game.Press(PadButton::FaceDown);
  overlay.Remove();
  game.Press(PadButton::FaceRight);
  // FaceDown adds no word: overlay has no entry for it, yet it does not reach screen's cancel. It
  // still counts as activity, which makes three.
  EXPECT_EQ(heard, "overlay confirm ");
  EXPECT_EQ(activity, 3);
}

TEST_F(PadManager, AnEventThatIsNotTakenGoesDown) {
  struct Bystander : ConsoleInputHandler {
    bool BtnPrsd(ConsoleInputAbstractButton) override { return false; }
  } bystander;
  screen.Push();
  manager->AddHandler(&bystander);
  game.Press(PadButton::FaceRight);
  EXPECT_EQ(heard, "confirm ");

  overlay.Push();
  // Takes the handler and those above it, here bystander and overlay; screen, below them, stays.
  EXPECT_EQ(manager->RemoveHandlerFrom(&bystander), 2);
  EXPECT_EQ(manager->RemoveHandlerFrom(&bystander), 0);
  EXPECT_TRUE(manager->RemoveHandler(&screen));
}

TEST_F(PadManager, AHandlerMayBeDestroyedByItsOwnButton) {
  std::unique_ptr<PadHandler> dialog;
  // The first press destroys the handler while its own callback runs; the second finds it gone and
  // reaches screen, so confirm is heard once.
  dialog = std::make_unique<PadHandler>(PadTable{.presses = {{ABR, [&] { dialog.reset(); }}}});
  screen.Push();
  dialog->Push();
  game.Press(PadButton::FaceRight, 2);
  EXPECT_EQ(heard, "confirm ");
}

TEST_F(PadManager, AHandlerThatGoesDuringAPassHearsNoMore) {
  struct Ending : ConsoleInputHandler {
    void OnEndHandling() override {
      ++ends;
      if (then) then();
    }
    int ends = 0;
    std::function<void()> then;
  };
  Ending bottom;
  auto middle = std::make_unique<Ending>();
  Ending top;
  for (ConsoleInputHandler* handler : {&bottom, middle.get(), &top}) manager->AddHandler(handler);
  // The top handler is called first, and while it runs it removes one handler and destroys another
  // that the same pass has yet to reach; a pass over a stale list would call a dead object.
  top.then = [&] {
    manager->RemoveHandler(&bottom);
    middle.reset();
  };
  game.Frames();
  EXPECT_EQ(top.ends, 1);
  EXPECT_EQ(bottom.ends, 0);
}

TEST_F(PadManager, AStickReportsEachChangeAndItsReturnToRest) {
  std::vector<float> readings;
  PadHandler stick_reader({.axes = {{LSX, [&](float value) { readings.push_back(value); }}}});
  stick_reader.Push();
  game.Tilt(PadAxis::LeftX, 1);
  game.Frames(3);
  game.Tilt(PadAxis::LeftX, 0);
  game.Frames(3);
  // Three steady frames at full tilt give one reading, as only changes are reported.
  ASSERT_EQ(readings.size(), 2u);
  EXPECT_NEAR(readings[0], 1, 0.01);
  EXPECT_EQ(readings[1], 0);
}

TEST_F(PadManager, AStickKeepsItsLastReadingWhileThePadIsOff) {
  std::vector<float> readings;
  PadHandler stick_reader({.axes = {{LSX, [&](float value) { readings.push_back(value); }}}});
  stick_reader.Push();
  // Switching the pad off lets the screen's stick go; back on, the stick held where it was says nothing new.
  game.Tilt(PadAxis::LeftX, 1);
  manager->SetEnabled(false);
  manager->SetEnabled(true);
  game.Frames(3);
  ASSERT_EQ(readings.size(), 2u);
  EXPECT_EQ(readings[1], 0);

  manager->SetEnabled(false);
  // The stick moves while the pad is off, so on its return it differs from the last reading and is
  // reported.
  game.Tilt(PadAxis::LeftX, -1);
  manager->SetEnabled(true);
  game.Frames(3);
  ASSERT_EQ(readings.size(), 3u);
  EXPECT_NEAR(readings[2], -1, 0.01);
}

// The icons follow the pad at once; confirm and cancel move only once a screen asks which model the pad is.
TEST_F(PadManager, ConfirmMovesWithThePadOnlyOnceItsModelIsAskedFor) {
  screen.Push();
  game.Press(PadButton::FaceDown);
  EXPECT_EQ(Utility::GetPlatformForIcons(), "PS4");
  game.UnplugPad();
  EXPECT_FALSE(Utility::IsPCWithJoystick());
  game.PlugPad(VirtualPad::Layout::Xbox);
  game.Press(PadButton::FaceDown);
  EXPECT_EQ(Utility::GetPlatformForIcons(), "XBOX");
  // This call does more than return a name: FaceDown cancels before it and confirms after it, so
  // its place among the presses matters.
  EXPECT_EQ(RewiredConsoleInputManager::GetControllerModelNameForPCIcons(), "XBOX");
  game.Press(PadButton::FaceDown);
  EXPECT_EQ(heard, "cancel cancel confirm ");
}

TEST_F(PadManager, NothingStaysHeldOnceItsReleaseCannotArrive) {
  const std::pair<const char*, std::function<void()>> INTERRUPTIONS[] = {
      {"covered", [&] { overlay.Push(); }},
      {"removed", [&] { screen.Remove(); }},
      {"disabled", [&] { manager->SetEnabled(false); }},
      {"unplugged", [&] { game.UnplugPad(); }},
  };
  for (const auto& [name, interrupt] : INTERRUPTIONS) {
    SCOPED_TRACE(name);
    // Undoes the turn before. The pad is not plugged in again here, so the unplugged case has to
    // come last.
    game.Hold(PadButton::DpadDown, false);
    game.Tilt(PadAxis::RightY, 0);
    overlay.Remove();
    screen.Push();
    manager->SetEnabled(true);
    game.Hold(PadButton::DpadDown);
    game.Tilt(PadAxis::RightY, 1);
    // Without these two the checks below could pass with nothing held in the first place.
    ASSERT_TRUE(held.IsHeld(DPD));
    ASSERT_GT(stick, 0.9f);

    interrupt();
    EXPECT_FALSE(held.IsHeld(DPD));
    EXPECT_EQ(stick, 0);
  }
}

// The pass ends where a handler switches the pad off: whatever it would hand out later could never be let go.
TEST_F(PadManager, SwitchingThePadOffEndsThePass) {
  PadHandler switcher({.presses = {{DPL, [&] { manager->SetEnabled(false); }}}, .directions = &held});
  switcher.Push();
  game.HoldTogether({PadButton::DpadLeft, PadButton::DpadDown});
  EXPECT_FALSE(held.IsHeld(DPD));
  game.Frames(30);
  EXPECT_EQ(heard, "");
}

TEST_F(PadManager, ASuspendedHandlerSwallowsEverythingButLetsGo) {
  bool saving = false;
  PadHandler map({.presses = {{ABR, Note("map")}}, .directions = &held, .is_suspended = [&] { return saving; }});
  screen.Push();
  map.Push();
  game.Hold(PadButton::DpadLeft);
  saving = true;
  game.Press(PadButton::FaceRight);
  game.Hold(PadButton::DpadLeft, false);
  // The one step dates from before the suspension. FaceRight gives neither map nor confirm, so it
  // was swallowed and not passed down, while the release still reached held.
  EXPECT_EQ(heard, "step ");
  EXPECT_FALSE(held.IsHeld(DPL));
}

TEST_F(PadManager, FastSkippingWorksEvenWhileItIsDisabled) {
  screen.Push();
  manager->SetEnabled(false);
  game.Press(PadButton::FaceRight);
  EXPECT_EQ(heard, "");
  EXPECT_FALSE(Utility::IsFastSkipping());
  game.Hold(PadButton::LeftTrigger);
  // The trigger can be read from the manager although no handler hears the pad. Fast skipping also
  // needs FAST_SKIP, which the fixture's default config leaves on.
  EXPECT_TRUE(manager->GetButtonTL2());
  EXPECT_TRUE(Utility::IsFastSkipping());
  GameConfig::Instance().FAST_SKIP = false;
  EXPECT_FALSE(Utility::IsFastSkipping());
}

}  // namespace
