// The pad handler of a screen or an overlay, made from a table of what each button does.
#pragma once

#include <functional>
#include <vector>

#include "input/ConsoleInputHandler.h"

class HeldDirections;

struct PadTable {
  struct ButtonRow {
    ConsoleInputAbstractButton button;
    std::function<void()> action;
  };
  struct AxisRow {
    ConsoleInputAbstractAxis axis;
    std::function<void(float)> action;
  };

  // Looked up after the confirm and cancel swap: write ABR for confirm and ABD for cancel.
  std::vector<ButtonRow> presses = {};
  std::vector<ButtonRow> releases = {};
  std::vector<AxisRow> axes = {};
  // Receives the presses and releases that have no row.
  HeldDirections* directions = nullptr;
  // While this holds, every event is taken and ignored.
  std::function<bool()> is_suspended = {};
  // Held directions are cleared and deflected axes set to 0 without it; this is for anything else that is held.
  std::function<void()> on_covered = {};
};

// Takes every event, mapped or not, so that the handlers below it see nothing:
//
//   using enum ConsoleInputAbstractButton;
//   ConsoleInputHandlerStateHelp::ConsoleInputHandlerStateHelp(StateHelp& state)
//       : PadHandler({.presses = {{ABD, [&] { state.OnButtonCancel(); }}}, .directions = &state.Held()}) {}
class PadHandler : public ConsoleInputHandler {
 public:
  explicit PadHandler(PadTable table = {});

  // Put this handler on, and take it off, the pad manager's stack.
  void Push();
  void Remove();

  bool BtnPrsd(ConsoleInputAbstractButton button) override;
  bool BtnRlzd(ConsoleInputAbstractButton button) override;
  bool AxisValueChanged(ConsoleInputAbstractAxis axis, float value) override;
  void OnCovered() override;

 private:
  bool IsSuspended() const;

  PadTable table_;
  std::vector<bool> deflected_;  // By row of table_.axes.
};
