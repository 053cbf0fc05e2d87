#include "map/ConsoleInputHandlerStateMenuLevel2.h"

#include "map/StateMenuLevel2.h"
#include "shell/Game.h"
#include "shell/UIManager.h"

namespace {

PadTable MapTable(StateMenuLevel2& s) {
  using enum ConsoleInputAbstractButton;
  using Axis = ConsoleInputAbstractAxis;
  PadTable table{
      .presses = {{DPL, [&s] { s.OnButtonPressedLeft(); }},
                  {DPR, [&s] { s.OnButtonPressedRight(); }},
                  {DPD, [&s] { s.OnButtonPressedDown(); }},
                  {DPU, [&s] { s.OnButtonPressedUp(); }},
                  // Up and down on the stick reach the map as its axis.
                  {LSL, [&s] { s.OnLeftStickPressedLeft(); }},
                  {LSR, [&s] { s.OnLeftStickPressedRight(); }},
                  {ABL, [&s] { s.OnButtonSwitchEnding(); }},
                  {ABR, [&s] { s.OnButtonConfirm(); }},
                  {ABD, [&s] { s.OnButtonCancel(); }},
                  {ABU, [&s] { s.OnButtonProfile(); }},
                  {TL1, [&s] { s.OnButtonTriggerL1(); }},
                  {TR1, [&s] { s.OnButtonTriggerR1(); }},
                  {TL2, [&s] { s.OnButtonTriggerTL2(); }},
                  {TR2, [&s] { s.OnButtonTriggerTR2(); }},
                  {TR3, [&s] { s.OnButtonPressedTR3(); }},
                  {SBL, [&s] { s.OnSelectButton(); }},
                  {TPC, [&s] { s.OnButtonOpenOrCloseMailbox(); }},
                  {SBR, [&s] { s.OpenSideMenu(); }}},
      .releases = {{DPL, [&s] { s.OnButtonReleasedLeft(); }},
                   {DPR, [&s] { s.OnButtonReleasedRight(); }},
                   {DPD, [&s] { s.OnButtonReleasedDown(); }},
                   {DPU, [&s] { s.OnButtonReleasedUp(); }},
                   {TR3, [&s] { s.OnButtonReleasedTR3(); }}},
      .axes = {{Axis::LSX, [&s](float v) { s.OnLStickX(v); }},
               {Axis::LSY, [&s](float v) { s.OnLStickY(v); }},
               {Axis::RSX, [&s](float v) { s.OnRStickX(v); }},
               {Axis::RSY, [&s](float v) { s.OnRStickY(v); }}},
      // A direction held while an overlay opens would otherwise never be let go.
      .on_covered = [&s] { s.ReleaseHeldDirections(); },
  };
  // The buttons do nothing while the map fades. While the game saves behind black presses are taken and ignored too,
  // but releases always let go, or a direction lifted meanwhile would go on repeating.
  for (auto& row : table.presses) {
    row.action = [&s, action = std::move(row.action)] {
      if (!s.IsFading() && !Ui().IsSavingInBlack()) action();
    };
  }
  // Except the stick's click, which presses the leave button as it comes up: while the map fades in, the map never
  // saw it go down (presses wait for the fade), and a click held over from the screen before would start the closing.
  for (auto& row : table.releases) {
    if (row.button != ConsoleInputAbstractButton::TR3) continue;
    row.action = [&s, action = std::move(row.action)] {
      if (!s.IsFading()) action();
    };
  }
  // The sticks are read during the fades too, so that one held as the map fades in moves it once the fade is over;
  // the map itself waits for the end of the fade.
  for (auto& row : table.axes) {
    row.action = [action = std::move(row.action)](float value) {
      if (!Ui().IsSavingInBlack()) action(value);
    };
  }
  return table;
}

}  // namespace

ConsoleInputHandlerStateMenuLevel2::ConsoleInputHandlerStateMenuLevel2(StateMenuLevel2& state)
    : PadHandler(MapTable(state)) {}
