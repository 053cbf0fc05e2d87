/*
 * Builds the tables that tell HeldDirections which held control steps, which waits and which takes
 * over on release. Each table is a static made on the first call and returned by reference, so it
 * is shared by its callers and lasts as long as HeldDirections needs it. Some are written out row
 * by row; others copy a grid or paged table and change a few lists. The order within a list
 * matters, because the first held control in it is the one chosen.
 */
#include "input/HeldRules.h"

#include <algorithm>

namespace held_rules {
namespace {

using enum ConsoleInputAbstractButton;
using Controls = HeldRule::Controls;

// These vectors are constructed at start-up, so do not ask for a table from another file's static
// initializer: they might not exist yet.
const Controls NONE = {};
const Controls DPAD = {DPL, DPR, DPD, DPU};
const Controls DPAD_X = {DPL, DPR};
const Controls DPAD_Y = {DPD, DPU};
const Controls STICK = {LSL, LSR, LSD, LSU};
const Controls STICK_X = {LSL, LSR};
const Controls STICK_Y = {LSD, LSU};

// Keeps the order, which sets precedence: DPAD_X + STICK looks at DPL and DPR before any stick
// direction.
Controls operator+(Controls first, const Controls& second) {
  for (const auto control : second) first.push_back(control);
  return first;
}

// The control must have a row in the table, since the result of the search is dereferenced
// unchecked.
HeldRule& RuleOf(HeldRules& rules, ConsoleInputAbstractButton control) {
  return *std::ranges::find(rules.controls, control, &HeldRule::control);
}

// A grid in which only the d-pad blocks, and only the stick.
HeldRules DpadOverStickGrid() {
  HeldRules rules = Grid();
  // Here DPL and DPD held together both step, whereas Grid holds DPL back. The timer and hand-over
  // lists stay as in Grid.
  for (const auto control : DPAD) RuleOf(rules, control).press_blocked_by = NONE;
  for (const auto control : STICK) RuleOf(rules, control).press_blocked_by = DPAD;
  // Must follow both loops above, as it copies the lists they have just set.
  for (HeldRule& rule : rules.controls) rule.repeat_blocked_by = rule.press_blocked_by;
  return rules;
}

// Pages side by side, with a list on each: the horizontal directions have the last word.
HeldRules PagedList() {
  // clang-format off
  return {{
      // control  timer from       press blocked   repeat blocked  hand over to
      {DPL,       {DPU, LSL, LSU}, NONE,           NONE,           DPAD_Y + STICK},
      {DPR,       {DPD, LSR, LSD}, NONE,           NONE,           DPAD_Y + STICK},
      {DPD,       {LSR, LSD},      DPAD_X,         DPAD_X,         STICK},
      {DPU,       {LSL, LSU},      DPAD_X,         DPAD_X,         STICK},
      {LSL,       {LSU},           DPAD,           DPAD,           STICK_Y},
      {LSR,       {LSD},           DPAD,           DPAD,           STICK_Y},
      {LSD,       NONE,            DPAD + STICK_X, DPAD + STICK_X, NONE},
      {LSU,       NONE,            DPAD + STICK_X, DPAD + STICK_X, NONE},
  }};
  // clang-format on
}

}  // namespace

// clang-format off
const HeldRules& Vertical() {
  // A stick direction pressed while the d-pad is held takes no step but is remembered, and steps
  // when the d-pad lets go. The stick rows hand over to nothing because the d-pad is never blocked
  // and simply carries on.
  static const HeldRules rules = {{
      // control  timer from  press blocked  repeat blocked  hand over to
      {DPD,       {LSD},      NONE,          NONE,           {LSU, LSD}},
      {DPU,       {LSU},      NONE,          NONE,           {LSD, LSU}},
      {LSD,       NONE,       DPAD_Y,        DPAD_Y,         NONE},
      {LSU,       NONE,       DPAD_Y,        DPAD_Y,         NONE},
  }};
  return rules;
}

const HeldRules& Horizontal() {
  // Both d-pad rows try LSL first. If DPR is released while LSL is held, the direction turns
  // round, so LSL steps and waits the full first delay.
  static const HeldRules rules = {{
      // control  timer from  press blocked  repeat blocked  hand over to
      {DPL,       {LSL},      NONE,          NONE,           STICK_X},
      {DPR,       {LSR},      NONE,          NONE,           STICK_X},
      {LSL,       NONE,       DPAD_X,        DPAD_X,         NONE},
      {LSR,       NONE,       DPAD_X,        DPAD_X,         NONE},
  }};
  return rules;
}

const HeldRules& Grid() {
  // Vertical d-pad directions win over horizontal ones, and the d-pad over the stick. With DPL
  // held, pressing DPD steps down and silences DPL; releasing DPD hands over to DPL, which steps
  // left and starts a fresh delay.
  static const HeldRules rules = {{
      // control  timer from       press blocked   repeat blocked  hand over to
      {DPL,       {LSU, LSL},      DPAD_Y,         DPAD_Y,         STICK},
      {DPR,       {LSR, LSD},      DPAD_Y,         DPAD_Y,         STICK},
      {DPD,       {DPR, LSR, LSD}, NONE,           NONE,           DPAD_X + STICK},
      {DPU,       {DPL, LSU, LSL}, NONE,           NONE,           DPAD_X + STICK},
      {LSL,       NONE,            DPAD + STICK_Y, DPAD + STICK_Y, NONE},
      {LSR,       NONE,            DPAD + STICK_Y, DPAD + STICK_Y, NONE},
      {LSD,       NONE,            DPAD,           DPAD,           STICK_X},
      {LSU,       {LSL},           DPAD,           DPAD,           STICK_X},
  }};
  return rules;
}
// clang-format on

const HeldRules& DpadOnly() {
  // With no lists at all, held directions repeat independently of each other, and the stick is
  // ignored because it has no rows.
  static const HeldRules rules = {{{DPL}, {DPR}, {DPD}, {DPU}}};
  return rules;
}

const HeldRules& DpadHorizontal() {
  static const HeldRules rules = {{HeldRule{DPL}, HeldRule{DPR}}};
  return rules;
}

const HeldRules& Events() {
  // If LSD is 0.1 s from its repeat and DPD blocks it for 0.35 s, its time falls to -0.25. At an
  // interval of 0.1 s, three steps then come in one update.
  static const HeldRules rules = {.controls = {{DPD}, {DPU}, {LSD, NONE, DPAD_Y, DPAD_Y}, {LSU, NONE, DPAD_Y, DPAD_Y}},
                                  .blocked_repeats_are_owed = true};
  return rules;
}

const HeldRules& Board() {
  // Nothing is handed over, so on release of the d-pad a held stick direction makes no step at
  // once but goes on with its own timer. Two directions of the same device do not block each
  // other, so diagonals step along both axes.
  static const HeldRules rules = {{
      {DPL, {LSL}},
      {DPR, {LSR}},
      {DPD, {LSD}},
      {DPU, {LSU}},
      {LSL, NONE, DPAD, DPAD},
      {LSR, NONE, DPAD, DPAD},
      {LSD, NONE, DPAD, DPAD},
      {LSU, NONE, DPAD, DPAD},
  }};
  return rules;
}

const HeldRules& SaveList() {
  static const HeldRules rules = DpadOverStickGrid();
  return rules;
}

// The very same table as SaveList, so a change there reaches both.
const HeldRules& Profiles() { return SaveList(); }

const HeldRules& Letter() {
  static const HeldRules rules = [] {
    HeldRules letter = Grid();
    // Only the press is blocked. DPU pressed while DPL is held takes no step at first, but repeats
    // on the time borrowed from DPL.
    RuleOf(letter, DPU).press_blocked_by = DPAD_X;
    RuleOf(letter, LSD).repeat_blocked_by = NONE;
    return letter;
  }();
  return rules;
}

const HeldRules& AllEndings() {
  static const HeldRules rules = [] {
    HeldRules endings = Grid();
    RuleOf(endings, DPU).press_blocked_by = DPAD_X;
    // The reverse of Grid, where LSU borrows from LSL. Now the vertical stick directions lend
    // their time and borrow none.
    RuleOf(endings, LSL).timer_from = {LSU};
    RuleOf(endings, LSR).timer_from = {LSD};
    RuleOf(endings, LSU).timer_from = NONE;
    return endings;
  }();
  return rules;
}

const HeldRules& Musics() {
  // After a long frame the remaining repeats are not lost: the time stays negative and they follow
  // one per frame.
  static const HeldRules rules = {.controls = PagedList().controls, .one_repeat_per_frame = true};
  return rules;
}

const HeldRules& Documents() {
  static const HeldRules rules = [] {
    HeldRules documents = PagedList();
    // These still wait at the press while a horizontal d-pad direction is held, but then repeat
    // regardless. LSU is not among them and keeps its repeat block.
    for (const auto control : {DPD, DPU, LSD}) RuleOf(documents, control).repeat_blocked_by = NONE;
    return documents;
  }();
  return rules;
}

}  // namespace held_rules
