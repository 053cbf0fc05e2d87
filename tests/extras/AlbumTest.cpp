/*
 * Exercises the album screen: a paged grid of entries, a viewer that steps through an entry's
 * unlocked pictures, and entries that play a film instead. Tests unlock pictures in Save() before
 * opening the screen, then act through the GameDriver and read selection, page and viewer state
 * back from Album(). The pad has a selected cell from the start, while the pointer begins with
 * StateAlbum::NONE, and several expectations split on that. The viewer fades as it opens, so the
 * tests wait 0.6 seconds before they go on.
 */
#include <gmock/gmock.h>

#include <map>

#include "data/DataManager.h"
#include "data/StorySource.h"
#include "dialog/MessageManager.h"
#include "driver/GameDriver.h"
#include "driver/Tutorials.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "extras/StateAlbum.h"
#include "extras/album/AlbumItem.h"
#include "save/SaveData.h"
#include "save/records/Story.h"
#include "services/CursorManager.h"
#include "services/SoundManager.h"
#include "shell/Game.h"
#include "shell/SmallScreens.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

StateAlbum& Album() { return Ui().GetState<StateAlbum>(); }

// Position in the whole list, not on the page; subtract Pages().First() to get a cell. An id that
// is not listed gives the item count, which no cursor reaches, so pass one that exists.
int IndexOf(const std::string& id) {
  const auto& items = Album().Items();
  return static_cast<int>(std::ranges::find(items, id) - items.begin());
}

// On the shipped story, whose album runs to a second page.
class AlbumBy : public testing::TestWithParam<Controls> {
 protected:
  AlbumBy() { SmallScreen<UIManager::STATE_EXTRAS>::Add(diary); }
  void Open() { game.GoTo(UIManager::STATE_ALBUM); }
  // With the pad, walks the cursor there; with the pointer, clicks its cell.
  void Choose(const std::string& id) {
    // Works forward only: neither loop goes back to an earlier entry or page, so ids must be
    // chosen in list order. A failed ASSERT here ends Choose alone, and the calling test runs on.
    const int index = IndexOf(id);
    if (game.UsesPad()) {
      while (Album().SelectedIndex() < index) game.Press(PadButton::DpadRight);
      ASSERT_EQ(Album().SelectedIndex(), index);
      game.Confirm();
    } else {
      while (index >= Album().Pages().First() + Album().Pages().PerPage()) game.Click("CanvasAlbum/General/PageDown");
      // Cells are numbered within the page: with First() at 9, item 11 is cell 2.
      const AlbumItem& cell = *Album().Cells()[index - Album().Pages().First()];
      game.MoveTo(cell.GetNode().Path() + "/Image");
      game.Pick(cell.GetNode().Path() + "/Image");
    }
  }
  void Next() {
    if (game.UsesPad()) {
      game.Confirm();
    } else {
      game.Click("CanvasAlbum/ContentArea");
    }
  }
  void Back() {
    if (game.UsesPad()) {
      game.Cancel();
    } else {
      game.Click("CanvasAlbum/General/Back");
    }
  }

  std::string diary;
  GameDriver game{{.controls = GetParam(), .fixture = ""}};
};
INSTANTIATE_TEST_SUITE_P(, AlbumBy, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(AlbumBy, ALockedEntryDoesNotOpen) {
  Open();
  EXPECT_EQ(Album().SelectedIndex(), game.UsesPad() ? 0 : StateAlbum::NONE);
  Choose("OFFICE");
  game.Wait(0.6);
  EXPECT_FALSE(Album().IsImageShown());
  Back();
  game.WaitForState(UIManager::STATE_EXTRAS);
}

TEST_P(AlbumBy, TheViewerShowsTheUnlockedPicturesInTurnAndCloses) {
  Save().UnlockAlbumImage("ev_office");
  Save().UnlockAlbumImage("ev_loft");
  Open();
  EXPECT_TRUE(Save().CheckAlbumItemNew("OFFICE"));
  Choose("OFFICE");
  game.Frames();
  EXPECT_TRUE(Album().IsImageShown());
  EXPECT_TRUE(Album().IsInTransition());
  // Sent during the fade, this must be dropped. Were it kept, the viewer would already be on the
  // second picture, and the next call would close it instead of showing that picture.
  Next();
  EXPECT_TRUE(Album().IsInTransition()) << "refused while it fades";
  game.Wait(0.6);
  Next();
  EXPECT_TRUE(Album().IsImageShown()) << "the second picture, at once";
  // Going from picture to picture has no fade, unlike the opening, so no wait is needed before the
  // next step.
  EXPECT_FALSE(Album().IsInTransition());
  Next();
  EXPECT_FALSE(Album().IsImageShown());
  game.Wait(0.6);
  EXPECT_TRUE(Cursor().IsCustomCursorShown());
  EXPECT_FALSE(Save().CheckAlbumItemNew("OFFICE")) << "both pictures seen";
  Back();
  game.WaitForState(UIManager::STATE_EXTRAS);
}

// An entry of several pictures shows a dot for each: white once it is unlocked, black until then.
TEST(Album, AnEntrysDotsAreWhiteForItsUnlockedPicturesAndBlackForTheRest) {
  GameDriver game{{.fixture = ""}};
  Save().UnlockAlbumImage("ev_office");
  game.GoTo(UIManager::STATE_ALBUM);
  const AlbumItem& cell = *Album().Cells()[IndexOf("OFFICE") - Album().Pages().First()];
  ASSERT_EQ(cell.DotCount(), 2);
  const Node& dots = cell.GetNode().Require("PagesArea");
  EXPECT_EQ(dots.Child(0).Require<Image>().GetColor(), Color::FromBytes(0xff, 0xff, 0xff));
  EXPECT_EQ(dots.Child(1).Require<Image>().GetColor(), Color::FromBytes(0, 0, 0));
}

TEST_P(AlbumBy, WithEveryPictureUnlockedEachEntryShowsAllOfItsPictures) {
  for (const std::string& id : StoryData().GetAlbumItems()) {
    for (const std::string& picture : StoryData().GetAlbumItem(id)->Images) Save().UnlockAlbumImage(picture);
  }
  Open();
  // Walks a copy of the list, so that nothing the screen does while entries open and close can
  // disturb the loop. List order also suits Choose, which moves forward.
  for (const std::string& id : std::vector<std::string>(Album().Items())) {
    // Choosing one of these would leave for the film player.
    if (StateAlbum::VideoOf(id)) continue;
    Choose(id);
    game.Wait(0.6);
    ASSERT_TRUE(Album().IsImageShown()) << id;
    // Starts at 1 because Choose has already put up the first picture: an entry of three takes two
    // steps here, and the Next after the loop closes it.
    for (size_t shown = 1; shown < StoryData().GetAlbumItem(id)->Images.size(); ++shown) {
      Next();
      EXPECT_TRUE(Album().IsImageShown()) << id << " has more";
    }
    Next();
    game.Wait(0.6);
    EXPECT_FALSE(Album().IsImageShown()) << id << " closes after its last";
    EXPECT_FALSE(Save().CheckAlbumItemNew(id)) << id;
  }
}

// No two cells of the album show the same picture: the opening film's is its own, not the ferry's.
TEST(Album, EachEntryShowsAPictureOfItsOwn) {
  GameDriver game({.controls = Controls::Pad, .fixture = ""});
  std::string diary;
  SmallScreen<UIManager::STATE_EXTRAS>::Add(diary);
  for (const std::string& id : StoryData().GetAlbumItems()) {
    for (const std::string& picture : StoryData().GetAlbumItem(id)->Images) Save().UnlockAlbumImage(picture);
  }
  game.GoTo(UIManager::STATE_ALBUM);
  std::map<std::string, std::string> shown_by;
  for (int page = 0; page < Album().Pages().PageCount(); ++page) {
    for (const auto& cell : Album().Cells()) {
      if (!cell->GetNode().IsActive() || cell->ThumbnailName().empty()) continue;
      // emplace leaves an existing key alone and reports added as false; first then points at the
      // earlier cell, whose id goes into the message.
      const auto [first, added] = shown_by.emplace(cell->ThumbnailName(), cell->Id());
      EXPECT_TRUE(added) << cell->Id() << " shows " << cell->ThumbnailName() << " as " << first->second << " does";
    }
    game.Press(PadButton::RightShoulder);
  }
  // Also catches a cell skipped above for want of a thumbnail: with one missing, the map would
  // fall short of the item count.
  EXPECT_EQ(shown_by.size(), StoryData().GetAlbumItems().size());
}

TEST_P(AlbumBy, PagesTurnToBothEndsAndNoFurther) {
  Save().UnlockAlbumImage("ev_morning");
  Open();
  ASSERT_EQ(Album().Pages().PageCount(), 2);
  // Turns the grid's pages, unlike the fixture's Next, which steps the open viewer.
  const auto next = [&] {
    if (game.UsesPad()) {
      game.Press(PadButton::RightShoulder);
    } else {
      game.Click("CanvasAlbum/General/PageDown");
    }
  };
  const auto previous = [&] {
    if (game.UsesPad()) {
      game.Press(PadButton::LeftShoulder);
    } else {
      game.Click("CanvasAlbum/General/PageUp");
    }
  };
  next();
  EXPECT_EQ(Album().Pages().Page(), 1);
  EXPECT_EQ(Album().SelectedIndex(), game.UsesPad() ? 9 : StateAlbum::NONE) << "with no selection, none after";
  EXPECT_FALSE(Album().Cells().back()->GetNode().IsActive()) << "past the end";
  next();
  EXPECT_EQ(Album().Pages().Page(), 1);
  previous();
  previous();
  EXPECT_EQ(Album().Pages().Page(), 0);
  // The wheel is tried with the mouse alone, and with the pointer over a cell of the grid: -1
  // turns forward, 1 turns back.
  if (game.GetControls() == Controls::Mouse) {
    game.MoveTo("CanvasAlbum/CanvasChild/PagesArea");
    game.MoveTo(Album().Cells()[4]->GetNode().Path() + "/Image");
    game.Wheel(-1);
    EXPECT_EQ(Album().Pages().Page(), 1);
    game.Wheel(1);
    EXPECT_EQ(Album().Pages().Page(), 0);
    Messages().AddMessage(MessageType::Normal, "A notice");
    game.WaitForMessage();
    // Puts the pointer back over the grid, so that a page that stays put is down to the message
    // and not to where the pointer is.
    game.MoveTo(Album().Cells()[4]->GetNode().Path() + "/Image");
    game.Wheel(-1);
    EXPECT_EQ(Album().Pages().Page(), 0) << "not through a message";
    game.DismissMessage();
  }
}

TEST_P(AlbumBy, AFilmComesBackToTheSamePageWithTheMusicAskedForAgain) {
  ReadTheMapsTutorials();
  Save().UnlockAlbumImage("staff_a");
  Open();
  Sound().PlayMU("ferry");
  Choose("STAFF_A");
  // Noted before the film takes over, for comparison once it ends; the choice has already turned
  // the page and set the selection.
  const int page = Album().Pages().Page();
  const int selected = Album().SelectedIndex();
  ASSERT_GT(page, 0) << "the film's entry should lie past the first page to show the page is kept";
  game.WaitForState(UIManager::STATE_VIDEOPLAYBACK);
  // Outlasts the fade by a tenth of a second, so the music has had time to stop before it is
  // checked.
  game.Wait(SoundManager::BGM_FADEOUT_TIME + 0.1);
  EXPECT_FALSE(Sound().CurMU().IsPlaying()) << "the music makes way for the film";
  if (game.UsesPad()) {
    game.Cancel();
  } else {
    game.Click("CanvasVideoPlayback/BG");
  }
  game.WaitForState(UIManager::STATE_ALBUM);
  EXPECT_EQ(Album().Pages().Page(), page);
  // A mouse left over the grid picks the cell under it again.
  if (game.GetControls() != Controls::Mouse) {
    EXPECT_EQ(Album().SelectedIndex(), selected);
  }
  EXPECT_EQ(Sound().CurMUName(), "ferry");
  EXPECT_TRUE(Sound().CurMU().IsPlaying());

  // Only a film brings the page back; another way in starts at the first.
  Back();
  game.WaitForState(UIManager::STATE_EXTRAS);
  Open();
  EXPECT_EQ(Album().Pages().Page(), 0);
}

// On screens wider or narrower than the design, the grid and its buttons shrink to stay in sight, and still answer.
class AlbumOn : public testing::TestWithParam<engine::Resolution> {};
INSTANTIATE_TEST_SUITE_P(, AlbumOn, testing::Values(engine::Resolution{2560, 1080}, engine::Resolution{1440, 1080}));

TEST_P(AlbumOn, TheWholeGridIsOnScreenAndAnswersThePointer) {
  GameDriver game({.fixture = "", .size = GetParam()});
  std::string diary;
  SmallScreen<UIManager::STATE_EXTRAS>::Add(diary);
  Save().UnlockAlbumImage("ev_office");
  game.GoTo(UIManager::STATE_ALBUM);
  const engine::Rect screen = engine::Rect::FromSize({0, 0}, {float(GetParam().width), float(GetParam().height)});
  for (const char* part : {"CanvasChild/AlbumArea", "CanvasChild/PagesArea", "General/PageUp", "General/PageDown"}) {
    const engine::Rect rect = Album().Find(part).WorldRect();
    // Takes one pixel off the far corner so that a part ending right on the border passes: on a
    // screen 2560 wide, an edge at 2560 is tested as 2559.
    EXPECT_TRUE(screen.Contains(rect.min) && screen.Contains(rect.max - engine::Vec2{1, 1})) << part;
  }
  // No page offset is needed, as the screen has just opened on its first page.
  const AlbumItem& cell = *Album().Cells()[IndexOf("OFFICE")];
  game.MoveTo(cell.GetNode().Path() + "/Image");
  EXPECT_EQ(Album().SelectedIndex(), IndexOf("OFFICE"));
  game.Click("CanvasAlbum/General/PageDown");
  EXPECT_EQ(Album().Pages().Page(), 1);
}

TEST(Album, CancelClosesTheViewerAndGivesThePointerBack) {
  GameDriver game({.controls = Controls::Pad, .fixture = ""});
  Save().UnlockAlbumImage("ev_office");
  game.GoTo(UIManager::STATE_ALBUM);
  while (Album().SelectedIndex() < IndexOf("OFFICE")) game.Press(PadButton::DpadRight);
  game.Confirm();
  game.Wait(0.6);
  ASSERT_TRUE(Album().IsImageShown());
  EXPECT_FALSE(Cursor().IsCustomCursorShown());
  game.Cancel();
  game.Wait(0.6);
  EXPECT_FALSE(Album().IsImageShown());
  EXPECT_TRUE(Cursor().IsCustomCursorShown());
  EXPECT_EQ(Ui().CurrentState(), UIManager::STATE_ALBUM) << "the first cancel only closes the viewer";
}

TEST(Album, WithNoSelectionConfirmDoesNothing) {
  GameDriver game;
  Save().UnlockAlbumImage("ev_office");
  game.GoTo(UIManager::STATE_ALBUM);
  ASSERT_EQ(Album().SelectedIndex(), StateAlbum::NONE);
  // Called directly, to reach the handler while nothing is selected. The picture is unlocked
  // beforehand, so a lock cannot be the reason the viewer stays shut.
  Album().OnButtonConfirm();
  game.Wait(0.6);
  EXPECT_FALSE(Album().IsImageShown());
}

TEST(Album, APictureThatCannotBeLoadedLeavesTheViewerShut) {
  GameDriver game({.controls = Controls::Pad});
  // One entry more, whose picture the bundle does not hold.
  const StorySource bundles = BundleStorySource();
  StoryData().Init([bundles](std::string_view bundle, std::string_view asset) -> std::optional<std::string> {
    // Passes other assets through to the real bundles, so the story loads as usual apart from its
    // album.
    if (asset != "ALBUM") return bundles(bundle, asset);
    return R"({"GROUPS": {"LOST": {"IMAGES": "lost_picture"}}, "IMAGES": {"lost_picture": {"CHARACTERS": "ci"}},
               "EVENTS": []})";
  });
  // Without the unlock the entry would stay shut for being locked, and the missing picture would
  // prove nothing.
  Save().UnlockAlbumImage("lost_picture");
  game.GoTo(UIManager::STATE_ALBUM);
  // Confirms that the replacement album took effect. As the one entry there is, LOST is also what
  // the pad has selected.
  ASSERT_EQ(Album().Items(), std::vector<std::string>{"LOST"});
  game.Confirm();
  game.Wait(0.6);
  EXPECT_FALSE(Album().IsImageShown());
}

}  // namespace
