/*
 * Drives PointerMenu with made-up pointer readings over three entries and records what it does
 * through the callbacks: armed holds the entry now armed, or NONE, and answers collects a digit
 * for each confirm and a dash for each miss. Open starts the pointer at x = 50, inside entry 0, so
 * the tests about moving begin there.
 */
#include "input/PointerMenu.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/GameConfig.h"

namespace {

// Three entries side by side, each 100 wide.
class PointerMenuTest : public testing::Test {
 protected:
  PointerMenuTest() { GameConfig::Instance() = {}; }
  ~PointerMenuTest() override { GameConfig::Unload(); }

  void Open(PointerMenu::Style style = {}) {
    // The entry is x / 100 in whole numbers: 150 falls in entry 1, and 900 in none, which makes it
    // a miss.
    menu.emplace(PointerMenu::Entries{
                     .count = [] { return 3; },
                     .contains = [](int index, engine::Vec2 point) { return static_cast<int>(point.x) / 100 == index; },
                     .armed = [this] { return armed; },
                     .arm = [this](int index, PointerMenu::ArmedBy) { armed = index; },
                     .disarm = [this](int) { armed = PointerMenu::NONE; },
                     .confirm = [this](int index) { answers += std::to_string(index); },
                     .miss = [this] { answers += "-"; },
                 },
                 style);
    menu->Open({.position = {50, 0}});
  }
  void Move(float x) { menu->Update({.position = {x, 0}}); }
  void Drag(float x) { menu->Update({.position = {x, 0}, .held = true}); }
  void Release(float x) { menu->Update({.position = {x, 0}, .released = true}); }

  std::optional<PointerMenu> menu;
  int armed = PointerMenu::NONE;
  std::string answers;
};

TEST_F(PointerMenuTest, AMouseThatHasNotMovedAnswersNothing) {
  Open();
  // Armed by hand, so that the release is over an armed entry and only the lack of movement holds
  // the answer back.
  armed = 0;
  Release(50);
  EXPECT_EQ(answers, "");
  Move(51);
  Release(51);
  EXPECT_EQ(answers, "0");
}

TEST_F(PointerMenuTest, AnEntryReachedWithTheButtonDownIsOnlyArmed) {
  Open();
  Move(60);
  Drag(150);
  Drag(160);
  EXPECT_EQ(armed, PointerMenu::NONE);
  Release(160);
  EXPECT_EQ(armed, 1);
  EXPECT_EQ(answers, "");
  Move(900);
  Release(900);
  EXPECT_EQ(answers, "-");
}

TEST_F(PointerMenuTest, AJumpBetweenEntriesCanRearmAtOnce) {
  Open({.rearm_at_once = true});
  Move(60);
  Move(250);
  EXPECT_EQ(armed, 2);
}

TEST_F(PointerMenuTest, AFingerArmsFirstAndConfirmsSecond) {
  GameConfig::Instance().PLATFORM = PlatformProfile::MOBILE;
  Open();
  // Here 50 arms entry 0, 150 arms entry 1, 160 confirms it and 900 misses, which gives 1 and then
  // a dash.
  for (const float x : {50, 150, 160, 900}) Release(x);
  EXPECT_EQ(answers, "1-");
  Open({.touch_confirms_at_once = true});
  Release(250);
  EXPECT_EQ(answers, "1-2");
}

TEST_F(PointerMenuTest, AHomeConsoleHasNoPointer) {
  GameConfig::Instance().CONSOLE_INPUT_TEST = true;
  Open();
  Move(150);
  EXPECT_EQ(armed, PointerMenu::NONE);
}

}  // namespace
