#include "input/ControllerTests.h"

#include <fmt/format.h>

#include <map>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "input/ConsoleInputHandler.h"
#include "input/RewiredConsoleInputManager.h"

using namespace engine;

namespace {

using enum ConsoleInputAbstractButton;
using enum ConsoleInputAbstractAxis;
using ButtonRow = ControllerTest::Layout::Button;
using AxisRow = ControllerTest::Layout::Axis;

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

}  // namespace

// Buttons are taken as they come, without the swap of confirm and cancel.
class ControllerTest::Handler : public ConsoleInputHandler {
 public:
  Handler(const Node& root, const Layout& layout) : root_(root) {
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

  // Every event is taken, shown or not, so that nothing below hears the pad.
  bool BtnPrsd(ConsoleInputAbstractButton button) override {
    Prsd(button);
    return true;
  }
  bool BtnRlzd(ConsoleInputAbstractButton button) override {
    Rlzd(button);
    return true;
  }
  bool AxisValueChanged(ConsoleInputAbstractAxis axis, float value) override {
    ValueChanged(axis, value);
    return true;
  }

  void OnEndHandling() override {
    if (any_values_changed_) UpdateTexts();
    ConsoleInputHandler::OnEndHandling();
  }

 private:
  struct Label {
    Ref<Text> text;
    std::string prefix;
    std::function<std::string()> reading;
  };

  // The flag, and how many times the press has counted.
  static std::string_view Describe(bool pressed) { return pressed ? "True 1" : "False 0"; }

  void Show(std::string_view control, std::function<std::string()> reading) {
    Text& text = root_.Require<Text>(control);
    labels_.push_back({&text, text.GetText(), std::move(reading)});
  }

  void ShowButton(const ButtonRow& row) {
    Show(row.control, [&pressed = pressed_[row.button]] { return std::string(Describe(pressed)); });
  }

  void ShowPair(std::string_view control, ConsoleInputAbstractButton low, ConsoleInputAbstractButton high) {
    Show(control, [&first = pressed_[low], &second = pressed_[high]] {
      return fmt::format("True {} {}", Describe(first), Describe(second));
    });
  }

  void ShowAxis(const AxisRow& row, float at_rest) {
    Show(row.control, [&value = (values_[row.axis] = at_rest)] { return fmt::format("{:.6f}", value); });
  }

  void Prsd(ConsoleInputAbstractButton button) { Store(pressed_, button, true); }
  void Rlzd(ConsoleInputAbstractButton button) { Store(pressed_, button, false); }
  void ValueChanged(ConsoleInputAbstractAxis axis, float value) { Store(values_, axis, value); }

  // Only what this pad's scene shows.
  template <class Key, class Value>
  void Store(std::map<Key, Value>& shown, Key key, Value value) {
    if (const auto found = shown.find(key); found != shown.end()) {
      found->second = value;
      any_values_changed_ = true;
    }
  }

  void UpdateTexts() {
    for (const Label& label : labels_) label.text->SetText(label.prefix + label.reading());
  }

  const Node& root_;
  std::map<ConsoleInputAbstractButton, bool> pressed_;
  std::map<ConsoleInputAbstractAxis, float> values_;
  std::vector<Label> labels_;
};

ControllerTest::ControllerTest(const Layout& layout) : layout_(layout) {}
ControllerTest::~ControllerTest() = default;

void ControllerTest::OnStart() {
  auto& manager = *RewiredConsoleInputManager::Instance();
  if (layout_.enables_the_manager) manager.SetEnabled(true);
  handler_ = std::make_unique<Handler>(GetNode(), layout_);
  manager.AddHandler(handler_.get());
}

TestDualShock4OnWindows::TestDualShock4OnWindows()
    : ControllerTest({DESKTOP_BUTTONS, DESKTOP_TRIGGERS, /*dpad_is_paired=*/true}) {}
TestPlayStation4::TestPlayStation4()
    : ControllerTest({HOME_BUTTONS, HOME_TRIGGERS, /*dpad_is_paired=*/false, /*enables_the_manager=*/true}) {}
TestPlayStationVita::TestPlayStationVita() : ControllerTest({HANDHELD_BUTTONS, HANDHELD_TRIGGERS}) {}
