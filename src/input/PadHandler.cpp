/*
 * Routes pad events through a table: a button with a row runs its action, and one without goes on
 * to the held directions, if there are any. Suspension is asked about anew at each event. Being
 * covered undoes what is still held, because the releases will then go to another handler.
 */
#include "input/PadHandler.h"

#include <algorithm>
#include <utility>

#include "input/HeldDirections.h"
#include "input/RewiredConsoleInputManager.h"

namespace {

bool RunRow(const std::vector<PadTable::ButtonRow>& rows, ConsoleInputAbstractButton button) {
  const auto row = std::ranges::find(rows, button, &PadTable::ButtonRow::button);
  if (row == rows.end()) return false;
  // A copy, since the action may destroy the handler and its table.
  const auto action = row->action;
  action();
  return true;
}

}  // namespace

// Sized from the member, as the parameter has been moved from by then; table_ must therefore stay
// declared before deflected_.
PadHandler::PadHandler(PadTable table) : table_(std::move(table)), deflected_(table_.axes.size()) {}

void PadHandler::Push() {
  if (table_.directions) table_.directions->SetTiming(ButtonDelay, ButtonRepeat);
  if (auto* manager = RewiredConsoleInputManager::Instance()) manager->AddHandler(this);
}

void PadHandler::Remove() {
  if (auto* manager = RewiredConsoleInputManager::Existing()) manager->RemoveHandler(this);
}

bool PadHandler::BtnPrsd(ConsoleInputAbstractButton button) {
  if (IsSuspended()) return true;
  button = Utility::OKCancelRevertCheck(button);
  // A row wins, so a direction button that has one never reaches the held directions.
  if (!RunRow(table_.presses, button) && table_.directions) table_.directions->Press(button);
  return true;
}

bool PadHandler::BtnRlzd(ConsoleInputAbstractButton button) {
  if (IsSuspended()) {
    // This release will not come again, and the direction would repeat for ever.
    if (table_.directions) table_.directions->Drop(button);
    return true;
  }
  if (!RunRow(table_.releases, button) && table_.directions) table_.directions->Release(button);
  return true;
}

bool PadHandler::AxisValueChanged(ConsoleInputAbstractAxis axis, float value) {
  const auto row = std::ranges::find(table_.axes, axis, &PadTable::AxisRow::axis);
  if (row == table_.axes.end() || IsSuspended()) return true;
  // Noted before the action runs, so that if the action gets this handler covered, OnCovered
  // already knows to set the axis back to 0.
  deflected_[row - table_.axes.begin()] = value != 0;
  row->action(value);
  return true;
}

void PadHandler::OnCovered() {
  if (table_.directions) table_.directions->Clear();
  for (std::size_t i = 0; i < deflected_.size(); ++i) {
    if (!deflected_[i]) continue;
    // Cleared first, so that a nested OnCovered would not send the 0 twice.
    deflected_[i] = false;
    table_.axes[i].action(0);
  }
  if (table_.on_covered) table_.on_covered();
}

bool PadHandler::IsSuspended() const { return table_.is_suspended && table_.is_suspended(); }
