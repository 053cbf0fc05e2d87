#include <gmock/gmock.h>

#include "data/DataManager.h"
#include "driver/GameDriver.h"
#include "driver/Tutorials.h"
#include "extras/StateProfiles.h"
#include "extras/profiles/ProfilesItem.h"
#include "save/SaveData.h"
#include "save/records/Story.h"
#include "shell/SmallScreens.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

StateProfiles& Profiles() { return Ui().GetState<StateProfiles>(); }

// Reads the person's first letter, which makes their name known.
void Know(const std::string& code) {
  const std::string& letter = StoryData().GetPersonLevelIDs(code).front();
  for (int side = 0; side < StoryData().GetRowCount(letter); ++side) {
    if (StoryData().GetPersonNameCode(letter, side) != code) continue;
    Save().SetLock(letter, false);
    Save().SetLetterRead(letter, side);
  }
}

void KnowTheFirstTwo() {
  Know(Profiles().NameCodes()[0]);
  Know(Profiles().NameCodes()[1]);
}

std::string Portrait(int index) { return Profiles().Items()[index]->GetNode().Path() + "/Avatar"; }

class ProfilesBy : public testing::TestWithParam<Controls> {
 protected:
  ProfilesBy() {
    SmallScreen<UIManager::STATE_PROFILE_CONTENTS>::Add(diary);
    Save().StartNewGame();
    ReadTheMapsTutorials();
  }
  void Back() {
    if (game.UsesPad()) {
      game.Cancel();
    } else {
      game.Click("CanvasProfiles/General/Back");
    }
  }

  std::string diary;
  GameDriver game{{.controls = GetParam(), .fixture = ""}};
};
INSTANTIATE_TEST_SUITE_P(, ProfilesBy, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(ProfilesBy, WithNobodyKnownNothingOpensAndBackWorks) {
  game.GoTo(UIManager::STATE_PROFILES);
  EXPECT_EQ(Profiles().NameCodes().back(), "ci") << "the god comes last";
  EXPECT_EQ(Profiles().SelectedIndex(), StateProfiles::NONE);
  if (game.UsesPad()) {
    game.Press(PadButton::DpadRight);
    game.Confirm();
  } else {
    game.Pick(Portrait(0));
  }
  game.Wait(0.5);
  EXPECT_EQ(Ui().CurrentState(), UIManager::STATE_PROFILES);
  Back();
  game.WaitForState(UIManager::STATE_MENULEVEL);
}

TEST_P(ProfilesBy, AKnownPersonOpensTheirPage) {
  game.GoTo(UIManager::STATE_PROFILES);
  KnowTheFirstTwo();
  game.GoTo(UIManager::STATE_MENULEVEL);
  game.GoTo(UIManager::STATE_PROFILES);
  ASSERT_GE(Profiles().NameCodes().size(), 3u);
  const std::string second = Profiles().NameCodes()[1];
  if (game.UsesPad()) {
    EXPECT_EQ(Profiles().SelectedIndex(), 0) << "the first known person";
    game.Press(PadButton::DpadRight);
    EXPECT_EQ(Profiles().SelectedIndex(), 1);
    game.Press(PadButton::DpadRight);
    EXPECT_EQ(Profiles().SelectedIndex(), 1) << "the god is not known yet";
    game.Confirm();
  } else {
    EXPECT_FALSE(Profiles().Items().back()->IsSelected());
    game.Pick(Portrait(1));
  }
  game.WaitForState(UIManager::STATE_PROFILE_CONTENTS);
  EXPECT_EQ(Save().GetProfilesLastNameCode(), second);
}

TEST_P(ProfilesBy, WithEverybodyKnownEveryPortraitShowsAndTheGodOpensLast) {
  game.GoTo(UIManager::STATE_PROFILES);
  const std::vector<std::string> codes = Profiles().NameCodes();
  for (const std::string& code : codes) {
    if (code != "ci") Know(code);
  }
  // The god is known to those who have seen the good ending.
  Save().SetEnding(ENDING_GOOD);
  game.GoTo(UIManager::STATE_MENULEVEL);
  game.GoTo(UIManager::STATE_PROFILES);
  for (size_t i = 0; i < codes.size(); ++i) {
    EXPECT_FALSE(Profiles().Items()[i]->IsLocked()) << codes[i];
  }
  const int last = static_cast<int>(codes.size()) - 1;
  ASSERT_GT(last, StateProfiles::PROFILES_ITEMS_PER_ROW) << "two rows";
  if (game.UsesPad()) {
    game.Press(PadButton::DpadDown);
    EXPECT_EQ(Profiles().SelectedIndex(), StateProfiles::PROFILES_ITEMS_PER_ROW) << "the second row";
    game.Press(PadButton::DpadRight, last);
    EXPECT_EQ(Profiles().SelectedIndex(), last) << "and no further";
    game.Confirm();
  } else {
    game.Pick(Portrait(last));
  }
  game.WaitForState(UIManager::STATE_PROFILE_CONTENTS);
  EXPECT_EQ(Save().GetProfilesLastNameCode(), "ci");
}

TEST(Profiles, AClickDuringTheFadeDoesNotRedirectTheChange) {
  GameDriver game({.fixture = ""});
  std::string diary;
  SmallScreen<UIManager::STATE_PROFILE_CONTENTS>::Add(diary);
  Save().StartNewGame();
  ReadTheMapsTutorials();
  game.GoTo(UIManager::STATE_PROFILES);
  KnowTheFirstTwo();
  game.GoTo(UIManager::STATE_MENULEVEL);
  game.GoTo(UIManager::STATE_PROFILES);
  game.Click(Portrait(0));
  const std::string chosen = Save().GetProfilesLastNameCode();
  game.Click(Portrait(1));
  game.WaitForState(UIManager::STATE_PROFILE_CONTENTS);
  EXPECT_EQ(Save().GetProfilesLastNameCode(), chosen);
}

// The grid's moves, each case a grid written as two rows of seven: 'o' a known person, '.' a portrait that is not.
struct Move {
  const char* rows;
  int from;
  PadDirection direction;
  int to;
};

std::vector<bool> Grid(std::string_view rows) {
  std::vector<bool> known;
  for (char c : rows) {
    if (c == 'o' || c == '.') known.push_back(c == 'o');
  }
  return known;
}

TEST(Profiles, TheCursorMovesWithinItsRowAndLooksLeftFirstWhenItChangesRows) {
  constexpr int NONE = StateProfiles::NONE;
  const Move moves[] = {
      // Up from column 3: a known one two to the left wins over one just to the right.
      {".o..o.. ...o...", 10, PadDirection::UP, 1},
      // Three to the left is only a fallback; two to the right is nearer.
      {"o....o. ...o...", 10, PadDirection::UP, 5},
      // At equal distance beyond two the left one wins.
      {"o.....o ...o...", 10, PadDirection::UP, 0},
      // The fallback when nothing lies to the right.
      {"o...... ...o...", 10, PadDirection::UP, 0},
      {"...o... ...o...", 10, PadDirection::UP, 3},
      {"....... ...o...", 10, PadDirection::UP, NONE},
      // Down searches the second row the same way, around the same column.
      {"...o... .o..o..", 3, PadDirection::DOWN, 8},
      {"...o... o....o.", 3, PadDirection::DOWN, 12},
      {"...o... .......", 3, PadDirection::DOWN, NONE},
      // No row above the first, none below the second.
      {"ooooooo ooooooo", 3, PadDirection::UP, NONE},
      {"ooooooo ooooooo", 10, PadDirection::DOWN, NONE},
      // Left and right skip unknown persons and stop at the row's end rather than wrapping.
      {"o..o..o ooooooo", 3, PadDirection::LEFT, 0},
      {"o..o..o ooooooo", 3, PadDirection::RIGHT, 6},
      {"ooooooo ooooooo", 7, PadDirection::LEFT, NONE},
      {"ooooooo ooooooo", 6, PadDirection::RIGHT, NONE},
      // A grid shorter than two rows: the missing places count as unknown.
      {"ooooooo oo", 2, PadDirection::DOWN, 8},
      {"ooooooo o", 6, PadDirection::DOWN, 7},
      // Nothing selected, nothing to move from.
      {"ooooooo ooooooo", NONE, PadDirection::RIGHT, NONE},
  };
  for (const Move& move : moves) {
    EXPECT_EQ(StateProfiles::NextAvailableIndex(move.from, move.direction, Grid(move.rows)), move.to)
        << move.rows << " from " << move.from << " going " << static_cast<int>(move.direction);
  }
}

TEST(Profiles, TheFixtureStoryOpensTheGridWithoutComplaint) {
  GameDriver game;
  Save().StartNewGame();
  game.GoTo(UIManager::STATE_PROFILES);
  EXPECT_EQ(Profiles().NameCodes(), StateProfiles::GridNameCodes());
  EXPECT_EQ(Profiles().NameCodes().back(), "ci");
}

}  // namespace
