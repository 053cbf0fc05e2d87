/*
 * Keeps a held flag and the seconds to the next repeat for each control, and calls the step
 * callback at presses, at hand-overs and as repeats fall due. Press and Release look up the
 * control's rule and lead to Begin; Update counts the time down through Repeat. Which controls
 * block, lend their rhythm or take over comes from a rules table kept by reference, so the table
 * must outlive the object.
 */
#include "input/HeldDirections.h"

#include <algorithm>
#include <utility>

namespace {

PadDirection DirectionOf(ConsoleInputAbstractButton control) {
  using enum ConsoleInputAbstractButton;
  if (control == DPL || control == LSL) return PadDirection::LEFT;
  if (control == DPR || control == LSR) return PadDirection::RIGHT;
  // Any other button would come out as UP, so pass in only the eight directions.
  return control == DPD || control == LSD ? PadDirection::DOWN : PadDirection::UP;
}

bool GoesBackwards(ConsoleInputAbstractButton control) {
  const PadDirection direction = DirectionOf(control);
  return direction == PadDirection::LEFT || direction == PadDirection::UP;
}

}  // namespace

HeldDirections::HeldDirections(const HeldRules& rules, Step step, Refusal is_refused)
    : rules_(rules), step_(std::move(step)), is_refused_(std::move(is_refused)) {}

// The interval must be above zero: Repeat adds it until the time is no longer negative.
void HeldDirections::SetTiming(float first_delay, float interval) {
  first_delay_ = first_delay;
  interval_ = interval;
}

void HeldDirections::SetEnds(Refusal is_at_end) { is_at_end_ = std::move(is_at_end); }

void HeldDirections::Press(Control control) {
  const HeldRule* rule = FindRule(control);
  if (!rule) return;
  // With the Vertical rules and LSD held with 0.03 s left, a press of DPD steps at once and
  // repeats after 0.03 s, not after the first delay.
  const Control* leader = FirstHeld(rule->timer_from);
  Begin(*rule, leader ? StateOf(*leader).time : first_delay_);
}

void HeldDirections::Release(Control control) {
  const HeldRule* rule = FindRule(control);
  if (!rule) return;
  const float time_left = std::exchange(StateOf(control), {}).time;
  const Control* taker = FirstHeld(rule->hand_over_to);
  if (!taker) return;
  if (GoesBackwards(*taker) == GoesBackwards(control)) {
    // The taker's rule is always found, since only Begin marks a control as held and it needs a
    // rule.
    Begin(*FindRule(*taker), time_left);
  } else {
    Press(*taker);
  }
}

void HeldDirections::Update(float delta_time, bool held_back) {
  if (held_back) {
    Clear();
  } else {
    Update(delta_time);
  }
}

void HeldDirections::Update(float delta_time) {
  for (const HeldRule& rule : rules_.controls) {
    if (IsHeld(rule.control)) Repeat(rule, delta_time);
  }
}

void HeldDirections::Update(Control control, float delta_time) {
  const HeldRule* rule = FindRule(control);
  if (rule && IsHeld(control)) Repeat(*rule, delta_time);
}

// Indexed by the enum value, not by rule, so controls without a rule can be asked about and
// dropped too.
bool HeldDirections::IsHeld(Control control) const { return states_[static_cast<int>(control)].held; }

void HeldDirections::Drop(Control control) { StateOf(control) = {}; }

void HeldDirections::Clear() { states_ = {}; }

const HeldRule* HeldDirections::FindRule(Control control) const {
  const auto rule = std::ranges::find(rules_.controls, control, &HeldRule::control);
  return rule == rules_.controls.end() ? nullptr : &*rule;
}

const HeldDirections::Control* HeldDirections::FirstHeld(const HeldRule::Controls& controls) const {
  const auto held = std::ranges::find_if(controls, [this](Control control) { return IsHeld(control); });
  return held == controls.end() ? nullptr : &*held;
}

bool HeldDirections::IsRefused(Control control) const { return is_refused_ && is_refused_(DirectionOf(control)); }

bool HeldDirections::IsAtEnd(Control control) const { return is_at_end_ && is_at_end_(DirectionOf(control)); }

void HeldDirections::Begin(const HeldRule& rule, float time) {
  if (IsRefused(rule.control)) return;
  // The control counts as held even if its step is blocked below, so it can repeat or take over
  // later.
  StateOf(rule.control) = {.held = true, .time = time};
  if (!FirstHeld(rule.press_blocked_by) || IsAtEnd(rule.control)) {
    step_({DirectionOf(rule.control), rule.control, false});
  }
}

void HeldDirections::Repeat(const HeldRule& rule, float delta_time) {
  State& state = StateOf(rule.control);
  state.time -= delta_time;
  // With 0.05 s left, a frame of 0.3 s and an interval of 0.1 s, the time goes to -0.25 and three
  // steps bring it to 0.05. The held flag is read again each round because a step may drop the
  // control.
  while (state.held && state.time < 0) {
    if (IsRefused(rule.control)) return Drop(rule.control);
    if (FirstHeld(rule.repeat_blocked_by) && !IsAtEnd(rule.control)) {
      if (!rules_.blocked_repeats_are_owed) state.time += interval_;
      return;
    }
    // Added before the step, so that a Drop or Clear made by the step is not written over.
    state.time += interval_;
    step_({DirectionOf(rule.control), rule.control, true});
    if (rules_.one_repeat_per_frame) return;
  }
}
