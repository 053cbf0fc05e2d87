/*
 * Drives the profile page of a single person: who is shown, which likeness and overlay they get,
 * and whether the layout holds in every tested language and screen shape. The page depends on the
 * save, where reading a letter or reaching the good ending makes a person known and the last name
 * code picks whom to open. Both are set before the page is entered, and a change of the last name
 * code needs a fresh entry. Pictures load after the page has opened, so tests that depend on them
 * wait until IsLoading is false.
 */
#include <gmock/gmock.h>

#include <set>

#include "data/DataManager.h"
#include "driver/GameDriver.h"
#include "driver/Tutorials.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "extras/StateProfileContents.h"
#include "extras/StateProfiles.h"
#include "extras/profiles/ProfileContentsItem.h"
#include "save/SaveData.h"
#include "save/records/Story.h"
#include "services/utility/Screen.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

StateProfileContents& Page() { return Ui().GetState<StateProfileContents>(); }

// Reads the person's first letter, which makes their name known.
void Know(const std::string& code) {
  // The person needs at least one letter, as front() has no meaning on an empty list. The code
  // "ci" is never passed in: that one becomes known through the good ending.
  const std::string& letter = StoryData().GetPersonLevelIDs(code).front();
  // A letter can have several sides with a name code for each. Every side that carries this code
  // is marked as read, and the others are left as they were.
  for (int side = 0; side < StoryData().GetRowCount(letter); ++side) {
    if (StoryData().GetPersonNameCode(letter, side) != code) continue;
    Save().SetLock(letter, false);
    Save().SetLetterRead(letter, side);
  }
}

class ProfileContentsBy : public testing::TestWithParam<Controls> {
 protected:
  ProfileContentsBy() {
    Save().StartNewGame();
    ReadTheMapsTutorials();
  }
  void Back() {
    if (game.UsesPad()) {
      game.Cancel();
    } else {
      game.Click("CanvasProfileContents/General/Back");
    }
  }
  // Gives the people in the order of the name codes, keeping those who have a profile and can be
  // made known by a letter. An index beyond them throws from at() and so fails the test.
  std::string Person(int index) {
    const auto characters = StoryData().GetProfilesCharacters();
    std::vector<std::string> persons;
    for (const std::string& code : StoryData().GetPersonNameCodes()) {
      if (code != "ci" && std::ranges::find(characters, code) != characters.end()) persons.push_back(code);
    }
    return persons.at(index);
  }

  GameDriver game{{.controls = GetParam(), .fixture = ""}};
};
INSTANTIATE_TEST_SUITE_P(, ProfileContentsBy, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(ProfileContentsBy, ThePageShowsALineForEachGroupAndStepsToTheNextKnownPerson) {
  const std::string first = Person(0);
  const std::string second = Person(1);
  Know(first);
  Know(second);
  // Decides whom the page opens with; the step to the next person then has to find the one other
  // who is known.
  Save().SetProfilesLastNameCode(first);
  // Goes through the list of profiles first, because Back returns to the state the page was opened
  // from.
  game.GoTo(UIManager::STATE_PROFILES);
  game.GoTo(UIManager::STATE_PROFILE_CONTENTS);
  EXPECT_EQ(Page().NameCode(), first);
  // The page may hold more rows than this person has groups, so just the active ones are counted.
  const int lines = std::ranges::count_if(Page().Items(), [](const auto& item) { return item->GetNode().IsActive(); });
  EXPECT_EQ(lines, static_cast<int>(StoryData().GetProfilesGroups(first).size()));
  EXPECT_FALSE(Save().CheckProfilesNew(first)) << "seen now";
  game.WaitUntil("the pictures", [] { return !Page().IsLoading(); });
  if (game.UsesPad()) {
    game.Press(PadButton::RightShoulder);
  } else {
    game.Click("CanvasProfileContents/General/Next");
  }
  EXPECT_EQ(Page().NameCode(), second);
  Back();
  game.WaitForState(UIManager::STATE_PROFILES);
}

TEST_P(ProfileContentsBy, BackLeadsOutAtOnceEvenWhileThePicturesLoad) {
  Know(Person(0));
  Save().SetProfilesLastNameCode(Person(0));
  game.GoTo(UIManager::STATE_MENULEVEL);
  // The state is changed directly, without GoTo, to catch the page early. After 0.3 seconds it is
  // told to leave whether or not the pictures have arrived.
  Ui().ChangeState(UIManager::STATE_PROFILE_CONTENTS);
  game.WaitUntil("the page", [] { return Ui().CurrentState() == UIManager::STATE_PROFILE_CONTENTS; });
  game.Wait(0.3);
  Page().ReturnToPreviousState();
  // The limit of three seconds is part of the test, as is the next check: no load may still be
  // pending after the page has closed.
  game.WaitForState(UIManager::STATE_MENULEVEL, 3);
  EXPECT_FALSE(Page().IsLoading());
}

TEST_P(ProfileContentsBy, WithNobodyKnownThePageIsEmptyAndBackWorks) {
  // The save names a person who is not yet known. The page must not show them on that account, and
  // the name code stays empty.
  Save().SetProfilesLastNameCode(Person(0));
  game.GoTo(UIManager::STATE_MENULEVEL);
  game.GoTo(UIManager::STATE_PROFILE_CONTENTS);
  EXPECT_EQ(Page().NameCode(), "");
  EXPECT_TRUE(std::ranges::none_of(Page().Items(), [](const auto& item) { return item->GetNode().IsActive(); }));
  // A step to the next person has nowhere to go here and must leave the page empty.
  if (game.UsesPad()) game.Press(PadButton::RightShoulder);
  EXPECT_EQ(Page().NameCode(), "");
  Back();
  game.WaitForState(UIManager::STATE_MENULEVEL);
}

// Makes the person's picture available by unlocking an album picture they are in.
void Picture(const std::string& code) {
  for (const std::string& id : StoryData().GetImageItems()) {
    // The first picture with the person in it is enough. If there is none, FAIL ends this helper
    // but not the test that called it.
    if (std::ranges::count(StoryData().GetImageItem(id)->Characters, code) > 0) {
      Save().UnlockProfilesImage(id);
      return;
    }
  }
  FAIL() << "no picture shows " << code;
}

TEST_P(ProfileContentsBy, TheSecondLikenessComesFirstAndSwitchingKeepsTheOverlayRule) {
  const auto switch_avatar = [this] {
    if (game.UsesPad()) {
      game.Press(PadButton::DpadLeft);
    } else {
      game.Click("CanvasProfileContents/General/Avatar");
    }
  };
  for (const char* code : {"jz", "alicia"}) {
    Know(code);
    // Likenesses are numbered from 1 in the save and from 0 on the page, so unlocking 2 makes
    // index 1 the one shown first.
    Save().UnlockProfilesAvatar(code, 2);
    Picture(code);
  }
  Save().SetProfilesLastNameCode("jz");
  game.GoTo(UIManager::STATE_MENULEVEL);
  game.GoTo(UIManager::STATE_PROFILE_CONTENTS);
  ASSERT_EQ(Page().NameCode(), "jz");
  EXPECT_EQ(Page().AvatarIndex(), 1);
  // The name is put together from the person's code, a 2 for the second likeness, _full when their
  // picture is available and a regional ending. Index 0 leaves out the number.
  EXPECT_EQ(Page().OverlayName(), "profiles_overlay_jz2_full_cn");
  switch_avatar();
  EXPECT_EQ(Page().AvatarIndex(), 0);
  EXPECT_EQ(Page().OverlayName(), "profiles_overlay_jz_full_cn");
  switch_avatar();
  EXPECT_EQ(Page().OverlayName(), "profiles_overlay_jz2_full_cn");

  // Her second likeness changes with how far her story has gone; she never has a full-colour overlay.
  Save().SetProfilesLastNameCode("alicia");
  // The page has to be left and entered again, since the new name code is read on entry.
  game.GoTo(UIManager::STATE_MENULEVEL);
  game.GoTo(UIManager::STATE_PROFILE_CONTENTS);
  ASSERT_EQ(Page().NameCode(), "alicia");
  EXPECT_EQ(Page().OverlayName(), "profiles_overlay_alicia2a") << "no regional version of this one";
  // This moves her second likeness from the a to the b version, and the letter read further down
  // moves it on to c. The page picks the version when the likeness is switched.
  Save().SetRankState("0011", 0, "S1", 1);
  switch_avatar();
  EXPECT_EQ(Page().OverlayName(), "profiles_overlay_alicia_cn");
  switch_avatar();
  EXPECT_EQ(Page().OverlayName(), "profiles_overlay_alicia2b_cn");
  Save().SetLock("0046", false);
  Save().SetLetterRead("0046", 0);
  // Two switches go to the first likeness and back, so the second is chosen anew with the letter
  // now read.
  switch_avatar();
  switch_avatar();
  EXPECT_EQ(Page().OverlayName(), "profiles_overlay_alicia2c_cn");
}

TEST_P(ProfileContentsBy, WithoutTheirPictureAPersonIsASilhouetteAndTheGodCastsNoShadow) {
  const std::string person = Person(0);
  Know(person);
  Save().SetProfilesLastNameCode(person);
  game.GoTo(UIManager::STATE_MENULEVEL);
  game.GoTo(UIManager::STATE_PROFILE_CONTENTS);
  // Makes sure the setup has not unlocked the picture, since the silhouette depends on that.
  ASSERT_FALSE(Save().CheckProfilesImageAvailable(person));
  EXPECT_THAT(Page().OverlayName(), testing::Not(testing::HasSubstr("_full")));
  // The pointer is taken once and used again after the page has been left and opened for someone
  // else, so the same node has to serve both visits.
  const auto* avatar = &Page().Find<RawImage>("CanvasChild/Avatar");
  EXPECT_EQ(avatar->GetColor().r, 0) << "drawn black";
  // The shadow is looked at once the pictures are in, here and for the god below.
  game.WaitUntil("the pictures", [] { return !Page().IsLoading(); });
  EXPECT_TRUE(avatar->GetNode().Require<Shadow>().IsEnabled());

  // The good ending makes "ci" known, with no letter and no album picture unlocked.
  Save().SetEnding(ENDING_GOOD);
  Save().SetProfilesLastNameCode("ci");
  game.GoTo(UIManager::STATE_MENULEVEL);
  game.GoTo(UIManager::STATE_PROFILE_CONTENTS);
  ASSERT_EQ(Page().NameCode(), "ci");
  EXPECT_EQ(Page().OverlayName(), "profiles_overlay_ci") << "the god's picture is always there, yet never full";
  EXPECT_EQ(avatar->GetColor().r, 1);
  game.WaitUntil("the pictures", [] { return !Page().IsLoading(); });
  EXPECT_FALSE(avatar->GetNode().Require<Shadow>().IsEnabled());
  if (!game.UsesPad()) {
    EXPECT_FALSE(Page().Find("General/Voice").IsActive()) << "the god has no voice";
  }
}

// On squarer screens the column of lines narrows and the overlay shrinks with the fitting factor s; on wider ones
// nothing moves.
TEST(ProfileContents, TheColumnNarrowsOnSquareScreensOnly) {
  const struct {
    Resolution size;
    bool narrow;
    // The first size is 4:3 and the only one expected to be narrow. There the avatar button sits
    // 80 units further right, at -630 instead of -710.
    float avatar_x;
  } CASES[] = {{{1440, 1080}, true, -630}, {{1920, 1080}, false, -710}, {{2520, 1080}, false, -710}};
  for (const auto& [size, narrow, avatar_x] : CASES) {
    SCOPED_TRACE(size.width);
    GameDriver game{{.fixture = "", .size = size}};
    Save().StartNewGame();
    game.GoTo(UIManager::STATE_PROFILE_CONTENTS);
    const float s = Utility::GetUIFittingScaleFactor();
    // The factor is negative on squarer screens and has to come close to -1 at 4:3, while the
    // wider shapes must stay above -0.9.
    EXPECT_EQ(s < -0.9f, narrow);
    const Node& column = game.Find("CanvasProfileContents/CanvasChild/ProfileContentsArea/Viewport/ProfileContents");
    // With s at -1 the column would be 1020 - 220 = 800 wide and the overlay would have a scale of
    // 0.75. On the wider shapes the factor is left out altogether.
    EXPECT_FLOAT_EQ(column.Size().x, narrow ? 1020 + 220 * s : 1020);
    EXPECT_FLOAT_EQ(game.Find("CanvasProfileContents/CanvasChild/Overlay").Scale().x, narrow ? 1 + 0.25f * s : 1);
    EXPECT_FLOAT_EQ(game.Find("CanvasProfileContents/General/Avatar").AnchoredPosition().x, avatar_x);
    // The paper itself has the same place at every size; what changes is the column on it and the
    // things beside it.
    EXPECT_FLOAT_EQ(game.Find("CanvasProfileContents/CanvasChild/Paper").AnchoredPosition().x, -80);
    // The buttons either side of the name keep clear of the paper, however near the picture comes to it.
    EXPECT_LT(game.Find("CanvasProfileContents/General/Next").WorldRect().max.x,
              game.Find("CanvasProfileContents/CanvasChild/Paper").WorldRect().min.x);
  }
}

// The line a person's voice speaks hangs under their name, on the picture's side: clear of the buttons on the desk and
// of the paper, at every shape of screen.
TEST(ProfileContents, TheVoicesLineKeepsClearOfTheButtonsAndThePaper) {
  for (const Resolution size : {Resolution{1440, 1080}, Resolution{1600, 900}, Resolution{2520, 1080}}) {
    SCOPED_TRACE(size.width);
    GameDriver game{{.fixture = "", .size = size}};
    Save().StartNewGame();
    Know("dh");
    Save().SetProfilesLastNameCode("dh");
    game.GoTo(UIManager::STATE_PROFILE_CONTENTS);
    game.WaitUntil("the pictures", [] { return !Page().IsLoading(); });
    game.Click("CanvasProfileContents/General/Voice");
    const Node& line = game.Find("CanvasProfileContents/CanvasChild/SubtitleHelp");
    // The line has to be visible first, or the overlap checks below would measure a text that
    // nobody sees.
    ASSERT_GT(line.Get<Text>()->GetColor().a, 0.5f);
    const Rect at = line.WorldRect();
    for (const char* other : {"General/Avatar", "General/Voice", "General/Zoom", "General/Previous", "General/Next",
                              "CanvasChild/Paper", "CanvasChild/Avatar/NamePlate"}) {
      EXPECT_FALSE(at.Overlaps(game.Find(std::string("CanvasProfileContents/") + other).WorldRect())) << other;
    }
    // Clear of the buttons is not enough: the line could have been pushed out over the left edge.
    EXPECT_GE(at.min.x, 0);
  }
}

// However long a line of a profile runs in the player's language, its row holds all of it above the rule under it, on
// the narrowest column. Every item of every person is tried on the page's first row.
TEST(ProfileContents, ARowGrowsWithItsLines) {
  for (const char* language : {"eng-Latn-US", "fra-Fren-FR", "jpn-Jpan-JP"}) {
    SCOPED_TRACE(language);
    GameDriver game{{.fixture = "", .size = {1440, 1080}, .language = language}};
    Save().StartNewGame();
    // Someone must be known, or the page would be empty and have no active row to measure.
    Know("lw");
    Save().SetProfilesLastNameCode("lw");
    game.GoTo(UIManager::STATE_PROFILE_CONTENTS);
    game.Wait(0.5);
    ProfileContentsItem& first = *Page().Items().at(0);
    const Node& rule =
        game.Find("CanvasProfileContents/CanvasChild/ProfileContentsArea/Viewport/ProfileContents").Child(1);
    ASSERT_EQ(rule.Name(), "Separator");
    size_t most_lines = 0;
    for (const std::string& person : StoryData().GetProfilesCharacters()) {
      for (const std::string& group : StoryData().GetProfilesGroups(person)) {
        for (const ProfilesData& item : *StoryData().GetProfilesItems(person, group)) {
          // The row takes any item, whoever it belongs to, so the people need not be known or
          // opened. Two frames let the text and the height of the row settle before they are
          // measured.
          first.SetItemId(item.Id);
          game.Frames(2);
          Text& text = first.Right();
          const Rect row = first.GetNode().WorldRect();
          // Uses the extent of the lines as laid out, not the box of the text node, which could be
          // smaller than the words that run out of it.
          const Rect lines = text.GetNode().LocalToWorld().Bounds(text.Layout().Bounds());
          most_lines = std::max(most_lines, text.Lines().size());
          // Heights grow upwards, so min.y is the lower edge. The text may not reach below the
          // row, and the top of the rule may not reach above the row's lower edge, each with half
          // a unit of leeway.
          EXPECT_GE(lines.min.y, row.min.y - 0.5f) << item.Id;
          EXPECT_LE(rule.WorldRect().max.y, row.min.y + 0.5f) << item.Id;
        }
      }
    }
    // At least one text must have needed two lines, or the test would have passed without a row
    // ever growing.
    EXPECT_GE(most_lines, 2u);
  }
}

// Every person's name stands inside the brass rule of its plate, in every language and on the narrowest screen too,
// where the plate is narrower. Each known person is stepped to in turn. The rule runs 21 units inside the edge of a
// paper card; the name keeps a few more clear.
TEST(ProfileContents, EveryNameStaysInsideTheRuleOfItsPlate) {
  // Together these keep the name 25 units inside the plate on both sides.
  constexpr float RULE = 21, CLEAR = 4;
  for (const char* language :
       {"eng-Latn-US", "fra-Fren-FR", "esp-Span-ES", "rus-Russ-RU", "jpn-Jpan-JP", "cmn-Hans-CN", "cmn-Hant-CN"}) {
    for (const Resolution size : {Resolution{1920, 1080}, Resolution{1440, 1080}}) {
      SCOPED_TRACE(testing::Message() << language << " " << size.width);
      GameDriver game{{.fixture = "", .size = size, .language = language}};
      Save().StartNewGame();
      const auto known = StoryData().GetProfilesCharacters();
      for (const std::string& code : known) {
        // Letters make everyone but "ci" known; the ending set below adds that one, so the whole
        // list can be stepped through.
        if (code != "ci") Know(code);
      }
      Save().SetEnding(ENDING_GOOD);  // which names the heron
      Save().SetProfilesLastNameCode(known.front());
      game.GoTo(UIManager::STATE_PROFILE_CONTENTS);
      const Node& plate = game.Find("CanvasProfileContents/CanvasChild/Avatar/NamePlate");
      Text& name = *game.Find("CanvasProfileContents/CanvasChild/Avatar/NamePlate/Name").Get<Text>();
      std::set<std::string> seen;
      // As many steps as people, beginning with the first. The click after the last check moves on
      // once more, but nothing is measured after it.
      for (size_t step = 0; step < known.size(); ++step) {
        // The page changes its text on the click before; a frame lets the new name be laid out.
        game.Frames(1);
        seen.insert(Page().NameCode());
        const Rect room = plate.WorldRect();
        const Rect lines = name.GetNode().LocalToWorld().Bounds(name.Layout().Bounds());
        EXPECT_GE(lines.min.x, room.min.x + RULE + CLEAR) << Page().NameCode() << " " << name.GetText();
        EXPECT_LE(lines.max.x, room.max.x - RULE - CLEAR) << Page().NameCode() << " " << name.GetText();
        game.Click("CanvasProfileContents/General/Next");
      }
      // The steps equal the number of people, so this holds just when each of them came up exactly
      // once. A step that skipped or repeated someone would leave a name unmeasured.
      EXPECT_EQ(seen.size(), known.size());
    }
  }
}

}  // namespace
