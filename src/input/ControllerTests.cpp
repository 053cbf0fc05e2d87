#include "input/ControllerTests.h"

#include <fmt/format.h>

#include "engine/scene/Node.h"
#include "input/RewiredConsoleInputManager.h"

using namespace engine;

namespace {

using enum ConsoleInputAbstractButton;
using enum ConsoleInputAbstractAxis;
using Layout = ControllerTestHandler::Layout;
using ButtonRow = Layout::Button;
using AxisRow = Layout::Axis;

constexpr ButtonRow FACE_BUTTONS[] = {{ABL, "ActionS"}, {ABR, "ActionO"}, {ABD, "ActionX"}, {ABU, "ActionT"}};
constexpr ButtonRow DPAD[] = {{DPL, "DPadL"}, {DPR, "DPadR"}, {DPD, "DPadD"}, {DPU, "DPadU"}};
constexpr AxisRow STICKS[] = {{LSX, "LSHorizontal"}, {LSY, "LSVertical"}, {RSX, "RSHorizontal"}, {RSY, "RSVertical"}};
constexpr float TRIGGER_AT_REST = -1;

constexpr ButtonRow DESKTOP_BUTTONS[] = {
    {TL1, "TriggerL1"}, {TR1, "TriggerR1"},   {TL2, "TriggerL2D"},    {TR2, "TriggerR2D"},    {TL3, "TriggerL3"},
    {TR3, "TriggerR3"}, {SBL, "SystemShare"}, {SBR, "SystemOptions"}, {TPC, "TouchPadClick"},
};
constexpr AxisRow DESKTOP_TRIGGERS[] = {{L2V, "TriggerL2A"}, {R2V, "TriggerR2A"}};

constexpr ButtonRow HOME_BUTTONS[] = {
    {TL1, "TriggerL1"}, {TR1, "TriggerR1"}, {TL2, "TriggerL2S"},    {TR2, "TriggerR2S"},
    {TL3, "TriggerL3"}, {TR3, "TriggerR3"}, {SBL, "TouchPadClick"}, {SBR, "SystemOptions"},
};
constexpr AxisRow HOME_TRIGGERS[] = {{L2V, "TriggerL2"}, {R2V, "TriggerR2"}};

constexpr ButtonRow HANDHELD_BUTTONS[] = {
    {TL1, "TriggerL1D"}, {TR1, "TriggerR1D"}, {SBL, "SystemSelect"}, {SBR, "SystemStart"}};
constexpr AxisRow HANDHELD_TRIGGERS[] = {{L1V, "TriggerL1A"}, {R1V, "TriggerR1A"}};

// The flag, and how many times the press has counted.
std::string_view Describe(bool pressed) { return pressed ? "True 1" : "False 0"; }

}  // namespace

ControllerTest::ControllerTest(bool enables_the_manager) : enables_the_manager_(enables_the_manager) {}
ControllerTest::~ControllerTest() {
  // Or the manager would go on calling a handler that is gone.
  auto* manager = RewiredConsoleInputManager::Instance();
  if (handler_ && manager) manager->RemoveHandler(handler_.get());
}

void ControllerTest::OnStart() {
  auto& manager = *RewiredConsoleInputManager::Instance();
  if (enables_the_manager_) manager.SetEnabled(true);
  handler_ = MakeHandler();
  manager.AddHandler(handler_.get());
}

ControllerTestHandler::ControllerTestHandler(const ControllerTest& test, const Layout& layout) : test_(test) {
  for (const ButtonRow& row : FACE_BUTTONS) ShowButton(row);
  for (const ButtonRow& row : layout.buttons) ShowButton(row);
  for (const AxisRow& row : STICKS) ShowAxis(row, 0);
  for (const AxisRow& row : layout.analog_triggers) ShowAxis(row, TRIGGER_AT_REST);
  if (layout.dpad_is_paired) {
    ShowPair("DPHorizontal", DPL, DPR);
    ShowPair("DPVertical", DPD, DPU);
  } else {
    for (const ButtonRow& row : DPAD) ShowButton(row);
    for (const auto control : {"DPHorizontal", "DPVertical"}) Show(control, [] { return "True"; });
  }
}

bool ControllerTestHandler::BtnPrsd(ConsoleInputAbstractButton button) {
  Store(pressed_, button, true);
  return true;
}

bool ControllerTestHandler::BtnRlzd(ConsoleInputAbstractButton button) {
  Store(pressed_, button, false);
  return true;
}

bool ControllerTestHandler::AxisValueChanged(ConsoleInputAbstractAxis axis, float value) {
  Store(values_, axis, value);
  return true;
}

void ControllerTestHandler::OnEndHandling() {
  if (any_values_changed_) UpdateTexts();
  ConsoleInputHandler::OnEndHandling();
}

void ControllerTestHandler::Show(std::string_view control, std::function<std::string()> reading) {
  Text& text = test_.GetNode().Require<Text>(control);
  labels_.push_back({&text, text.GetText(), std::move(reading)});
}

void ControllerTestHandler::ShowButton(const ButtonRow& row) {
  Show(row.control, [&pressed = pressed_[row.button]] { return std::string(Describe(pressed)); });
}

void ControllerTestHandler::ShowPair(std::string_view control, ConsoleInputAbstractButton low,
                                     ConsoleInputAbstractButton high) {
  Show(control, [&first = pressed_[low], &second = pressed_[high]] {
    return fmt::format("True {} {}", Describe(first), Describe(second));
  });
}

void ControllerTestHandler::ShowAxis(const AxisRow& row, float at_rest) {
  Show(row.control, [&value = (values_[row.axis] = at_rest)] { return fmt::format("{:.6f}", value); });
}

// Only what this pad's scene shows.
template <class Key, class Value>
void ControllerTestHandler::Store(std::map<Key, Value>& shown, Key key, Value value) {
  if (const auto found = shown.find(key); found != shown.end()) {
    found->second = value;
    any_values_changed_ = true;
  }
}

void ControllerTestHandler::UpdateTexts() {
  for (const Label& label : labels_) label.text->SetText(label.prefix + label.reading());
}

TestDualShock4OnWindowsHandler::TestDualShock4OnWindowsHandler(const ControllerTest& test)
    : ControllerTestHandler(test, {DESKTOP_BUTTONS, DESKTOP_TRIGGERS, /*dpad_is_paired=*/true}) {}
TestPlayStation4Handler::TestPlayStation4Handler(const ControllerTest& test)
    : ControllerTestHandler(test, {HOME_BUTTONS, HOME_TRIGGERS}) {}
TestPlayStationVitaHandler::TestPlayStationVitaHandler(const ControllerTest& test)
    : ControllerTestHandler(test, {HANDHELD_BUTTONS, HANDHELD_TRIGGERS}) {}
