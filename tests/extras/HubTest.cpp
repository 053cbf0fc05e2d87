/*
 * Drives the extras hub, whose four entries lead to the music, album, documents and achievements
 * screens, with a GameDriver that acts through mouse, touch or pad. A test first prepares the
 * shared state behind Save() and Hub(), such as unlocked items, the preselected entry or the state
 * to return to. It then enters the hub and compares the selection and the current UI state with
 * what the input should have caused. The setup has to come before the entry, because the hub takes
 * up a preselection as it opens.
 */
#include <gmock/gmock.h>

#include "dialog/MessageManager.h"
#include "dialog/SideMenuManager.h"
#include "driver/GameDriver.h"
#include "driver/Tutorials.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "extras/StateExtras.h"
#include "save/SaveData.h"
#include "shell/SmallScreens.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

// These follow the left-to-right order of the entries. The pad walk counts on it, and so does the
// loop that passes its own counter to Choose as the index.
constexpr int MUSICS = 0;
constexpr int ALBUM = 1;
constexpr int DOCUMENTS = 2;
constexpr int ACHIEVEMENTS = 3;

std::string Entry(const char* name) { return std::string("CanvasExtras/CanvasChild/ButtonsArea/") + name; }

StateExtras& Hub() { return Ui().GetState<StateExtras>(); }

// Members are built in the order they are declared, diary and then game, so the constructor body
// already has a running game. Documents is not among the small screens added here, though one test
// does open it.
class HubBy : public testing::TestWithParam<Controls> {
 protected:
  HubBy() {
    ReadTheMapsTutorials();
    SmallScreen<UIManager::STATE_MUSICS>::Add(diary);
    SmallScreen<UIManager::STATE_ALBUM>::Add(diary);
    SmallScreen<UIManager::STATE_ACHIEVEMENTS>::Add(diary);
  }
  // The origin is set by hand, since GoTo does not pass through the side menu. It has to outlast
  // visits to the collections: one test comes back to the hub twice without setting it again and
  // still expects Back to lead to the level menu.
  void Open(int came_from = UIManager::STATE_MENULEVEL) {
    Hub().CameFromState = came_from;
    game.GoTo(UIManager::STATE_EXTRAS);
  }
  // With the pad, walks there from wherever the selection is.
  void Choose(int index, const char* name) {
    if (!game.UsesPad()) return game.Pick(Entry(name));
    // Four presses are one full turn of the hub, so the walk ends even if the entry can never be
    // selected. From MUSICS with all entries open, ACHIEVEMENTS takes three presses; with the
    // middle two greyed it takes one.
    for (int i = 0; i < 4 && Hub().SelectedIndex() != index; ++i) game.Press(PadButton::DpadRight);
    // A failed ASSERT leaves Choose but not the test that called it, so the lines after the call
    // still run.
    ASSERT_EQ(Hub().SelectedIndex(), index);
    game.Confirm();
  }
  void Back() {
    if (game.UsesPad()) {
      game.Cancel();
    } else {
      game.Click("CanvasExtras/General/Back");
    }
  }

  std::string diary;
  GameDriver game{{.controls = GetParam()}};
};
INSTANTIATE_TEST_SUITE_P(, HubBy, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(HubBy, WithNothingUnlockedOnlyTheAchievementsOpen) {
  Open();
  // Touch has no resting selection, while mouse and pad start on the first entry even though it is
  // greyed.
  EXPECT_EQ(Hub().SelectedIndex(), game.GetControls() == Controls::Touch ? StateExtras::NONE : MUSICS);
  // An alpha of 0.25 marks a greyed label; the test with something in each collection expects 1
  // for the same node.
  EXPECT_FLOAT_EQ(game.Find<Text>(Entry("Musics") + "/Text").GetColor().a, 0.25f);
  if (game.UsesPad()) {
    game.Confirm();
  } else {
    game.Pick(Entry("Musics"));
  }
  // Half a second gives a wrongly accepted choice time to change the state before the check.
  game.Wait(0.5);
  EXPECT_EQ(Ui().CurrentState(), UIManager::STATE_EXTRAS) << "a greyed entry refuses";
  if (game.UsesPad()) {
    game.Press(PadButton::DpadRight);
    EXPECT_EQ(Hub().SelectedIndex(), ACHIEVEMENTS) << "the greyed ones are passed over";
    // From 3 the next step right would be 0, then 1 and 2, all greyed, so the selection comes
    // round to 3 again.
    game.Press(PadButton::DpadRight);
    EXPECT_EQ(Hub().SelectedIndex(), ACHIEVEMENTS) << "and it wraps back";
  }
  Choose(ACHIEVEMENTS, "Achievements");
  game.WaitForState(UIManager::STATE_ACHIEVEMENTS);
}

TEST_P(HubBy, AnOpenedCollectionIsSelectedOnReturnAndBackLeadsWhereTheHubCameFrom) {
  Save().UnlockMusicsItem("new_life");
  Save().UnlockAlbumImage("ev_office");
  Open();
  Choose(ALBUM, "Album");
  game.WaitForState(UIManager::STATE_ALBUM);
  game.GoTo(UIManager::STATE_EXTRAS);
  // Touch is left out because it need not keep a selection on the way back.
  if (game.GetControls() != Controls::Touch) {
    EXPECT_EQ(Hub().SelectedIndex(), ALBUM);
  }
  if (game.UsesPad()) {
    // Left from 1 gives 0, and left from 0 wraps to 3. Choose then presses right once, from 3
    // round to 0.
    game.Press(PadButton::DpadLeft);
    EXPECT_EQ(Hub().SelectedIndex(), MUSICS);
    game.Press(PadButton::DpadLeft);
    EXPECT_EQ(Hub().SelectedIndex(), ACHIEVEMENTS) << "documents are still greyed";
  }
  Choose(MUSICS, "Musics");
  game.WaitForState(UIManager::STATE_MUSICS);
  game.GoTo(UIManager::STATE_EXTRAS);
  Back();
  game.WaitForState(UIManager::STATE_MENULEVEL);
}

TEST_P(HubBy, WithSomethingInEachCollectionEveryEntryOpensItsScreen) {
  Save().UnlockMusicsItem("new_life");
  Save().UnlockAlbumImage("ev_office");
  Save().UnlockDocumentsItem("CAUSEWAY");
  const std::pair<const char*, int> entries[] = {{"Musics", UIManager::STATE_MUSICS},
                                                 {"Album", UIManager::STATE_ALBUM},
                                                 {"Documents", UIManager::STATE_DOCUMENTS},
                                                 {"Achievements", UIManager::STATE_ACHIEVEMENTS}};
  for (int index = 0; index < 4; ++index) {
    // Each round enters the hub again from the collection opened in the round before. As that
    // entry is selected on return, the pad has one step right to go.
    Open();
    EXPECT_EQ(game.Find<Text>(Entry(entries[index].first) + "/Text").GetColor().a, 1) << entries[index].first;
    Choose(index, entries[index].first);
    game.WaitForState(entries[index].second);
  }
}

TEST(Hub, OneClickOpensTheEntryThePointerRestsOnEvenWhenAnotherIsSelected) {
  GameDriver game;
  std::string diary;
  SmallScreen<UIManager::STATE_ALBUM>::Add(diary);
  Save().UnlockMusicsItem("new_life");
  Save().UnlockAlbumImage("ev_office");
  game.GoTo(UIManager::STATE_EXTRAS);
  game.GlideTo(Entry("Album"));
  EXPECT_EQ(Hub().SelectedIndex(), ALBUM) << "hovering selects";
  game.Wait(0.5);
  game.Click(Entry("Album"));
  game.WaitForState(UIManager::STATE_ALBUM);

  // Back in the hub the pointer still rests on the album, unmoved, while the music is selected.
  Hub().PreSelectedIndex = MUSICS;
  // The preselection has to be stored before this entry. It overrides the rule that the collection
  // just left is selected, which puts selection and pointer on different entries.
  game.GoTo(UIManager::STATE_EXTRAS);
  ASSERT_EQ(Hub().SelectedIndex(), MUSICS);
  // Press and release are sent apart so that the selection can be read in between, before the
  // release opens the album.
  game.Down(Entry("Album"));
  EXPECT_EQ(Hub().SelectedIndex(), ALBUM) << "the press selects what is under it";
  game.Up();
  game.WaitForState(UIManager::STATE_ALBUM);
}

TEST(Hub, ThePointerDoesNothingUnderPadControlsOrUnderAMessage) {
  GameDriver game({.controls = Controls::Pad});
  std::string diary;
  SmallScreen<UIManager::STATE_MUSICS>::Add(diary);
  Save().UnlockMusicsItem("new_life");
  game.GoTo(UIManager::STATE_EXTRAS);
  // Achievements makes a strict target: it opens with nothing unlocked, so a pointer that was
  // heeded would move the selection or change the state.
  game.MoveTo(Entry("Achievements"));
  game.Click(Entry("Achievements"));
  game.Wait(0.5);
  EXPECT_EQ(Hub().SelectedIndex(), MUSICS);
  EXPECT_EQ(Ui().CurrentState(), UIManager::STATE_EXTRAS);
}

TEST(Hub, AMessageKeepsThePointerAway) {
  GameDriver game;
  game.GoTo(UIManager::STATE_EXTRAS);
  Messages().AddMessage(MessageType::Normal, "A notice");
  game.WaitForMessage();
  game.MoveTo(Entry("Achievements"));
  // Hovering would select Achievements if it got through. MUSICS is the default selection,
  // although nothing is unlocked here.
  EXPECT_EQ(Hub().SelectedIndex(), MUSICS);
  game.DismissMessage();
}

TEST(Hub, APreselectedEntryIsTakenOnce) {
  GameDriver game;
  Save().UnlockAlbumImage("ev_office");
  Hub().PreSelectedIndex = ALBUM;
  game.GoTo(UIManager::STATE_EXTRAS);
  EXPECT_EQ(Hub().SelectedIndex(), ALBUM);
  // Back at NONE, the value cannot decide a later entry as well.
  EXPECT_EQ(Hub().PreSelectedIndex, StateExtras::NONE);
}

TEST(Hub, TheSideMenuOpensItAndItReturnsThere) {
  GameDriver game;
  ReadTheMapsTutorials();
  Save().UnlockMusicsItem("new_life");
  game.GoTo(UIManager::STATE_MENULEVEL);
  SideMenu().OpenSideMenu();
  // The menu takes time to appear, and its entry is picked once it reports itself shown.
  game.WaitUntil("the menu", [] { return SideMenu().IsShown(); });
  game.Pick("CanvasSideMenu/BaseAnchor/MenuBackground/ItemsAnchor/Extras");
  game.WaitForState(UIManager::STATE_EXTRAS);
  // Nothing in the test writes CameFromState, so the value comes from the way through the side
  // menu.
  EXPECT_EQ(Hub().CameFromState, UIManager::STATE_MENULEVEL);
  game.Click("CanvasExtras/General/Back");
  game.WaitForState(UIManager::STATE_MENULEVEL);
}

TEST(Hub, TheFourEntriesFitOnNarrowAndWideScreens) {
  // The shapes are 4:3, 16:9 and 21:9, each with a driver of its own. Just the left and right
  // edges are compared.
  for (const Resolution size : {Resolution{1440, 1080}, {1920, 1080}, {2520, 1080}}) {
    GameDriver game{{.size = size}};
    game.GoTo(UIManager::STATE_EXTRAS);
    const Rect screen = game.Find("CanvasExtras").WorldRect();
    for (const char* name : {"Musics", "Album", "Documents", "Achievements"}) {
      const Rect entry = game.Find(Entry(name)).WorldRect();
      EXPECT_GE(entry.min.x, screen.min.x) << size.width << " " << name;
      EXPECT_LE(entry.max.x, screen.max.x) << size.width << " " << name;
    }
  }
}

// Under the pad each collection's bar shows the hints of its own actions, and only the first goes without the
// separator that keeps it from the next.
TEST(ExtrasHints, EachBarShowsItsOwnHintsAndOnlyTheFirstLacksItsSeparator) {
  GameDriver game({.controls = Controls::Pad, .fixture = ""});
  ReadTheMapsTutorials();
  const struct {
    int screen;
    const char* canvas;
    std::vector<std::string> tips;
  } BARS[] = {
      {UIManager::STATE_EXTRAS, "CanvasExtras", {"Confirm", "Back"}},
      {UIManager::STATE_MUSICS, "CanvasMusics", {"Repeat"}},
      {UIManager::STATE_ALBUM, "CanvasAlbum", {"ToEvents"}},
      {UIManager::STATE_EVENTS, "CanvasEvents", {"ToPhotos"}},
  };
  for (const auto& [screen, canvas, tips] : BARS) {
    SCOPED_TRACE(canvas);
    game.GoTo(screen);
    const Node& bar = game.Find(std::string(canvas) + "/Console");
    std::vector<std::string> shown;
    for (const auto& child : bar.Children()) {
      // Children without an Image or switched off are left out. Comparing whole lists then catches
      // an extra hint or a wrong order as well as an absent one.
      if (child->Get<Image>() && child->IsActive()) shown.push_back(child->Name());
    }
    EXPECT_EQ(shown, tips);
    for (size_t i = 0; i < tips.size(); ++i) {
      // For the hub's bar this wants ConfirmSeparator off and BackSeparator on. A bar with a
      // single hint has just its one separator checked, which must be off.
      EXPECT_EQ(bar.Require(tips[i] + "Separator").IsActive(), i != 0) << tips[i];
    }
  }
}

}  // namespace
