/*
 * Drives the achievements screen through a GameDriver and checks what its paged rows show before
 * and after achievements are earned. Tests put progress into Save() first, then open
 * STATE_ACHIEVEMENTS and read the result from the live state through Achievements(). The
 * parameterised tests run once per control kind, with fixture helpers that turn a page by button
 * or by click. The others cover hidden texts, percentage wording, held-button repeat and the
 * release of icons.
 */
#include <gmock/gmock.h>

#include <set>

#include "data/Catalogues.h"
#include "driver/GameDriver.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "extras/StateAchievements.h"
#include "extras/achievements/AchievementsItem.h"
#include "save/SaveData.h"
#include "save/records/Story.h"
#include "shell/SmallScreens.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

StateAchievements& Achievements() { return Ui().GetState<StateAchievements>(); }

// Looks at the page on screen alone: an inactive row is passed over, as a short last page leaves
// rows unused. Throws when the id is not shown, so turn to its page first.
const AchievementsItem& RowOf(const std::string& id) {
  for (const auto& row : Achievements().Rows()) {
    if (row->GetNode().IsActive() && row->Id() == id) return *row;
  }
  throw std::runtime_error("no row shows " + id);
}

class AchievementsBy : public testing::TestWithParam<Controls> {
 protected:
  // Members are built before this body runs, so the extras screen is added to a game that already
  // exists. The first test backs out to that state.
  AchievementsBy() { SmallScreen<UIManager::STATE_EXTRAS>::Add(diary); }
  void Next() {
    if (game.UsesPad()) {
      game.Press(PadButton::DpadRight);
    } else {
      game.Click("CanvasAchievements/General/PageDown");
    }
  }
  void Previous() {
    if (game.UsesPad()) {
      game.Press(PadButton::LeftShoulder);
    } else {
      game.Click("CanvasAchievements/General/PageUp");
    }
  }

  std::string diary;
  GameDriver game{{.controls = GetParam()}};
};
INSTANTIATE_TEST_SUITE_P(, AchievementsBy, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(AchievementsBy, PagesTurnToBothEndsAndAnAchievedRowLooksIt) {
  const AchievementsData& done = *StoryData().GetAchievementsItem("ALBUM_HALF");
  Save().SetAchievementItem(done, 1, 1);
  game.GoTo(UIManager::STATE_ACHIEVEMENTS);
  const int pages = Achievements().Pages().PageCount();
  ASSERT_EQ(pages, 2);
  // One turn more than the pages allow: with two pages the expected index is min(1, 1) and then
  // min(2, 1), so the second turn must stay on page 1.
  for (int page = 1; page <= pages; ++page) {
    Next();
    EXPECT_EQ(Achievements().Pages().Page(), std::min(page, pages - 1));
  }
  const int shown =
      std::ranges::count_if(Achievements().Rows(), [](const auto& row) { return row->GetNode().IsActive(); });
  // Holds because there are exactly two pages: whatever the first does not take is left for the
  // last.
  EXPECT_EQ(shown, Achievements().Pages().ItemCount() - StateAchievements::ACHIEVEMENTS_ITEM_PER_PAGE);
  Previous();
  Previous();
  EXPECT_EQ(Achievements().Pages().Page(), 0);
  // Integer division turns a list position into a page: positions below ACHIEVEMENTS_ITEM_PER_PAGE
  // give 0, the next ones 1. The screen is back on page 0 here, so one turn is enough to bring the
  // row up for RowOf.
  const auto page_of = [](const std::string& id) {
    const auto& items = Achievements().Items();
    return static_cast<int>(std::ranges::find(items, id) - items.begin()) /
           StateAchievements::ACHIEVEMENTS_ITEM_PER_PAGE;
  };
  if (page_of("ALBUM_HALF") == 1) Next();
  EXPECT_TRUE(RowOf("ALBUM_HALF").IsAchieved());
  EXPECT_EQ(RowOf("ALBUM_HALF").BorderColor().a, 1);
  if (game.UsesPad()) {
    game.Cancel();
  } else {
    game.Click("CanvasAchievements/General/Back");
  }
  game.WaitForState(UIManager::STATE_EXTRAS);
}

TEST_P(AchievementsBy, WithEveryOneEarnedEveryRowLooksItAndHidesNothing) {
  for (const std::string& id : StoryData().GetAchievementsItems()) {
    Save().SetAchievementItem(*StoryData().GetAchievementsItem(id), 1, 1);
  }
  game.GoTo(UIManager::STATE_ACHIEVEMENTS);
  int seen = 0;
  for (int page = 0; page < Achievements().Pages().PageCount(); ++page) {
    ASSERT_EQ(Achievements().Pages().Page(), page);
    for (const auto& row : Achievements().Rows()) {
      if (!row->GetNode().IsActive()) continue;
      // Adds up over the pages for the comparison with ItemCount(), which catches a page turn that
      // skips or repeats items.
      ++seen;
      EXPECT_TRUE(row->IsAchieved()) << row->Id();
      EXPECT_NE(row->Description(), "?????") << row->Id();
      if (row->ShowsPercentage()) {
        EXPECT_EQ(row->Percentage(), AchievementsItem::FormatPercentage(1)) << row->Id();
      }
    }
    Next();
  }
  EXPECT_EQ(seen, Achievements().Pages().ItemCount());
}

TEST(Achievements, HiddenOnesKeepTheirSecretAndOnlyTotalsShowAPercentage) {
  GameDriver game;
  game.GoTo(UIManager::STATE_ACHIEVEMENTS);
  for (int page = 0; page < Achievements().Pages().PageCount(); ++page) {
    for (const auto& row : Achievements().Rows()) {
      if (!row->GetNode().IsActive()) continue;
      const AchievementsData& data = *StoryData().GetAchievementsItem(row->Id());
      // The categories expected to show a percentage. The comparison works both ways, so a row of
      // another category that shows one fails too.
      const bool total = data.Category == AchievementCategory::AllDone || data.Category == AchievementCategory::Album ||
                         data.Category == AchievementCategory::Documents ||
                         data.Category == AchievementCategory::ReadAllDocuments ||
                         data.Category == AchievementCategory::Profile;
      EXPECT_EQ(row->ShowsPercentage(), total) << row->Id();
      if (data.Hidden) {
        EXPECT_EQ(row->Description(), "?????") << row->Id();
      }
    }
    Achievements().PageDown();
  }
}

// Before they are earned, the game's own tell of no letter but the first and of no one whom the first does not
// introduce; the rest read "?????".
TEST(Achievements, TheShippedOnesGiveAwayNoLetterNotYetRead) {
  GameDriver game({.controls = Controls::Pad, .fixture = ""});
  Save().StartNewGame();
  game.GoTo(UIManager::STATE_ACHIEVEMENTS);
  std::set<std::string> told;
  for (int page = 0; page < Achievements().Pages().PageCount(); ++page) {
    for (const auto& row : Achievements().Rows()) {
      if (row->GetNode().IsActive() && row->Description() != "?????") told.insert(row->Id());
    }
    game.Press(PadButton::DpadRight);
  }
  EXPECT_THAT(told, testing::UnorderedElementsAre("FIRST_STEP", "EVENT_MUSICS", "EVENT_ALBUM", "EVENT_DOCUMENTS",
                                                  "EVENT_PROFILES", "ALBUM_HALF", "ALBUM_FULL", "DOCUMENTS_HALF",
                                                  "DOCUMENTS_FULL", "DOCUMENTS_READ", "PROFILE_NELL", "ALL_DONE"));
}

TEST(Achievements, APercentageNeverRoundsUpToDone) {
  GameDriver game;
  // 0.99995 is about 99.995 percent, on the brink of rounding to 100.00; the text must stay at
  // 99.99 until progress is really 1.
  const std::pair<float, const char*> cases[] = {{0, "0.00%"}, {0.5f, "50.00%"}, {0.99995f, "99.99%"}, {1, "100.00%"}};
  for (const auto& [progress, text] : cases) EXPECT_EQ(AchievementsItem::FormatPercentage(progress), text) << progress;
}

TEST(Achievements, AHeldDirectionPagesOnceThenRepeats) {
  GameDriver game({.controls = Controls::Pad, .fixture = ""});
  game.GoTo(UIManager::STATE_ACHIEVEMENTS);
  // With two pages the first press would already reach the end, and the repeat could not be seen.
  ASSERT_GE(Achievements().Pages().PageCount(), 3);
  game.Hold(PadButton::DpadRight);
  game.Frames();
  EXPECT_EQ(Achievements().Pages().Page(), 1);
  // Together with the next wait this brackets the repeat delay: still page 1 after 0.2 seconds,
  // page 2 after 0.26.
  game.Wait(0.2);
  EXPECT_EQ(Achievements().Pages().Page(), 1) << "not before the delay";
  game.Wait(0.06);
  EXPECT_EQ(Achievements().Pages().Page(), 2) << "after the delay";
  game.Hold(PadButton::DpadRight, false);
}

}  // namespace

namespace {

TEST(Achievements, OnlyTheShownPageKeepsItsIcons) {
  GameDriver game({.fixture = ""});
  game.GoTo(UIManager::STATE_ACHIEVEMENTS);
  // These handles do not keep a texture alive: they test false once it has been released, which is
  // how the test sees the page let go of its icons.
  std::vector<engine::Ref<engine::Texture>> first_page;
  for (const auto& row : Achievements().Rows()) {
    first_page.emplace_back(row->GetNode().Require<engine::RawImage>("Icon").GetTexture());
  }
  // Needs a full first page, as a row without an icon would fail here. Without this check, finding
  // the handles empty later would prove nothing.
  ASSERT_TRUE(std::ranges::all_of(first_page, [](const auto& icon) { return bool(icon); }));
  Achievements().PageDown();
  for (const auto& icon : first_page) EXPECT_FALSE(icon) << "let go with its page";
  Achievements().PageUp();
  for (const auto& row : Achievements().Rows()) {
    EXPECT_NE(row->GetNode().Require<engine::RawImage>("Icon").GetTexture(), nullptr) << "loaded again";
  }
}

}  // namespace
