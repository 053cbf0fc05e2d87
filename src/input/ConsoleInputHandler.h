// Receives pad events while it is on the pad manager's stack. Screens derive from PadHandler instead.
#pragma once

#include "engine/core/Ref.h"
#include "input/ConsoleInput.h"

// A handler that is destroyed leaves the stack by itself.
class ConsoleInputHandler : public engine::Tracked {
 public:
  static constexpr float BUTTON_DELAY = 0.25f;
  static constexpr float BUTTON_REPEAT = 0.0625f;

  virtual ~ConsoleInputHandler() = default;

  virtual void OnBeginHandling() { any_values_changed_ = false; }
  // True takes the event: the handlers below do not see it.
  virtual bool BtnPrsd(ConsoleInputAbstractButton) { return true; }
  virtual bool BtnRlzd(ConsoleInputAbstractButton) { return true; }
  virtual bool AxisValueChanged(ConsoleInputAbstractAxis, float /*value*/) { return true; }
  virtual void OnEndHandling() { any_values_changed_ = false; }
  // The handler is no longer on top, or the manager was disabled: releases of what is held now will not arrive.
  virtual void OnCovered() {}

  // Seconds until a held direction first repeats, and between its repeats.
  float ButtonDelay = BUTTON_DELAY;
  float ButtonRepeat = BUTTON_REPEAT;

 protected:
  bool any_values_changed_ = false;
};
