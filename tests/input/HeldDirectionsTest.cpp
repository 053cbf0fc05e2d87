/*
 * Feeds presses, releases and elapsed time to HeldDirections and checks the steps it gives back
 * under different screens' rules. Walker turns each step into a letter and hands back those caused
 * by the latest call, so one string shows both which direction moved and whether it was a press or
 * a repeat. Time passes only through Update, so the tests set it exactly.
 */
#include "input/HeldDirections.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using enum ConsoleInputAbstractButton;

// Writes each step as a letter: capitals for presses, small letters for repeats.
struct Walker {
  // The direction's value indexes the string, so the letters must stay in the enum's order.
  explicit Walker(const HeldRules& rules)
      : held(
            rules,
            [this](HeldStep step) { steps += (step.is_repeat ? "lrdu" : "LRDU")[static_cast<int>(step.direction)]; },
            [this](PadDirection) { return fading; }) {}

  std::string Press(ConsoleInputAbstractButton control) {
    held.Press(control);
    return std::exchange(steps, {});
  }
  std::string Release(ConsoleInputAbstractButton control) {
    held.Release(control);
    return std::exchange(steps, {});
  }
  std::string Wait(float seconds) {
    held.Update(seconds);
    return std::exchange(steps, {});
  }

  std::string steps;
  bool fading = false;
  HeldDirections held;
};

TEST(HeldDirections, StepAtOnceThenAfterTheDelayThenSteadily) {
  Walker pad(held_rules::Grid());
  EXPECT_EQ(pad.Press(DPD), "D");
  EXPECT_EQ(pad.Wait(0.24f), "");
  EXPECT_EQ(pad.Wait(0.02f), "d");
  // These waits fit a first repeat at 0.25 s and one every 0.0625 s after: by 0.46 s those at
  // 0.3125, 0.375 and 0.4375 have come.
  EXPECT_EQ(pad.Wait(0.2f), "ddd");
  EXPECT_EQ(pad.Release(DPD), "");
  EXPECT_EQ(pad.Wait(1), "");
}

TEST(HeldDirections, TheMusicListNeverCatchesUpInOneFrame) {
  Walker pad(held_rules::Musics());
  pad.Press(DPD);
  EXPECT_EQ(pad.Wait(1), "d");
}

TEST(HeldDirections, TheEventsStickMakesUpWhatTheDpadHeldBackAtOnce) {
  Walker pad(held_rules::Events());
  pad.Press(DPU);
  EXPECT_EQ(pad.Press(LSD), "") << "held back";
  EXPECT_EQ(pad.Wait(0.25f + 0.0625f * 3.5f), "uuuu");
  EXPECT_EQ(pad.Release(DPU), "");
  // The stick's clock ran from its press although the D-pad ruled: at about 0.479 s it owes the
  // repeats of 0.25, 0.3125, 0.375 and 0.4375, and the one at 0.5 comes with the next wait.
  EXPECT_EQ(pad.Wait(0.01f), "dddd") << "every repeat it owes, in one frame";
  EXPECT_EQ(pad.Wait(0.04f), "d") << "then its rhythm again";
}

TEST(HeldDirections, TheSameWayKeepsItsRhythmAcrossAHandOver) {
  Walker pad(held_rules::Grid());
  pad.Press(LSL);
  pad.Wait(0.1f);
  EXPECT_EQ(pad.Press(DPL), "L");
  EXPECT_EQ(pad.Wait(0.1f), "");
  EXPECT_EQ(pad.Release(DPL), "L");
  // Counted from the first press this is 0.1 + 0.1 + 0.06 = 0.26 s, just past the delay, so
  // neither hand-over restarted it.
  EXPECT_EQ(pad.Wait(0.06f), "l");
}

TEST(HeldDirections, TheOtherWayStartsItsDelayAfresh) {
  Walker pad(held_rules::Vertical());
  pad.Press(DPD);
  EXPECT_EQ(pad.Press(LSU), "");
  EXPECT_EQ(pad.Wait(0.26f), "d");
  EXPECT_EQ(pad.Release(DPD), "U");
  EXPECT_EQ(pad.Wait(0.24f), "");
  EXPECT_EQ(pad.Wait(0.02f), "u");
}

TEST(HeldDirections, EachScreenSettlesTwoDirectionsItsOwnWay) {
  // In the first case down steps at once and alone repeats, and letting it go steps left again,
  // since left is still held.
  const struct {
    const HeldRules& rules;
    ConsoleInputAbstractButton first, second;
    std::string second_press, repeats, second_release;
  } CASES[] = {
      {held_rules::Grid(), DPL, DPD, "D", "d", "L"},       {held_rules::Grid(), DPD, DPL, "", "d", ""},
      {held_rules::Letter(), DPL, DPU, "", "u", "L"},      {held_rules::Letter(), LSL, LSU, "U", "u", "L"},
      {held_rules::AllEndings(), LSU, LSL, "", "u", ""},   {held_rules::Musics(), DPL, DPD, "", "l", ""},
      {held_rules::Documents(), DPL, DPD, "", "ld", ""},   {held_rules::SaveList(), DPD, DPL, "L", "ld", ""},
      {held_rules::Board(), LSD, DPD, "D", "d", ""},       {held_rules::DpadOnly(), DPL, LSD, "", "l", ""},
      {held_rules::Horizontal(), LSR, DPL, "L", "l", "R"}, {held_rules::Events(), DPU, LSD, "", "u", ""},
      {held_rules::Vertical(), LSD, DPD, "D", "d", "D"},
  };
  for (const auto& expected : CASES) {
    SCOPED_TRACE(&expected - CASES);
    Walker pad(expected.rules);
    pad.Press(expected.first);
    EXPECT_EQ(pad.Press(expected.second), expected.second_press);
    EXPECT_EQ(pad.Wait(0.26f), expected.repeats);
    EXPECT_EQ(pad.Release(expected.second), expected.second_release);
  }
}

TEST(HeldDirections, AFadeIgnoresPressesAndLetsGoOfRepeats) {
  Walker pad(held_rules::Board());
  pad.Press(DPD);
  pad.fading = true;
  EXPECT_EQ(pad.Press(DPL) + pad.Wait(0.3f), "");
  pad.fading = false;
  EXPECT_EQ(pad.Wait(1), "");
}

TEST(HeldDirections, AStepMayLetGoOfItsControl) {
  int steps = 0;
  HeldDirections held(held_rules::Events(), [&](HeldStep step) {
    // The five seconds owe far more than three steps, so the drop must count within the Update
    // that is still running.
    if (++steps == 3) held.Drop(step.control);
  });
  held.Press(DPD);
  held.Update(5);
  EXPECT_EQ(steps, 3);
}

}  // namespace
