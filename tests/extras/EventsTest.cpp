/*
 * Covers the events screen, whose rows replay story scenes already seen and leave the others
 * blank. Tests unlock events in Save(), open STATE_EVENTS, then move by pad or pointer and compare
 * the selection, frame and scroll position read from Events(). The two inputs differ on a locked
 * row: it stops the pad's cursor, while the pointer may rest on it without a frame and without
 * starting anything. The later tests look at held buttons and the stick, whose repeats can be
 * blocked, refused or owed.
 */
#include <gmock/gmock.h>

#include "data/DataManager.h"
#include "data/StorySource.h"
#include "dialog/DialogManager.h"
#include "driver/GameDriver.h"
#include "engine/ui/Text.h"
#include "extras/StateEvents.h"
#include "extras/events/EventsItem.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "save/records/Story.h"
#include "shell/Game.h"
#include "shell/SmallScreens.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

StateEvents& Events() { return Ui().GetState<StateEvents>(); }

// Row names carry both the index and the event's id, so index must lie within Items(), and the
// screen must have been opened before a path is built.
std::string Row(int index) {
  return "CanvasEvents/CanvasChild/EventsArea/EventsAnchor/EventsItem[" + std::to_string(index) +
         "]: " + Events().Items()[index];
}

class EventsBy : public testing::TestWithParam<Controls> {
 protected:
  EventsBy() { SmallScreen<UIManager::STATE_EXTRAS>::Add(diary); }
  void Choose(int index) {
    // The pad's cursor does not pass a locked event, so everything before index has to be
    // unlocked. Index 0 needs no step, as the selection starts there.
    if (game.UsesPad()) {
      while (Events().SelectedIndex() < index) game.Press(PadButton::DpadDown);
      game.Confirm();
    } else {
      game.MoveTo(Row(index));
      game.Click(Row(index));
    }
  }

  std::string diary;
  GameDriver game{{.controls = GetParam()}};
};
INSTANTIATE_TEST_SUITE_P(, EventsBy, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(EventsBy, AnUnseenEventIsAnEmptyRowThatDoesNotPlay) {
  game.GoTo(UIManager::STATE_EVENTS);
  ASSERT_EQ(Events().Items(), StoryData().GetEventsItems());
  EXPECT_EQ(game.Find<EventsItem>(Row(0)).IsUnlocked(), false);
  EXPECT_EQ(game.Find<Text>(Row(0) + "/ItemName").GetText(), "");
  Choose(0);
  game.Wait(0.5);
  EXPECT_EQ(Ui().CurrentState(), UIManager::STATE_EVENTS);
  if (game.UsesPad()) {
    game.Press(PadButton::DpadDown);
    EXPECT_EQ(Events().SelectedIndex(), 0) << "a locked neighbour stops the cursor";
  } else {
    EXPECT_FALSE(Events().IsFrameShown()) << "no frame on a locked row under the pointer";
  }
}

TEST_P(EventsBy, AReplayLeavesTheSaveAsItWasAndComesBack) {
  for (const std::string& event : StoryData().GetEventsItems()) Save().UnlockAlbumEvent(event);
  game.GoTo(UIManager::STATE_EVENTS);
  const int last = static_cast<int>(Events().Items().size()) - 1;
  // The unlocks above have changed the save. Marking it saved here means that a modification found
  // at the end comes from what follows, the replay.
  DataSaver::MarkGameDataSaved();
  DataSaver::MarkSystemDataSaved();
  Choose(last);
  game.WaitForState(UIManager::STATE_STORY);
  // Reaching the story state is not enough: Quit belongs to the dialog, so wait until one is
  // running.
  game.WaitUntil("the scene", [] { return Dialogs().IsInDialog(); });
  game.Click(std::string("CanvasDialog/BaseAnchor/Quit"));
  game.WaitForState(UIManager::STATE_EVENTS);
  EXPECT_EQ(Events().SelectedIndex(), last) << "the same selection after the replay";
  EXPECT_FALSE(Save().GetStoryRead(Events().Items()[last]));
  EXPECT_FALSE(DataSaver::CheckGameDataModified());
  EXPECT_FALSE(DataSaver::CheckSystemDataModified());
}

TEST_P(EventsBy, AnUnseenEventBetweenStopsThePadButNotThePointer) {
  const auto& events = StoryData().GetEventsItems();
  ASSERT_GE(events.size(), 3u);
  for (size_t i = 0; i < events.size(); ++i) {
    if (i != 1) Save().UnlockAlbumEvent(events[i]);
  }
  game.GoTo(UIManager::STATE_EVENTS);
  EXPECT_EQ(game.Find<Text>(Row(1) + "/ItemName").GetText(), "");
  EXPECT_NE(game.Find<Text>(Row(2) + "/ItemName").GetText(), "");
  if (game.UsesPad()) {
    // Two presses would reach row 2 if the locked row let the cursor by; it must stay at 0.
    game.Press(PadButton::DpadDown, 2);
    EXPECT_EQ(Events().SelectedIndex(), 0);
    EXPECT_TRUE(Events().IsFrameShown());
    return;
  }
  game.MoveTo(Row(1));
  game.Click(Row(1));
  // Pointing selects a locked row, yet it gets no frame and the click starts nothing.
  EXPECT_EQ(Events().SelectedIndex(), 1);
  EXPECT_FALSE(Events().IsFrameShown());
  game.Wait(0.5);
  EXPECT_EQ(Ui().CurrentState(), UIManager::STATE_EVENTS);
  game.MoveTo(Row(2));
  game.Click(Row(2));
  game.WaitForState(UIManager::STATE_STORY);
}

TEST(Events, AtTheEndsThePadBoopsAndDoesNotRepeat) {
  GameDriver game({.controls = Controls::Pad});
  for (const std::string& event : StoryData().GetEventsItems()) Save().UnlockAlbumEvent(event);
  game.GoTo(UIManager::STATE_EVENTS);
  game.Press(PadButton::DpadUp);
  EXPECT_EQ(Events().SelectedIndex(), 0);
  game.Hold(PadButton::DpadDown);
  game.Wait(1);
  game.Hold(PadButton::DpadDown, false);
  EXPECT_EQ(Events().SelectedIndex(), static_cast<int>(Events().Items().size()) - 1) << "held to the end";
  EXPECT_FALSE(Events().Held()->IsHeld(ConsoleInputAbstractButton::DPD));
}

TEST(Events, MoreEventsThanRowsScrollTheList) {
  GameDriver game({.controls = Controls::Pad});
  // The fixture's three events, again and again.
  const std::vector<std::string> three = StoryData().GetEventsItems();
  std::string events;
  // Builds the ids as a JSON list: the index modulo 3 cycles through them, and a comma goes before
  // every item but the first. Entry 19 is three[1].
  for (int i = 0; i < 20; ++i) events += fmt::format("{}\"{}\"", i ? "," : "", three[i % three.size()]);
  const StorySource bundles = BundleStorySource();
  // Captures copies, so the source does not depend on these locals. Other assets still come from
  // the real bundles.
  StoryData().Init([bundles, events](std::string_view bundle, std::string_view asset) -> std::optional<std::string> {
    if (asset != "ALBUM") return bundles(bundle, asset);
    return R"({"GROUPS": {}, "IMAGES": {}, "EVENTS": [)" + events + "]}";
  });
  // Three unlocks are enough for twenty rows, because the rows repeat the same ids.
  for (const std::string& event : three) Save().UnlockAlbumEvent(event);
  game.GoTo(UIManager::STATE_EVENTS);
  ASSERT_EQ(Events().Items().size(), 20u);
  game.Hold(PadButton::DpadDown);
  game.Wait(2);
  game.Hold(PadButton::DpadDown, false);
  EXPECT_EQ(Events().SelectedIndex(), 19);
  EXPECT_EQ(Events().FirstIndex(), 20 - StateEvents::EVENTS_PER_PAGE) << "the last row shows the last event";
  EXPECT_TRUE(Events().IsFrameShown());
  game.Hold(PadButton::DpadUp);
  game.Wait(2);
  game.Hold(PadButton::DpadUp, false);
  EXPECT_EQ(Events().SelectedIndex(), 0);
  EXPECT_EQ(Events().FirstIndex(), 0);
  EXPECT_TRUE(Events().IsFrameShown());
}

}  // namespace

namespace {

TEST(Events, AStickHeldBackByTheDpadMakesUpItsRepeatsWhenLetGo) {
  GameDriver game({.controls = Controls::Pad, .fixture = ""});
  const auto& events = StoryData().GetEventsItems();
  ASSERT_EQ(events.size(), 13u);
  for (size_t i = 0; i < events.size(); ++i) {
    if (i != 5) Save().UnlockAlbumEvent(events[i]);
  }
  game.GoTo(UIManager::STATE_EVENTS);
  // Set directly, because the pad could not walk here from 0 past the locked event 5.
  Events().SetSelectedItemIndex(6);
  // Up stops at the unseen event above, and holds the stick back meanwhile.
  game.Hold(PadButton::DpadUp);
  // A tilt of -1 is down. It registers as held but does not move the cursor while the D-pad's up
  // is held.
  game.Tilt(PadAxis::LeftY, -1);
  game.Wait(1);
  ASSERT_TRUE(Events().Held()->IsHeld(ConsoleInputAbstractButton::LSD));
  EXPECT_EQ(Events().SelectedIndex(), 6);
  game.Hold(PadButton::DpadUp, false);
  game.Frames();
  // From 6 to 12, the last of thirteen: the six steps that built up during the wait are taken
  // together.
  EXPECT_EQ(Events().SelectedIndex(), 12) << "every repeat owed, in the one frame";
  game.Tilt(PadAxis::LeftY, 0);
}

TEST(Events, AtTheEndTheStickIsRefusedAtOnceThoughTheDpadIsHeld) {
  GameDriver game({.controls = Controls::Pad, .fixture = ""});
  const auto& events = StoryData().GetEventsItems();
  const int last = static_cast<int>(events.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    // With thirteen events, 11 stays locked, so up from 12 has nowhere to go.
    if (i != last - 1) Save().UnlockAlbumEvent(events[i]);
  }
  game.GoTo(UIManager::STATE_EVENTS);
  Events().SetSelectedItemIndex(last);
  // Up stays held against the unseen event above; down has nowhere to go and is not held at all.
  game.Hold(PadButton::DpadUp);
  game.Tilt(PadAxis::LeftY, -1);
  game.Frames();
  EXPECT_TRUE(Events().Held()->IsHeld(ConsoleInputAbstractButton::DPU));
  // Refused rather than held, so no repeats build up, and letting go of up leaves the selection
  // where it is.
  EXPECT_FALSE(Events().Held()->IsHeld(ConsoleInputAbstractButton::LSD));
  game.Hold(PadButton::DpadUp, false);
  game.Wait(0.5);
  EXPECT_EQ(Events().SelectedIndex(), last);
  game.Tilt(PadAxis::LeftY, 0);
}

}  // namespace
