// Turns held d-pad and stick directions into steps: one at the press, one after a delay, then a steady repeat.
#pragma once

#include <array>
#include <functional>

#include "input/ConsoleInputHandler.h"
#include "input/HeldRules.h"

enum class PadDirection { LEFT, RIGHT, DOWN, UP };

struct HeldStep {
  PadDirection direction;
  ConsoleInputAbstractButton control;
  // False for a press or a hand-over. Screens usually sound a refusal only then.
  bool is_repeat;
};

// A screen owns one, names it in its PadHandler's table and calls Update every frame:
//
//   HeldDirections held_{held_rules::Grid(), [this](HeldStep step) { Move(step.direction, !step.is_repeat); },
//                        [this](PadDirection) { return IsFading(); }};
class HeldDirections {
 public:
  using Control = ConsoleInputAbstractButton;
  using Step = std::function<void(HeldStep)>;
  using Refusal = std::function<bool(PadDirection)>;

  // While `is_refused` holds, a press is ignored and a repeat that falls due lets go of its control.
  // `step` may call Drop or Clear.
  HeldDirections(const HeldRules& rules, Step step, Refusal is_refused = {});

  void SetTiming(float first_delay, float interval);
  // Where a list's end refuses a step before any other held control can hold it back, as in the events list: the step
  // is made there all the same, so that the screen sounds the end and lets go of the control.
  void SetEnds(Refusal is_at_end);

  // Controls that the rules do not name are ignored.
  void Press(Control control);
  void Release(Control control);
  void Update(float delta_time);
  // One control's share of a frame, for a screen that names a handler for each held control.
  void Update(Control control, float delta_time);
  // A screen's frame: while it is held back, by a fade or the like, every control lets go; otherwise they repeat.
  void Update(float delta_time, bool held_back);

  bool IsHeld(Control control) const;
  // Lets go without handing over.
  void Drop(Control control);
  void Clear();

 private:
  struct State {
    bool held = false;
    float time = 0;  // Seconds until the next repeat.
  };

  const HeldRule* FindRule(Control control) const;
  State& StateOf(Control control) { return states_[static_cast<int>(control)]; }
  const Control* FirstHeld(const HeldRule::Controls& controls) const;
  bool IsRefused(Control control) const;
  bool IsAtEnd(Control control) const;
  void Begin(const HeldRule& rule, float time);
  void Repeat(const HeldRule& rule, float delta_time);

  const HeldRules& rules_;
  Step step_;
  Refusal is_refused_;
  Refusal is_at_end_;
  float first_delay_ = ConsoleInputHandler::BUTTON_DELAY;
  float interval_ = ConsoleInputHandler::BUTTON_REPEAT;
  std::array<State, static_cast<int>(Control::TPC) + 1> states_;
};
