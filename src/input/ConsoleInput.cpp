/*
 * Swaps the confirm and cancel buttons under one config flag; a second pass undoes the swap.
 */
#include "input/ConsoleInput.h"

#include "framework/GameConfig.h"

ConsoleInputAbstractButton Utility::OKCancelRevertCheck(ConsoleInputAbstractButton button) {
  using enum ConsoleInputAbstractButton;
  if (!GameConfig::Instance().OKCANCEL_REVERT) return button;
  if (button == ABR) return ABD;
  return button == ABD ? ABR : button;
}
