// The abstract buttons and axes in which every screen sees a pad.
#pragma once

// clang-format off
enum class ConsoleInputAbstractButton {
  DPL, DPR, DPD, DPU,            // d-pad left, right, down, up
  ABL, ABR, ABD, ABU,            // face buttons; ABR confirms and ABD cancels, unless they are swapped
  LSL, LSR, LSD, LSU,            // the left stick, as buttons
  RSL, RSR, RSD, RSU,            // the right stick, as buttons; never reported
  TL1, TR1, TL2, TR2, TL3, TR3,  // shoulders, triggers, stick clicks
  SBL, SBR,                      // system buttons
  TPC,                           // touch-pad click
};
// clang-format on

// Right and up are positive. Only the sticks are reported.
enum class ConsoleInputAbstractAxis { LSX, LSY, RSX, RSY, L1V, R1V, L2V, R2V };

enum class ControllerModel { UNDEFINE, PS4, XBOXONE, XBOX360, BITDO_SF30, BITDO_FC30, NINTENDO_PRO };

namespace Utility {

// Swaps ABR and ABD while the build or the connected pad asks for it.
ConsoleInputAbstractButton OKCancelRevertCheck(ConsoleInputAbstractButton button);

}  // namespace Utility
