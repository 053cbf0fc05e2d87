/*
 * Shows pad events as text. OnStart gives the page's handler to the pad manager, and ShowControls
 * ties each widget to a function that reads its control. An event goes through the handler to a
 * row in the page's tables, whose member pointer updates the control, and OnEndHandling rewrites
 * the readouts if a row was found. A new control needs three things that agree: a member with its
 * operations, a table row and a Show call.
 */
#include "input/ControllerTests.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <span>
#include <type_traits>

#include "engine/scene/Node.h"
#include "input/RewiredConsoleInputManager.h"

using namespace engine;

namespace {

using enum ConsoleInputAbstractButton;
using enum ConsoleInputAbstractAxis;

// Binds a button to the page's press and release operations. The row is typed by page, so it can
// name only members that page has or inherits.
template <class Scene>
struct ButtonRow {
  ConsoleInputAbstractButton button;
  void (Scene::*press)();
  void (Scene::*release)();
};

template <class Scene>
struct AxisRow {
  ConsoleInputAbstractAxis axis;
  void (Scene::*change)(float);
};

// What every page shows alike.
template <class Scene>
constexpr ButtonRow<Scene> FACE_BUTTONS[] = {
    {ABL, &Scene::ActionSPrsd, &Scene::ActionSRlzd},
    {ABR, &Scene::ActionOPrsd, &Scene::ActionORlzd},
    {ABD, &Scene::ActionXPrsd, &Scene::ActionXRlzd},
    {ABU, &Scene::ActionTPrsd, &Scene::ActionTRlzd},
};
template <class Scene>
constexpr AxisRow<Scene> STICKS[] = {
    {LSX, &Scene::LSHorizontalValueChanged},
    {LSY, &Scene::LSVerticalValueChanged},
    {RSX, &Scene::RSHorizontalValueChanged},
    {RSY, &Scene::RSVerticalValueChanged},
};
template <class Scene>
constexpr ButtonRow<Scene> SEPARATE_DPAD[] = {
    {DPL, &Scene::DPadLPrsd, &Scene::DPadLRlzd},
    {DPR, &Scene::DPadRPrsd, &Scene::DPadRRlzd},
    {DPD, &Scene::DPadDPrsd, &Scene::DPadDRlzd},
    {DPU, &Scene::DPadUPrsd, &Scene::DPadURlzd},
};

// Each page's own buttons and axes; an event in none of its rows changes nothing on that page.
template <class Scene>
struct Mapping;

// The d-pad has rows here because this page's operations for it feed two joint readouts instead of
// four separate ones.
template <>
struct Mapping<TestDualShock4OnWindows> {
  using S = TestDualShock4OnWindows;
  static constexpr ButtonRow<S> BUTTONS[] = {
      {DPL, &S::DPLPrsd, &S::DPLRlzd},
      {DPR, &S::DPRPrsd, &S::DPRRlzd},
      {DPD, &S::DPDPrsd, &S::DPDRlzd},
      {DPU, &S::DPUPrsd, &S::DPURlzd},
      {TL1, &S::TriggerL1Prsd, &S::TriggerL1Rlzd},
      {TR1, &S::TriggerR1Prsd, &S::TriggerR1Rlzd},
      {TL2, &S::TriggerL2DPrsd, &S::TriggerL2DRlzd},
      {TR2, &S::TriggerR2DPrsd, &S::TriggerR2DRlzd},
      {TL3, &S::TriggerL3Prsd, &S::TriggerL3Rlzd},
      {TR3, &S::TriggerR3Prsd, &S::TriggerR3Rlzd},
      {SBL, &S::SystemSharePrsd, &S::SystemShareRlzd},
      {SBR, &S::SystemOptionsPrsd, &S::SystemOptionsRlzd},
      {TPC, &S::TouchPadClickPrsd, &S::TouchPadClickRlzd},
  };
  static constexpr AxisRow<S> AXES[] = {{L2V, &S::TriggerL2AValueChanged}, {R2V, &S::TriggerR2AValueChanged}};
};

template <>
struct Mapping<TestPlayStation4> {
  using S = TestPlayStation4;
  // SBL drives the touch-pad readout on this page, and TPC has no row, so that button changes
  // nothing here.
  static constexpr ButtonRow<S> BUTTONS[] = {
      {TL1, &S::TriggerL1Prsd, &S::TriggerL1Rlzd},         {TR1, &S::TriggerR1Prsd, &S::TriggerR1Rlzd},
      {TL2, &S::TriggerL2SPrsd, &S::TriggerL2SRlzd},       {TR2, &S::TriggerR2SPrsd, &S::TriggerR2SRlzd},
      {TL3, &S::TriggerL3Prsd, &S::TriggerL3Rlzd},         {TR3, &S::TriggerR3Prsd, &S::TriggerR3Rlzd},
      {SBL, &S::TouchPadClickPrsd, &S::TouchPadClickRlzd}, {SBR, &S::SystemOptionsPrsd, &S::SystemOptionsRlzd},
  };
  static constexpr AxisRow<S> AXES[] = {{L2V, &S::TriggerL2ValueChanged}, {R2V, &S::TriggerR2ValueChanged}};
};

template <>
struct Mapping<TestPlayStationVita> {
  using S = TestPlayStationVita;
  // TL2, TR2, TL3, TR3 and TPC have no rows: the handler still takes them, but no readout changes.
  static constexpr ButtonRow<S> BUTTONS[] = {
      {TL1, &S::TriggerL1DPrsd, &S::TriggerL1DRlzd},
      {TR1, &S::TriggerR1DPrsd, &S::TriggerR1DRlzd},
      {SBL, &S::SystemSelectPrsd, &S::SystemSelectRlzd},
      {SBR, &S::SystemStartPrsd, &S::SystemStartRlzd},
  };
  static constexpr AxisRow<S> AXES[] = {{L1V, &S::TriggerL1AValueChanged}, {R1V, &S::TriggerR1AValueChanged}};
};

// The row of the first table that has the event.
template <class Row, class Event>
const Row* Find(Event Row::*event_of, Event event,
                std::initializer_list<std::type_identity_t<std::span<const Row>>> tables) {
  // Tables are searched in the order given, so a row in an earlier one wins over a later row for
  // the same event.
  for (const std::span<const Row> rows : tables) {
    const auto found = std::ranges::find(rows, event, event_of);
    // The pointer leads into a constant table, not into the local span, so it stays valid after
    // the return.
    if (found != rows.end()) return &*found;
  }
  return nullptr;
}

template <class Scene>
const ButtonRow<Scene>* FindButton(ConsoleInputAbstractButton button) {
  constexpr auto event_of = &ButtonRow<Scene>::button;
  // Decided at compile time because the desktop page lacks the DPad operations, so SEPARATE_DPAD
  // could not be instantiated for it. DPL therefore reaches DPadLPrsd on the consoles' pages and
  // DPLPrsd on the desktop's.
  if constexpr (std::is_base_of_v<ConsoleControllerTest, Scene>) {
    return Find(event_of, button, {FACE_BUTTONS<Scene>, SEPARATE_DPAD<Scene>, Mapping<Scene>::BUTTONS});
  } else {
    return Find(event_of, button, {FACE_BUTTONS<Scene>, Mapping<Scene>::BUTTONS});
  }
}

template <class Scene>
const AxisRow<Scene>* FindAxis(ConsoleInputAbstractAxis axis) {
  return Find(&AxisRow<Scene>::axis, axis, {STICKS<Scene>, Mapping<Scene>::AXES});
}

}  // namespace

std::string ControllerTestButton::Reading() const { return fmt::format("{} {}", pressed_ ? "True" : "False", count_); }

std::string ControllerTestAxis::Reading() const { return fmt::format("{:.6f}", value_); }

ControllerTest::~ControllerTest() {
  // Or the manager would go on calling a handler that is gone.
  auto* manager = RewiredConsoleInputManager::Instance();
  // handler_ is still null if the page goes before OnStart has run, and the manager may be gone
  // first, so both are checked.
  if (handler_ && manager) manager->RemoveHandler(handler_.get());
}

// MakeHandler and ShowControls are virtual, so they are called here and not in a constructor,
// where the derived page would not exist yet. The page owns the handler; the manager gets a plain
// pointer, which the destructor takes back.
void ControllerTest::OnStart() {
  handler_ = MakeHandler();
  RewiredConsoleInputManager::Instance()->AddHandler(handler_.get());
  ShowControls();
}

void ControllerTest::ShowControls() {
  Show("ActionS", action_s_);
  Show("ActionO", action_o_);
  Show("ActionX", action_x_);
  Show("ActionT", action_t_);
  Show("LSHorizontal", ls_horizontal_);
  Show("LSVertical", ls_vertical_);
  Show("RSHorizontal", rs_horizontal_);
  Show("RSVertical", rs_vertical_);
}

void ControllerTest::Show(std::string_view widget, Reading reading) {
  Text& text = GetNode().Require<Text>(widget);
  // The prefix is read once, before a reading is written; a widget shown again after UpdateTexts
  // would take its old reading into the prefix.
  labels_.push_back({&text, text.GetText(), std::move(reading)});
}

void ControllerTest::Show(std::string_view widget, const ControllerTestButton& button) {
  // The reference is kept for later updates, so the control must live as long as the page; those
  // shown here are members of it.
  Show(widget, [&button] { return button.Reading(); });
}

void ControllerTest::Show(std::string_view widget, const ControllerTestAxis& axis) {
  Show(widget, [&axis] { return axis.Reading(); });
}

void ControllerTest::UpdateTexts() {
  // Nothing is put between the two parts, so a separator has to be in the widget's own text: "L1:
  // " gives "L1: True 1".
  for (const Label& label : labels_) label.text->SetText(label.prefix + (label.reading ? label.reading() : ""));
}

template <class Page>
void HomeConsolePadTest<Page>::ShowControls() {
  // Page is a template parameter, so the inherited Show is found only through this->.
  Page::ShowControls();
  this->Show("TriggerL1", trigger_l1_);
  this->Show("TriggerR1", trigger_r1_);
  this->Show("TriggerL3", trigger_l3_);
  this->Show("TriggerR3", trigger_r3_);
  this->Show("TouchPadClick", touch_pad_click_);
  this->Show("SystemOptions", system_options_);
}

// The body of ShowControls is only in this file, so both bases that the pages use are instantiated
// here; another base needs its own line.
template class HomeConsolePadTest<ControllerTest>;
template class HomeConsolePadTest<ConsoleControllerTest>;

std::unique_ptr<ConsoleInputHandler> TestDualShock4OnWindows::MakeHandler() {
  return std::make_unique<TestDualShock4OnWindowsHandler>(*this);
}

void TestDualShock4OnWindows::ShowControls() {
  HomeConsolePadTest::ShowControls();
  // The leading True is fixed, and the left and right directions follow it: with left held this
  // reads "True True 1 False 0".
  Show("DPHorizontal", [this] { return fmt::format("True {} {}", dpl_.Reading(), dpr_.Reading()); });
  Show("DPVertical", [this] { return fmt::format("True {} {}", dpd_.Reading(), dpu_.Reading()); });
  Show("TriggerL2D", trigger_l2d_);
  Show("TriggerR2D", trigger_r2d_);
  Show("SystemShare", system_share_);
  Show("SystemHome");
  Show("TriggerL2A", trigger_l2a_);
  Show("TriggerR2A", trigger_r2a_);
}

void ConsoleControllerTest::ShowControls() {
  ControllerTest::ShowControls();
  Show("DPadL", dpad_l_);
  Show("DPadR", dpad_r_);
  Show("DPadD", dpad_d_);
  Show("DPadU", dpad_u_);
  for (const auto widget : {"DPHorizontal", "DPVertical"}) Show(widget, [] { return "True"; });
}

std::unique_ptr<ConsoleInputHandler> TestPlayStation4::MakeHandler() {
  return std::make_unique<TestPlayStation4Handler>(*this);
}

void TestPlayStation4::OnStart() {
  RewiredConsoleInputManager::Instance()->SetEnabled(true);
  HomeConsolePadTest::OnStart();
}

void TestPlayStation4::ShowControls() {
  HomeConsolePadTest::ShowControls();
  Show("TriggerL2S", trigger_l2s_);
  Show("TriggerR2S", trigger_r2s_);
  Show("TriggerL2", trigger_l2_);
  Show("TriggerR2", trigger_r2_);
}

std::unique_ptr<ConsoleInputHandler> TestPlayStationVita::MakeHandler() {
  return std::make_unique<TestPlayStationVitaHandler>(*this);
}

void TestPlayStationVita::ShowControls() {
  ConsoleControllerTest::ShowControls();
  Show("TriggerL1D", trigger_l1d_);
  Show("TriggerR1D", trigger_r1d_);
  Show("SystemSelect", system_select_);
  Show("SystemStart", system_start_);
  Show("TriggerL1A", trigger_l1a_);
  Show("TriggerR1A", trigger_r1a_);
}

template <class Scene>
bool ControllerTestHandler<Scene>::BtnPrsd(ConsoleInputAbstractButton button) {
  // A button with no row leaves the flag alone, so it causes no rewrite, but the event is still
  // taken by the true below.
  if (const auto* row = FindButton<Scene>(button)) {
    (test_.*row->press)();
    any_values_changed_ = true;
  }
  return true;
}

template <class Scene>
bool ControllerTestHandler<Scene>::BtnRlzd(ConsoleInputAbstractButton button) {
  if (const auto* row = FindButton<Scene>(button)) {
    (test_.*row->release)();
    any_values_changed_ = true;
  }
  return true;
}

template <class Scene>
bool ControllerTestHandler<Scene>::AxisValueChanged(ConsoleInputAbstractAxis axis, float value) {
  if (const auto* row = FindAxis<Scene>(axis)) {
    (test_.*row->change)(value);
    any_values_changed_ = true;
  }
  return true;
}

template <class Scene>
void ControllerTestHandler<Scene>::OnEndHandling() {
  // Has to come before the base call, which clears the flag. Several events in one round cost a
  // single rewrite.
  if (any_values_changed_) test_.UpdateTexts();
  ConsoleInputHandler::OnEndHandling();
}

// The handler's bodies are likewise only in this file, so a new page needs a line here too.
template class ControllerTestHandler<TestDualShock4OnWindows>;
template class ControllerTestHandler<TestPlayStation4>;
template class ControllerTestHandler<TestPlayStationVita>;
