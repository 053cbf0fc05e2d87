/*
 * Drives the side menu over the map with mouse, touch and pad, then turns the help pages that its
 * Help entry leads to. Each test runs in a game of its own, and the tutorials are dealt with
 * before the map is entered. The menu tests wait for IsShown before they give any input. What is
 * armed is read back as an index, while mouse and touch reach an entry by its node path. IsOpen
 * outlasts a confirmed choice by about a second, so checks that the menu has gone follow a wait.
 */
#include <gmock/gmock.h>

#include "data/StoryIds.h"
#include "dialog/SaveLoadListManager.h"
#include "dialog/SideMenuManager.h"
#include "dialog/SideMenuView.h"
#include "dialog/StateHelp.h"
#include "driver/GameDriver.h"
#include "driver/Tutorials.h"
#include "engine/ui/Button.h"
#include "save/SaveData.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

class SideMenuBy : public testing::TestWithParam<Controls> {
 protected:
  // The member game is constructed before this body runs, so the tutorials are dealt with in a
  // started game.
  SideMenuBy() {
    ReadTheMapsTutorials();
    game.GoTo(UIManager::STATE_MENULEVEL);
  }
  void Open() {
    SideMenu().OpenSideMenu();
    game.WaitUntil("the menu", [] { return SideMenu().IsShown(); });
  }
  static std::string Entry(const char* name) {
    return std::string("CanvasSideMenu/BaseAnchor/MenuBackground/ItemsAnchor/") + name;
  }

  GameDriver game{{.controls = GetParam()}};
};
INSTANTIATE_TEST_SUITE_P(, SideMenuBy, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(SideMenuBy, HelpIsChosenAndReturnsToTheMap) {
  Open();
  // Mouse and pad begin with the first entry armed; a touch screen begins with none.
  EXPECT_EQ(SideMenu().Armed(), game.GetControls() == Controls::Touch ? SideMenuManager::NONE : 0);
  if (game.UsesPad()) {
    // Four steps from entry 0 arm entry 4, which is Help.
    game.Press(PadButton::DpadDown, 4);
    EXPECT_EQ(SideMenu().Armed(), 4);
    game.Confirm();
  } else {
    game.Pick(Entry("Help"));
  }
  game.WaitForState(UIManager::STATE_HELP);
  EXPECT_FALSE(SideMenu().IsOpen());
  if (game.UsesPad()) {
    game.Cancel();
  } else {
    game.Click("CanvasHelp/BG");
  }
  game.WaitForState(UIManager::STATE_MENULEVEL);
}

// A refusal leaves the menu open with the entry still armed; a click beside the entries, or the
// pad's cancel, closes it without leaving the map.
TEST_P(SideMenuBy, AGreyedEntryRefusesAndAMissCloses) {
  Open();
  if (game.UsesPad()) {
    game.Press(PadButton::DpadDown);
    game.Confirm();  // Load, with no game saved
    // Longer than the second that an accepted choice takes to close the menu, so a wrongly
    // accepted one would show.
    game.Wait(1.5);
    EXPECT_EQ(SideMenu().Armed(), 1);
    // Going up wraps round: from 1 to 0, then to 6, then to 5. An eighth entry would make it end
    // on 6.
    game.Press(PadButton::DpadUp, 3);
    EXPECT_EQ(SideMenu().Armed(), 5) << "seven entries, without Back";
    game.Cancel();
  } else {
    game.Pick(Entry("Load"));
    game.Wait(1.5);
    EXPECT_TRUE(SideMenu().IsShown());
    EXPECT_EQ(SideMenu().Armed(), 1);
    // The mouse leaves the entry before it clicks; a touch has no pointer to move away.
    if (game.GetControls() == Controls::Mouse) game.MoveTo(Vec2{100, 100});
    game.Click(Vec2{100, 100});
  }
  game.Wait(0.6);
  EXPECT_FALSE(SideMenu().IsOpen());
  EXPECT_EQ(Ui().CurrentState(), UIManager::STATE_MENULEVEL);
}

TEST(SideMenu, TheDpadHoldsTheStickBackAndHandsOverWhenReleased) {
  GameDriver game({.controls = Controls::Pad});
  ReadTheMapsTutorials();
  game.GoTo(UIManager::STATE_MENULEVEL);
  SideMenu().OpenSideMenu();
  game.WaitUntil("the menu", [] { return SideMenu().IsShown(); });
  game.Hold(PadButton::DpadDown);
  game.Frames();
  EXPECT_EQ(SideMenu().Armed(), 1);
  // The stick is pushed down while the d-pad is still held, and must not move the choice on from
  // 1.
  game.Tilt(PadAxis::LeftY, -1);
  game.Frames();
  EXPECT_EQ(SideMenu().Armed(), 1) << "the d-pad holds the say";
  // The stick is still tilted, so letting go of the d-pad is enough to step from 1 to 2, with no
  // new tilt.
  game.Hold(PadButton::DpadDown, false);
  game.Frames();
  EXPECT_EQ(SideMenu().Armed(), 2) << "the stick takes over at once";
  // The stick is centred first, so that only Start acts on the menu, which it closes.
  game.Tilt(PadAxis::LeftY, 0);
  game.Press(PadButton::Start);
  game.Wait(0.6);
  EXPECT_FALSE(SideMenu().IsOpen());
}

TEST(SideMenu, SaveOpensTheSaveListOnceTheMenuHasGone) {
  GameDriver game;
  ReadTheMapsTutorials();
  game.GoTo(UIManager::STATE_MENULEVEL);
  SideMenu().OpenSideMenu();
  game.WaitUntil("the menu", [] { return SideMenu().IsShown(); });
  game.Pick("CanvasSideMenu/BaseAnchor/MenuBackground/ItemsAnchor/Save");
  // A second after the confirm, to the frame.
  game.Wait(1 - GameDriver::FRAME);
  EXPECT_TRUE(SideMenu().IsOpen());
  // Two frames carry the time from one frame short of the second to one frame past it.
  game.Frames(2);
  EXPECT_FALSE(SideMenu().IsOpen());
  game.WaitUntil("the save list", [] { return SaveLoadList().IsOpened(); });
}

// The entries keep clear of the top and bottom edges; on a very wide screen they are lower and close up.
TEST(SideMenu, TheEntriesFitTheScreensShape) {
  // The height of an entry and the space between two, as expected at one screen size.
  struct Case {
    engine::Resolution size;
    float cell_height;
    float gap;
  };
  for (const Case& shape : {Case{{1920, 1080}, 128, 2}, Case{{2520, 1080}, 110, 0}, Case{{1440, 1080}, 128, 2}}) {
    SCOPED_TRACE(shape.size.width);
    GameDriver game({.size = shape.size});
    ReadTheMapsTutorials();
    game.GoTo(UIManager::STATE_MENULEVEL);
    SideMenu().OpenSideMenu();
    game.WaitUntil("the menu", [] { return SideMenu().IsShown(); });
    game.Wait(0.5);
    const Node& save = game.Find("CanvasSideMenu/BaseAnchor/MenuBackground/ItemsAnchor/Save");
    const Node& load = game.Find("CanvasSideMenu/BaseAnchor/MenuBackground/ItemsAnchor/Load");
    EXPECT_FLOAT_EQ(save.Size().y, shape.cell_height);
    // Save stands above Load and y grows upwards, so the difference is positive: 128 + 2 = 130 at
    // 1920 by 1080, and 110 + 0 = 110 at 2520 by 1080.
    EXPECT_FLOAT_EQ(save.AnchoredPosition().y - load.AnchoredPosition().y, shape.cell_height + shape.gap);
    const Rect screen = game.Find("CanvasSideMenu").WorldRect();
    for (const char* entry : SideMenuView::ENTRIES) {
      const Node& node = game.Find(std::string("CanvasSideMenu/BaseAnchor/MenuBackground/ItemsAnchor/") + entry);
      // ENTRIES also names entries that may be switched off here; those take no part in the check.
      if (!node.IsActive()) continue;
      EXPECT_GE(node.WorldRect().min.y, screen.min.y) << entry;
      EXPECT_LE(node.WorldRect().max.y, screen.max.y) << entry;
    }
    EXPECT_FLOAT_EQ(game.Find("CanvasSideMenu/BaseAnchor/MenuBackground/ItemsAnchor/SelectedFrame").Size().y,
                    shape.cell_height);
  }
}

class HelpPages : public testing::TestWithParam<Controls> {
 protected:
  HelpPages() {
    // The map's welcome, the one tutorial that it starts in a new game: the pages' own stay unread.
    Save().SetTutorialRead(tutorial::T00);
    game.GoTo(UIManager::STATE_MENULEVEL);
  }
  void Right() {
    if (game.UsesPad()) {
      game.Press(PadButton::RightShoulder);
    } else {
      game.Click("CanvasHelp/GeneralPlatformControls/Right");
    }
  }
  GameDriver game{{.controls = GetParam()}};
};
INSTANTIATE_TEST_SUITE_P(, HelpPages, testing::Values(Controls::Mouse, Controls::Pad),
                         testing::PrintToStringParamName());

// The pages open by what has been read: TUTORIAL21 opens page 2 and TUTORIAL09 page 1. The record
// changes only while the map is up, so each new visit meets it complete.
TEST_P(HelpPages, OnlyPagesWhoseTutorialsWereSeenOpen) {
  game.GoTo(UIManager::STATE_HELP);
  const StateHelp& help = Ui().GetState<StateHelp>();
  Right();
  EXPECT_EQ(help.CurrentPage(), 0);
  game.GoTo(UIManager::STATE_MENULEVEL);

  Save().SetTutorialRead("TUTORIAL21");
  game.GoTo(UIManager::STATE_HELP);
  // With page 1 still locked, the pad's shoulder button jumps from 0 to 2, but the arrow on the
  // screen is disabled.
  if (game.UsesPad()) {
    game.Press(PadButton::RightShoulder);
    EXPECT_EQ(help.CurrentPage(), 2) << "the locked page is skipped";
  } else {
    EXPECT_FALSE(game.Find<Button>("CanvasHelp/GeneralPlatformControls/Right").IsInteractable());
  }
  game.GoTo(UIManager::STATE_MENULEVEL);

  Save().SetTutorialRead("TUTORIAL09");
  game.GoTo(UIManager::STATE_HELP);
  EXPECT_EQ(help.CurrentPage(), 0) << "each visit starts on the first page";
  // With both tutorials read no page is skipped: 0, 1, 2.
  Right();
  Right();
  EXPECT_EQ(help.CurrentPage(), 2);
  EXPECT_FALSE(game.IsShown("CanvasHelp/GeneralPlatformControls/Right"));
}

}  // namespace
