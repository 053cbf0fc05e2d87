/*
 * Drives the map screen through a GameDriver with a simulated pad, mouse or touch, and checks what
 * its commands lead to: profiles, letter windows, the moving view, the mailbox and the portraits
 * over the columns. Most tests set up the save, call Enter to load it and wait for the map, then
 * press or click and look at the current state. Changes made to the save after that reach the
 * blocks through RefreshColumns, while commands such as opening a profile ask the save when they
 * are given.
 */
#include <gmock/gmock.h>

#include "data/DataManager.h"
#include "driver/GameDriver.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "map/StateMenuLevel2.h"
#include "map/cursor/MapCursor.h"
#include "map/grid/BlockRules.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "map/grid/LevelBlockV5.h"
#include "map/mail/Mailbox.h"
#include "map/view/MapCamera.h"
#include "map/windows/RowWindows.h"
#include "save/SaveData.h"
#include "shell/SmallScreens.h"
#include "shell/UIManager.h"

namespace {

constexpr char HEADERS[] = "CanvasMenuLevel2/CanvasChild/ScrollView/LevelArea/AntiJitter/LevelCharacters";

StateMenuLevel2& Map() { return Ui().GetState<StateMenuLevel2>(); }

class MapCommands : public testing::TestWithParam<Controls> {
 protected:
  MapCommands() {
    Save().StartNewGame();
    SmallScreen<UIManager::STATE_PROFILE_CONTENTS>::Add(diary);
  }

  // Locks and tutorials are written before the load, so that the map is built from them and no
  // listed tutorial takes over the screen. The map is not complete as soon as its state is
  // entered, hence the wait for IsBuilt before any block is looked up.
  void Enter(std::initializer_list<const char*> letters) {
    for (const char* id : letters) Save().SetLock(id, false);
    for (const char* tutorial : {"TUTORIAL00", "TUTORIAL04", "TUTORIAL11", "TUTORIAL16", "TUTORIAL17", "TUTORIAL21"}) {
      Save().SetTutorialRead(tutorial);
    }
    game.GoTo(UIManager::STATE_LOADGAMEDATA);
    game.GoTo(UIManager::STATE_MENULEVEL);
    game.WaitUntil("the map", [&] { return Map().IsBuilt(); });
    game.Settle();
  }

  // Declared before the driver, so it is destroyed after it and still exists while the game is
  // taken down.
  std::string diary;
  GameDriver game{GameSetup{.controls = GetParam()}};
};

// The empty subclasses exist to give each group of tests its own instantiation, so that a pad test
// is not run with a mouse. The missing prefix leaves the class name at the start of the test name.
class PadCommands : public MapCommands {};
INSTANTIATE_TEST_SUITE_P(, PadCommands, testing::Values(Controls::Pad), testing::PrintToStringParamName());
class PointerCommands : public MapCommands {};
INSTANTIATE_TEST_SUITE_P(, PointerCommands, testing::Values(Controls::Mouse, Controls::Touch),
                         testing::PrintToStringParamName());

TEST_P(PadCommands, TheTopFaceButtonOpensTheProfileOfThePersonWhoseLetterIsSelected) {
  Enter({"0001", "0002"});
  LevelBlockLogicV5* unread = Map().GetLevelBlockLogic("dh", "0002");
  Map().MoveTo(unread, 0, true, true);
  game.Press(engine::PadButton::FaceUp);
  EXPECT_EQ(Ui().CurrentState(), UIManager::STATE_MENULEVEL) << "no profiles before any letter is read";

  // Reading 0001 makes the profiles available as such, but the selected letter is still the unread
  // 0002, so the second press is refused for a different reason than the first.
  Save().SetLetterRead("0001", 0);
  game.Press(engine::PadButton::FaceUp);
  EXPECT_EQ(Ui().CurrentState(), UIManager::STATE_MENULEVEL) << "nor of a person not yet heard from";

  Map().MoveTo(Map().GetLevelBlockLogic("lw", "0001"), 0, true, true);
  game.Press(engine::PadButton::FaceUp);
  game.WaitForState(UIManager::STATE_PROFILE_CONTENTS);
  EXPECT_EQ(Save().GetProfilesLastNameCode(), "lw");
}

TEST_P(PointerCommands, ANameOpensItsWritersProfileOnlyWhenTheyHaveOne) {
  Enter({"0001", "0039", "0048"});
  for (int side = 0; side < 3; ++side) Save().SetLetterRead("0048", side);
  Save().SetLetterRead("0001", 0);
  // Without this the click on jz would do nothing simply because no profile is available yet, and
  // the test would prove nothing about that writer.
  ASSERT_TRUE(Save().IsProfilesAvailable());
  const auto header = [](std::string_view code) { return fmt::format("{}/LevelCharacterV6: [{}]", HEADERS, code); };
  ASSERT_TRUE(game.IsShown(header("jz")));
  game.Click(header("jz"));  // a writer with no profile in this story
  // A change of state may take a frame to show, so the check that nothing happened waits for two.
  game.Frames(2);
  EXPECT_EQ(Ui().CurrentState(), UIManager::STATE_MENULEVEL);
  game.Click(header("lw"));
  game.WaitForState(UIManager::STATE_PROFILE_CONTENTS);
  EXPECT_EQ(Save().GetProfilesLastNameCode(), "lw");
}

TEST_P(PadCommands, TheShouldersStepRoundTheSidesOfTheOpenLetter) {
  Enter({"0001", "0039", "0048"});
  const auto row = [](int side) { return Map().GetLevelBlockLogic(Data().GetPersonNameCode("0048", side), "0048"); };
  Map().MoveTo(row(0), 0, true, true);
  game.Confirm();
  ASSERT_TRUE(Map().Windows().HoldsLetter());
  game.Wait(0.2);
  // The next side after the left is the middle one, and the one before it the right.
  game.Press(engine::PadButton::RightShoulder);
  EXPECT_EQ(Map().LastInteractedLevel(), row(2));
  game.Press(engine::PadButton::RightShoulder);
  EXPECT_EQ(Map().LastInteractedLevel(), row(1));
  // Stepping forward visits the sides in the order 0, 2, 1 and round again. From side 1, two steps
  // back pass side 2 and end on side 0.
  game.Press(engine::PadButton::LeftShoulder);
  game.Press(engine::PadButton::LeftShoulder);
  EXPECT_EQ(Map().LastInteractedLevel(), row(0));
  EXPECT_EQ(Map().Windows().WindowOf(row(0)), 1) << "the windows stay where they opened";

  // A letter of one side has nowhere to go.
  Map().ShowLevelInformation(nullptr, false);
  Map().MoveTo(Map().GetLevelBlockLogic("lw", "0001"), 0, true, true);
  // With one side the round has one stop, so the step ends where it began.
  game.Press(engine::PadButton::RightShoulder);
  EXPECT_EQ(Map().LastInteractedLevel(), Map().GetLevelBlockLogic("lw", "0001"));
}

// A letter is read from its window only once the window has opened: a quick second press does nothing.
TEST_P(PadCommands, AQuickSecondConfirmWhileTheWindowsOpenDoesNotOpenTheLetter) {
  Enter({"0001"});
  Map().MoveTo(Map().GetLevelBlockLogic("lw", "0001"), 0, true, true);
  game.Confirm();
  ASSERT_TRUE(Map().Windows().Window(1).IsShowing());
  game.Confirm();
  // Half a second lets the window finish opening. It also shows that the early press was dropped
  // and not kept for later, since the letter opens on the third press.
  game.Wait(0.5);
  EXPECT_EQ(Ui().CurrentState(), UIManager::STATE_MENULEVEL);
  game.Confirm();
  game.WaitForState(UIManager::STATE_LETTER);
}

TEST_P(PadCommands, TheViewKeepsTheFreeFrameInItsMiddlePart) {
  Enter({"0001", "0002", "0003", "0006", "0016"});
  const engine::Node& frame = game.Find("CanvasMenuLevel2/CanvasChild/ScrollView/LevelArea/AntiJitter/SelectedFrame");
  const float before = Map().Camera().AreaPosition().x;
  game.Tilt(engine::PadAxis::LeftX, 1);
  game.Wait(0.6);
  // The area is what moves: when the view goes right, the area's x becomes smaller.
  EXPECT_LT(Map().Camera().AreaPosition().x, before) << "the view went along";
  // FOLLOW_RIGHT is a share of the 1920 wide screen. Once the frame reaches that line it stays
  // there and the map slides beneath it.
  EXPECT_NEAR(frame.WorldRect().Center().x, MapCursor::FOLLOW_RIGHT * 1920, 2);
  game.Tilt(engine::PadAxis::LeftX, 0);
  game.Wait(1);
  // Letting go of the stick makes the frame settle on a letter, which ends the free movement.
  EXPECT_EQ(Map().Cursor().GetMode(), MapCursor::DPad);
}

TEST_P(PointerCommands, AClickOnAWindowStillOpeningDoesNotOpenTheLetter) {
  Enter({"0001"});
  game.Click(Map().GetLevelBlockLogic("lw", "0001")->Widget());
  const LevelInformationV5& window = Map().Windows().Window(1);
  // The window must already be showing when it is clicked, or the click would not test a window
  // that is still opening.
  ASSERT_TRUE(window.IsShowing());
  game.Click(window.GetNode());
  game.Wait(0.5);
  EXPECT_EQ(Ui().CurrentState(), UIManager::STATE_MENULEVEL);
  game.Click(window.GetNode());
  game.WaitForState(UIManager::STATE_LETTER);
}

TEST_P(PointerCommands, ANameAtTheTopOfAColumnOpensThatPersonsProfile) {
  Enter({"0001", "0002"});
  Save().SetLetterRead("0001", 0);
  const engine::Node& headers = game.Find(HEADERS);
  game.Click(*headers.Find("LevelCharacterV6: [dh]"));
  EXPECT_EQ(Ui().CurrentState(), UIManager::STATE_MENULEVEL) << "not before their letter is read";
  game.Click(*headers.Find("LevelCharacterV6: [lw]"));
  game.WaitForState(UIManager::STATE_PROFILE_CONTENTS);
  EXPECT_EQ(Save().GetProfilesLastNameCode(), "lw");
}

// The open mailbox does not hold the names back; back from the profile, the mailbox is closed with its mail waiting.
TEST_P(PointerCommands, ANameOpensItsProfileAlsoWhileTheMailboxIsOpen) {
  Save().SetLock("0001", false);
  Save().SetLetterRead("0001", 0);
  Save().SetNewEnding("0001", {{{"S1"}, {""}, {""}}}, {"S1", "", ""});
  // A new ending starts a cool-down, and the wait lets it run out before UpdateLevel is called.
  game.Wait(20);
  Save().UpdateLevel("0001");
  // A letter to unlock gives the mailbox something to hold, and it must still be on this list at
  // the end.
  Save().SetLevelsToUnlock(std::vector<std::string>{"0002"});
  Enter({"0001", "0003"});
  game.Click("CanvasMenuLevel2/CanvasChild/ScrollView/GodButton");
  game.Frames(2);
  ASSERT_TRUE(Map().Mail().IsOpen());
  game.Click(*game.Find(HEADERS).Find("LevelCharacterV6: [lw]"));
  game.WaitForState(UIManager::STATE_PROFILE_CONTENTS);
  EXPECT_EQ(Save().GetProfilesLastNameCode(), "lw");
  game.GoTo(UIManager::STATE_MENULEVEL);
  EXPECT_FALSE(Map().Mail().IsOpen());
  EXPECT_TRUE(Map().Mail().IsShown());
  EXPECT_EQ(Save().GetLevelsToUnlock(), std::vector<std::string>{"0002"});
}

}  // namespace

namespace {

class CoolDown : public MapCommands {};
INSTANTIATE_TEST_SUITE_P(, CoolDown, testing::Values(Controls::Mouse), testing::PrintToStringParamName());

TEST_P(CoolDown, ACoolDownThatRunsOutRefreshesItsColumnOnce) {
  Enter({"0001"});
  LevelBlockLogicV5* first = Map().GetLevelBlockLogic("lw", "0001");
  // Unlike the mailbox test, this one does not wait here, because the running cool-down is what it
  // needs.
  Save().SetNewEnding("0001", {{{"L1"}, {}, {}}}, {"S1", "", ""});
  Map().RefreshColumns();
  ASSERT_EQ(first->Look().deco_state, BlockLook::ST_TIME);
  ASSERT_EQ(first->GetBlock().deco_state_, LevelBlockV5::ST_CD) << "the widget watches the cool-down";
  game.Wait(first->Look().cd_all_time + 1);  // past its end, which the block has reported by now
  ASSERT_GT(Save().GetCdPastTime("0001"), first->Look().cd_all_time);
  // What the save says from here on (the whole column locked, so hidden) shows only if it is refreshed again.
  Save().SetLock("0001", true);
  game.Frames(5);
  EXPECT_TRUE(first->IsShown());
}

}  // namespace

namespace {

// Makes the person's picture available by unlocking an album picture they are in.
void Picture(const std::string& code) {
  // The first album picture with the person in it is enough. FAIL needs a function returning void
  // and leaves this helper alone, so the calling test goes on.
  for (const std::string& id : Data().GetImageItems()) {
    if (std::ranges::count(Data().GetImageItem(id)->Characters, code) > 0) {
      Save().UnlockProfilesImage(id);
      return;
    }
  }
  FAIL() << "no picture shows " << code;
}

// The player has read the person's first letter, and so knows their name.
void Know(const std::string& code) {
  // Takes for granted that the person has at least one letter, as front() on an empty list is
  // undefined. Sides by other writers stay unread, so their names are not learnt along with this
  // one.
  const std::string& letter = Data().GetPersonLevelIDs(code).front();
  for (int side = 0; side < Data().GetRowCount(letter); ++side) {
    if (Data().GetPersonNameCode(letter, side) == code) Save().SetLetterRead(letter, side);
  }
}

// The game's own story, whose album has a picture of everyone.
class Portraits : public testing::Test {
 protected:
  GameDriver game{GameSetup{.fixture = ""}};
};

// The portrait over a column tells no more than the player has learnt: nothing, the name, the face, both, and the
// second face that two of them earn. A person not met yet has no column at all.
TEST_F(Portraits, APortraitShowsWhatIsKnownOfItsWriter) {
  struct Case {
    const char* code;
    std::function<void()> learn;
    const char* portrait;
  };
  // The number at the end of a portrait's name tells what is known: 0 nothing, 1 the name, 2 name
  // and face, 3 the face alone. A second face changes the code before it, as in jz2.
  const Case cases[] = {
      {"dh", [] {}, "header_dh_0"},
      {"dh", [] { Know("dh"); }, "header_dh_1"},
      {"dh", [] { Know("dh"), Picture("dh"); }, "header_dh_2"},
      {"pi", [] { Picture("pi"); }, "header_pi_3"},
      {"jz", [] { Know("jz"), Picture("jz"), Save().UnlockProfilesAvatar("jz", 2); }, "header_jz2_2"},
  };
  for (const Case& c : cases) {
    // Each case starts from a new game, so nothing learnt in the case before it carries over. What
    // is learnt now must be in the save before the map is entered, because the portrait is looked
    // at right after that entry.
    Save().StartNewGame();
    for (const std::string& id : Data().GetLevelIDs()) Save().SetLock(id, false);
    for (const char* tutorial : {"TUTORIAL00", "TUTORIAL04", "TUTORIAL11", "TUTORIAL16", "TUTORIAL17", "TUTORIAL21"})
      Save().SetTutorialRead(tutorial);
    c.learn();
    game.GoTo(UIManager::STATE_LOADGAMEDATA);
    game.GoTo(UIManager::STATE_MENULEVEL);
    game.WaitUntil("the map", [&] { return Map().IsBuilt(); });
    game.Settle();
    const engine::Node* header = game.Find(HEADERS).Find(fmt::format("LevelCharacterV6: [{}]", c.code));
    ASSERT_TRUE(header) << c.code;
    const engine::Image* portrait = header->Get<engine::Image>();
    ASSERT_TRUE(portrait && portrait->GetSprite()) << c.portrait;
    EXPECT_EQ(portrait->GetSprite()->Name(), c.portrait);
  }
}

TEST_P(PointerCommands, APersonNotMetYetHasNoPortrait) {
  Enter({"0001"});
  // 0002, the letter by dh, has not been opened; the column of lw shows that the headers
  // themselves are there.
  EXPECT_FALSE(game.IsShown(fmt::format("{}/LevelCharacterV6: [dh]", HEADERS)));
  EXPECT_TRUE(game.IsShown(fmt::format("{}/LevelCharacterV6: [lw]", HEADERS)));
}

}  // namespace
