// Developers' scenes that show, live, what the pad manager reports for one layout of pad. See docs/testing.md.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "input/ConsoleInput.h"
#include "input/ConsoleInputHandler.h"

// A button as a page shows it: whether it is down, and how many presses it has counted.
class ControllerTestButton {
 public:
  void Prsd() {
    pressed_ = true;
    count_ = 1;
  }
  void Rlzd() {
    pressed_ = false;
    count_ = 0;
  }
  // A repeat of the held button. The pad manager tells no handler of repeats, so only a direct call counts one.
  void Rptd() { ++count_; }

  // "True 1": the flag, a blank and the count.
  std::string Reading() const;

 private:
  bool pressed_ = false;
  int count_ = 0;
};

// A stick's or a trigger's travel.
class ControllerTestAxis {
 public:
  explicit ControllerTestAxis(float at_rest = 0) : value_(at_rest) {}

  void ValueChanged(float value) { value_ = value; }

  // Six decimals.
  std::string Reading() const;

 private:
  float value_;
};

// Each control is shown by the text of the same name below this node, after whatever that text says at the start.
// The controls that every pad has are here; each page adds its own.
class ControllerTest : public engine::Component {
 public:
  ~ControllerTest() override;

  void OnStart() override;

  void ActionSPrsd() { action_s_.Prsd(); }
  void ActionSRlzd() { action_s_.Rlzd(); }
  void ActionSRptd() { action_s_.Rptd(); }
  void ActionOPrsd() { action_o_.Prsd(); }
  void ActionORlzd() { action_o_.Rlzd(); }
  void ActionORptd() { action_o_.Rptd(); }
  void ActionXPrsd() { action_x_.Prsd(); }
  void ActionXRlzd() { action_x_.Rlzd(); }
  void ActionXRptd() { action_x_.Rptd(); }
  void ActionTPrsd() { action_t_.Prsd(); }
  void ActionTRlzd() { action_t_.Rlzd(); }
  void ActionTRptd() { action_t_.Rptd(); }
  void LSHorizontalValueChanged(float value) { ls_horizontal_.ValueChanged(value); }
  void LSVerticalValueChanged(float value) { ls_vertical_.ValueChanged(value); }
  void RSHorizontalValueChanged(float value) { rs_horizontal_.ValueChanged(value); }
  void RSVerticalValueChanged(float value) { rs_vertical_.ValueChanged(value); }

  // Writes every readout again: its text at the start followed by what it shows now.
  void UpdateTexts();

 protected:
  using Reading = std::function<std::string()>;
  // The travel of an analog trigger until the pad reports one, which it does not: only the sticks are polled.
  static constexpr float TRIGGER_AT_REST = -1;

  // Takes the widget's text as its prefix. A widget without a reading keeps its text.
  void Show(std::string_view widget, Reading reading = {});
  void Show(std::string_view widget, const ControllerTestButton& button);
  void Show(std::string_view widget, const ControllerTestAxis& axis);
  // Each page adds its own widgets to those of every pad.
  virtual void ShowControls();

 private:
  struct Label {
    engine::Ref<engine::Text> text;
    std::string prefix;
    Reading reading;
  };

  virtual std::unique_ptr<ConsoleInputHandler> MakeHandler() = 0;

  std::unique_ptr<ConsoleInputHandler> handler_;
  std::vector<Label> labels_;
  ControllerTestButton action_s_, action_o_, action_x_, action_t_;
  ControllerTestAxis ls_horizontal_, ls_vertical_, rs_horizontal_, rs_vertical_;
};

// The home console's pad, on the console or on the desktop: the shoulders, the stick clicks, the touch pad and the
// start button, with the readouts of the same names.
template <class Page>
class HomeConsolePadTest : public Page {
 public:
  void TriggerL1Prsd() { trigger_l1_.Prsd(); }
  void TriggerL1Rlzd() { trigger_l1_.Rlzd(); }
  void TriggerL1Rptd() { trigger_l1_.Rptd(); }
  void TriggerR1Prsd() { trigger_r1_.Prsd(); }
  void TriggerR1Rlzd() { trigger_r1_.Rlzd(); }
  void TriggerR1Rptd() { trigger_r1_.Rptd(); }
  void TriggerL3Prsd() { trigger_l3_.Prsd(); }
  void TriggerL3Rlzd() { trigger_l3_.Rlzd(); }
  void TriggerL3Rptd() { trigger_l3_.Rptd(); }
  void TriggerR3Prsd() { trigger_r3_.Prsd(); }
  void TriggerR3Rlzd() { trigger_r3_.Rlzd(); }
  void TriggerR3Rptd() { trigger_r3_.Rptd(); }
  void TouchPadClickPrsd() { touch_pad_click_.Prsd(); }
  void TouchPadClickRlzd() { touch_pad_click_.Rlzd(); }
  void TouchPadClickRptd() { touch_pad_click_.Rptd(); }
  void SystemOptionsPrsd() { system_options_.Prsd(); }
  void SystemOptionsRlzd() { system_options_.Rlzd(); }
  void SystemOptionsRptd() { system_options_.Rptd(); }

 protected:
  void ShowControls() override;

 private:
  ControllerTestButton trigger_l1_, trigger_r1_, trigger_l3_, trigger_r3_, touch_pad_click_, system_options_;
};

// A pad on the desktop: its d-pad shows in the two readouts "DPHorizontal" and "DPVertical", and its home button has
// a readout that nothing feeds.
class TestDualShock4OnWindows : public HomeConsolePadTest<ControllerTest> {
 public:
  void DPLPrsd() { dpl_.Prsd(); }
  void DPLRlzd() { dpl_.Rlzd(); }
  void DPLRptd() { dpl_.Rptd(); }
  void DPRPrsd() { dpr_.Prsd(); }
  void DPRRlzd() { dpr_.Rlzd(); }
  void DPRRptd() { dpr_.Rptd(); }
  void DPDPrsd() { dpd_.Prsd(); }
  void DPDRlzd() { dpd_.Rlzd(); }
  void DPDRptd() { dpd_.Rptd(); }
  void DPUPrsd() { dpu_.Prsd(); }
  void DPURlzd() { dpu_.Rlzd(); }
  void DPURptd() { dpu_.Rptd(); }
  void TriggerL2DPrsd() { trigger_l2d_.Prsd(); }
  void TriggerL2DRlzd() { trigger_l2d_.Rlzd(); }
  void TriggerL2DRptd() { trigger_l2d_.Rptd(); }
  void TriggerR2DPrsd() { trigger_r2d_.Prsd(); }
  void TriggerR2DRlzd() { trigger_r2d_.Rlzd(); }
  void TriggerR2DRptd() { trigger_r2d_.Rptd(); }
  void SystemSharePrsd() { system_share_.Prsd(); }
  void SystemShareRlzd() { system_share_.Rlzd(); }
  void SystemShareRptd() { system_share_.Rptd(); }
  void TriggerL2AValueChanged(float value) { trigger_l2a_.ValueChanged(value); }
  void TriggerR2AValueChanged(float value) { trigger_r2a_.ValueChanged(value); }

 private:
  std::unique_ptr<ConsoleInputHandler> MakeHandler() override;
  void ShowControls() override;

  ControllerTestButton dpl_, dpr_, dpd_, dpu_;
  ControllerTestButton trigger_l2d_, trigger_r2d_, system_share_;
  ControllerTestAxis trigger_l2a_{TRIGGER_AT_REST}, trigger_r2a_{TRIGGER_AT_REST};
};

// The consoles' pages show each direction of the d-pad in a readout of its own.
class ConsoleControllerTest : public ControllerTest {
 public:
  void DPadLPrsd() { dpad_l_.Prsd(); }
  void DPadLRlzd() { dpad_l_.Rlzd(); }
  void DPadLRptd() { dpad_l_.Rptd(); }
  void DPadRPrsd() { dpad_r_.Prsd(); }
  void DPadRRlzd() { dpad_r_.Rlzd(); }
  void DPadRRptd() { dpad_r_.Rptd(); }
  void DPadDPrsd() { dpad_d_.Prsd(); }
  void DPadDRlzd() { dpad_d_.Rlzd(); }
  void DPadDRptd() { dpad_d_.Rptd(); }
  void DPadUPrsd() { dpad_u_.Prsd(); }
  void DPadURlzd() { dpad_u_.Rlzd(); }
  void DPadURptd() { dpad_u_.Rptd(); }

 protected:
  void ShowControls() override;

 private:
  ControllerTestButton dpad_l_, dpad_r_, dpad_d_, dpad_u_;
};

// The home console's layout. Its page switches the pad manager on before it starts.
class TestPlayStation4 : public HomeConsolePadTest<ConsoleControllerTest> {
 public:
  void OnStart() override;

  void TriggerL2SPrsd() { trigger_l2s_.Prsd(); }
  void TriggerL2SRlzd() { trigger_l2s_.Rlzd(); }
  void TriggerL2SRptd() { trigger_l2s_.Rptd(); }
  void TriggerR2SPrsd() { trigger_r2s_.Prsd(); }
  void TriggerR2SRlzd() { trigger_r2s_.Rlzd(); }
  void TriggerR2SRptd() { trigger_r2s_.Rptd(); }
  void TriggerL2ValueChanged(float value) { trigger_l2_.ValueChanged(value); }
  void TriggerR2ValueChanged(float value) { trigger_r2_.ValueChanged(value); }

 private:
  std::unique_ptr<ConsoleInputHandler> MakeHandler() override;
  void ShowControls() override;

  ControllerTestButton trigger_l2s_, trigger_r2s_;
  ControllerTestAxis trigger_l2_{TRIGGER_AT_REST}, trigger_r2_{TRIGGER_AT_REST};
};

// The handheld's layout: two shoulder buttons, no second triggers and no stick clicks.
class TestPlayStationVita : public ConsoleControllerTest {
 public:
  void TriggerL1DPrsd() { trigger_l1d_.Prsd(); }
  void TriggerL1DRlzd() { trigger_l1d_.Rlzd(); }
  void TriggerL1DRptd() { trigger_l1d_.Rptd(); }
  void TriggerR1DPrsd() { trigger_r1d_.Prsd(); }
  void TriggerR1DRlzd() { trigger_r1d_.Rlzd(); }
  void TriggerR1DRptd() { trigger_r1d_.Rptd(); }
  void SystemSelectPrsd() { system_select_.Prsd(); }
  void SystemSelectRlzd() { system_select_.Rlzd(); }
  void SystemSelectRptd() { system_select_.Rptd(); }
  void SystemStartPrsd() { system_start_.Prsd(); }
  void SystemStartRlzd() { system_start_.Rlzd(); }
  void SystemStartRptd() { system_start_.Rptd(); }
  void TriggerL1AValueChanged(float value) { trigger_l1a_.ValueChanged(value); }
  void TriggerR1AValueChanged(float value) { trigger_r1a_.ValueChanged(value); }

 private:
  std::unique_ptr<ConsoleInputHandler> MakeHandler() override;
  void ShowControls() override;

  ControllerTestButton trigger_l1d_, trigger_r1d_, system_select_, system_start_;
  ControllerTestAxis trigger_l1a_{TRIGGER_AT_REST}, trigger_r1a_{TRIGGER_AT_REST};
};

// Takes every event, shown or not, so that nothing below hears the pad; buttons are taken as they come, without the
// swap of confirm and cancel. Each page's table says which of its operations a button or an axis calls.
template <class Scene>
class ControllerTestHandler : public ConsoleInputHandler {
 public:
  explicit ControllerTestHandler(Scene& test) : test_(test) {}

  bool BtnPrsd(ConsoleInputAbstractButton button) override;
  bool BtnRlzd(ConsoleInputAbstractButton button) override;
  bool AxisValueChanged(ConsoleInputAbstractAxis axis, float value) override;
  void OnEndHandling() override;

 private:
  Scene& test_;
};

class TestDualShock4OnWindowsHandler : public ControllerTestHandler<TestDualShock4OnWindows> {
 public:
  using ControllerTestHandler::ControllerTestHandler;
};

class TestPlayStation4Handler : public ControllerTestHandler<TestPlayStation4> {
 public:
  using ControllerTestHandler::ControllerTestHandler;
};

class TestPlayStationVitaHandler : public ControllerTestHandler<TestPlayStationVita> {
 public:
  using ControllerTestHandler::ControllerTestHandler;
};
