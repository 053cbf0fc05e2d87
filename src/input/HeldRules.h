// How the d-pad and the left stick get along when several directions are held at once. Screens differ in the
// details, so each kind of screen has its table here and HeldDirections does the work for all of them.
#pragma once

#include <vector>

#include "input/ConsoleInput.h"

struct HeldRule {
  using Controls = std::vector<ConsoleInputAbstractButton>;

  ConsoleInputAbstractButton control;
  // A press carries on the rhythm of the first of these that is held, instead of waiting the first delay.
  Controls timer_from = {};
  // While any of these is held, a press takes no step...
  Controls press_blocked_by = {};
  // ...and likewise a repeat.
  Controls repeat_blocked_by = {};
  // On release the first of these that is held is pressed again. Left and up share a rhythm, as do right and down;
  // across the two groups the delay starts afresh.
  Controls hand_over_to = {};
};

struct HeldRules {
  // The controls that the screen uses, in the order in which they repeat.
  std::vector<HeldRule> controls;
  // Otherwise a long frame makes up for all the repeats that fell due in it.
  bool one_repeat_per_frame = false;
  // Otherwise a repeat that falls due while its control is blocked is skipped. With this, the repeats owed are all made
  // at once when the control no longer is.
  bool blocked_repeats_are_owed = false;
};

namespace held_rules {

const HeldRules& Vertical();        // side menu, title
const HeldRules& Horizontal();      // help, achievements; profile contents, which never calls Update
const HeldRules& DpadOnly();        // map
const HeldRules& DpadHorizontal();  // screen adjustment
const HeldRules& Events();
const HeldRules& Board();
const HeldRules& Grid();  // options, album
const HeldRules& SaveList();
const HeldRules& Letter();
const HeldRules& AllEndings();
const HeldRules& Musics();
const HeldRules& Documents();
const HeldRules& Profiles();

}  // namespace held_rules
