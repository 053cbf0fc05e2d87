/*
 * Plays the game with virtual pads and checks which screen, menu or window takes each press. Tests
 * on PadOn run once for each pad profile, and the others set up one game of their own. The shared
 * state is the input manager's set of handlers: whatever covers a screen replaces it, and closing
 * the cover must restore it. Tests therefore copy the set beforehand and compare it later, waiting
 * for fades and opening windows in between, since a press sent too early would be lost.
 */
#include <gmock/gmock.h>

#include "dialog/MessageManager.h"
#include "dialog/SaveLoadListManager.h"
#include "dialog/SideMenuManager.h"
#include "driver/GameDriver.h"
#include "driver/LetterReader.h"
#include "driver/PadPlay.h"
#include "driver/Tutorials.h"
#include "engine/platform/Gamepad.h"
#include "extras/StateExtras.h"
#include "framework/GameConfig.h"
#include "front/StateDifficulty.h"
#include "front/StateStart.h"
#include "input/RewiredConsoleInputManager.h"
#include "map/StateMenuLevel2.h"
#include "map/mail/Mailbox.h"
#include "map/windows/RowWindows.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "shell/UIManager.h"

namespace {

using engine::PadAxis;
using engine::PadButton;
// Starts a pad-controlled game with the pad and settings of the current profile. A swapped profile
// confirms with the lower face button and cancels with the right one; the others do the reverse.
class PadOn : public testing::TestWithParam<PadProfile> {
 protected:
  PadOn() : game({.controls = Controls::Pad, .pad = GetParam().pad, .configure = GetParam().configure}) {}

  PadButton ConfirmButton() const { return GetParam().swapped ? PadButton::FaceDown : PadButton::FaceRight; }
  PadButton CancelButton() const { return GetParam().swapped ? PadButton::FaceRight : PadButton::FaceDown; }

  GameDriver game;
};

INSTANTIATE_TEST_SUITE_P(, PadOn, testing::ValuesIn(PadProfiles()), PadProfileName);

TEST_P(PadOn, ConfirmAndCancelLieWhereThatPadHasThem) {
  // A desktop learns which pad it has when the options name its buttons.
  game.GoTo(UIManager::STATE_OPTIONS);
  EXPECT_EQ(GameConfig::Instance().OKCANCEL_REVERT, GetParam().swapped);
  // Each screen's handler swaps them itself, so every screen is asked.
  const struct {
    int screen, back_to;
  } BACKS[] = {
      {UIManager::STATE_DIFFICULTY, UIManager::STATE_START},    {UIManager::STATE_OPTIONS, UIManager::STATE_START},
      {UIManager::STATE_HELP, UIManager::STATE_START},          {UIManager::STATE_MUSICS, UIManager::STATE_EXTRAS},
      {UIManager::STATE_ALBUM, UIManager::STATE_EXTRAS},        {UIManager::STATE_EVENTS, UIManager::STATE_EXTRAS},
      {UIManager::STATE_ACHIEVEMENTS, UIManager::STATE_EXTRAS},
  };
  for (const auto& back : BACKS) {
    SCOPED_TRACE(back.screen);
    game.GoTo(UIManager::STATE_START);
    // The collections are entered directly, without passing through the extras hub, so the hub is
    // told where it was opened from.
    Ui().GetState<StateExtras>().CameFromState = UIManager::STATE_START;
    game.GoTo(back.screen);
    game.Press(CancelButton());
    game.WaitForState(back.back_to);
  }
  game.GoTo(UIManager::STATE_DIFFICULTY);
  game.Press(ConfirmButton());
  // Confirming starts the screen's disappearance, which is enough to show that the press was taken
  // as a confirm.
  EXPECT_EQ(Ui().GetState<StateDifficulty>().DifficultyState(), StateDifficulty::STATE_DISAPPEARING);
}

// The swap is the build's until the options screen asks for the pad's model, and a pad changed meanwhile does not
// change it until they ask again.
TEST(PadModel, TheSwapFollowsThePadOnlyWhenTheOptionsAskForIt) {
  GameDriver game({.controls = Controls::Pad, .pad = VirtualPad::Layout::Xbox});
  EXPECT_FALSE(GameConfig::Instance().OKCANCEL_REVERT);
  game.GoTo(UIManager::STATE_OPTIONS);
  EXPECT_TRUE(GameConfig::Instance().OKCANCEL_REVERT);
  game.GoTo(UIManager::STATE_START);
  game.UnplugPad();
  game.PlugPad(VirtualPad::Layout::PlayStation);
  // Gives the game a few frames in which it could notice the new pad, so that the unchanged swap
  // means something.
  game.Frames(3);
  EXPECT_TRUE(GameConfig::Instance().OKCANCEL_REVERT);
  game.GoTo(UIManager::STATE_OPTIONS);
  EXPECT_FALSE(GameConfig::Instance().OKCANCEL_REVERT);
}

TEST_P(PadOn, LeadsFromTheOpeningPagesThroughTheOptionsToTheFirstStoryWithNoPointer) {
  game.WaitForState(UIManager::STATE_OPENING);
  // Confirms once a second until the opening is left, so the test does not depend on the number of
  // pages.
  while (game.State() == UIManager::STATE_OPENING) {
    game.Confirm();
    game.Wait(1);
  }
  game.WaitForState(UIManager::STATE_START, 60);
  SelectOnTitle(game, StateStart::Entry::Options);
  game.Confirm();
  game.WaitForState(UIManager::STATE_OPTIONS);
  game.Cancel();
  game.WaitForState(UIManager::STATE_START);
  SelectOnTitle(game, StateStart::Entry::Start);
  game.Confirm();
  game.WaitForState(UIManager::STATE_DIFFICULTY);
  game.Confirm();
  game.WaitForState(UIManager::STATE_STORY);
}

TEST_P(PadOn, AHeldDirectionLetsGoWhenThePadIsUnpluggedAndAPadPluggedInAgainWorks) {
  // The d-pad and the stick reach the title by different roads: buttons, and an axis that centres.
  for (const PadButton direction : {PadButton::DpadDown, PadButton::StickDown}) {
    SCOPED_TRACE(static_cast<int>(direction));
    game.GoTo(UIManager::STATE_START);
    const StateStart& title = Ui().GetState<StateStart>();
    const int entries = static_cast<int>(title.MenuEntries().size());
    game.Hold(direction);
    // Stops the hold halfway between two repeats: the repeating has begun, and unplugging does not
    // coincide with a step.
    game.Wait(ConsoleInputHandler::BUTTON_DELAY + ConsoleInputHandler::BUTTON_REPEAT / 2);
    game.UnplugPad();
    // Read after the unplugging, so steps made during the hold are allowed; from here on the
    // selection must stand still.
    const int let_go_at = title.SelectedEntry();
    game.Wait(1);
    EXPECT_EQ(title.SelectedEntry(), let_go_at);

    game.PlugPad(GetParam().pad);
    game.Press(direction);
    // One press moves one entry, wrapping from the last to the first: with 5 entries, 4 leads to
    // 0.
    EXPECT_EQ(title.SelectedEntry(), (let_go_at + 1) % entries);
    // A hold that survived the unplugging would start to repeat within this second.
    game.Wait(1);
    EXPECT_EQ(title.SelectedEntry(), (let_go_at + 1) % entries);
    // Leaves the title so that the second direction begins with a fresh entry into it.
    game.GoTo(UIManager::STATE_OPTIONS);
  }
}

TEST_P(PadOn, OpensReadsAndPlaysTheFirstLetterFromTheMapAndTheSideMenuGivesThePadBack) {
  Save().StartNewGame();
  // The tutorials speak over what this looks at.
  ReadEveryTutorial();
  game.GoTo(UIManager::STATE_LOADGAMEDATA);
  game.GoTo(UIManager::STATE_MENULEVEL);
  auto& map = Ui().GetState<StateMenuLevel2>();
  game.WaitUntil("the map", [&] { return map.IsBuilt(); });
  game.Settle();
  auto& manager = *RewiredConsoleInputManager::Instance();
  // A copy, not a reference, so it still holds the map's handlers after the side menu has put in
  // its own.
  const auto on_the_map = manager.Handlers();

  game.Press(PadButton::Start);
  game.WaitUntil("the side menu", [] { return SideMenu().IsShown(); });
  EXPECT_NE(manager.Handlers(), on_the_map);
  game.Cancel();
  // It gives the pad back once it has faded out.
  game.WaitUntil(
      "the map's pad", [&] { return manager.Handlers() == on_the_map; }, 2);

  // The first confirm opens the window of the letter, and the second enters the letter from there.
  game.Confirm();
  game.Wait(0.2);  // the letter's window opens before it can be read from
  game.Confirm();
  game.WaitForState(UIManager::STATE_LETTER);
  game.log.Take("ui-letter.bundle");
  LetterReader reader(game);
  // The letter is read through before the upper face button is pressed to play it.
  reader.ReadToTheEnd();
  game.Press(PadButton::FaceUp);
  game.WaitForState(UIManager::STATE_PLAY);
}

TEST_P(PadOn, TheMapsMailboxOpensByTheTouchPadAndBySelectWhereThePadHasNoTouchPadForIt) {
  Save().StartNewGame();
  ReadEveryTutorial();
  // The mailbox shows once the first letter stands at its best, when its cool-down is over.
  Save().SetLock("0001", false);
  Save().SetNewEnding("0001", {{{"L1"}, {}, {}}}, {"S1", "", ""});
  // Lets the cool-down pass before the level is updated; mail is then waited for on the map.
  game.Wait(20);
  Save().UpdateLevel("0001");
  Save().SetLevelsToUnlock(std::vector<std::string>{"0002"});
  game.GoTo(UIManager::STATE_LOADGAMEDATA);
  game.GoTo(UIManager::STATE_MENULEVEL);
  const Mailbox& mailbox = Ui().GetState<StateMenuLevel2>().Mail();
  game.WaitUntil("mail", [&] { return mailbox.Queue().HasWaiting(); });
  game.Settle();

  // The touch pad opens the mailbox under each profile, Select only where the profile says so.
  for (const PadButton button : {PadButton::Select, PadButton::TouchPad}) {
    SCOPED_TRACE(static_cast<int>(button));
    const bool opens = button == PadButton::TouchPad || GetParam().select_opens_mailbox;
    game.Press(button);
    game.Frames(2);
    EXPECT_EQ(mailbox.IsOpen(), opens);
    // The same button closes what it opened. Where Select does nothing, the second press must not
    // open the mailbox either.
    game.Press(button);
    game.Frames(2);
    EXPECT_FALSE(mailbox.IsOpen());
  }
}

TEST(PadHandlers, TheTitlesStartButtonTriesTheRumbleOnlyInDebugMode) {
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    GameDriver game(
        {.controls = Controls::Pad, .configure = [debug](GameConfig& config) { config.DEBUG_MODE = debug; }});
    game.GoTo(UIManager::STATE_START);
    game.Press(PadButton::Start);
    EXPECT_EQ(engine::Gamepad::IsRumbling(), debug);
    // The press must also leave the title where it is, with or without the rumble.
    EXPECT_EQ(game.State(), UIManager::STATE_START);
  }
}

TEST(PadHandlers, TheMapTakesNoPressWhileTheHandheldSavesBehindBlack) {
  GameDriver game({.controls = Controls::Pad, .configure = PadProfileNamed("Handheld").configure});
  Save().StartNewGame();
  ReadEveryTutorial();
  game.GoTo(UIManager::STATE_LOADGAMEDATA);
  game.GoTo(UIManager::STATE_MENULEVEL);
  auto& map = Ui().GetState<StateMenuLevel2>();
  game.WaitUntil("the map", [&] { return map.IsBuilt(); });
  game.Settle();

  // The callback is called by hand, which brings up the black screen without waiting for the game
  // to save.
  DataSaver::PlaySaveAnimationCallback();
  game.WaitUntil("black", [] { return Ui().IsSavingInBlack(); });
  game.Confirm();
  game.Wait(0.5);
  EXPECT_FALSE(map.Windows().HoldsLetter());
  DataSaver::StopSaveAnimationCallback();
  game.WaitUntil("the map again", [] { return !Ui().IsSavingInBlack(); });
  // The same press and the same wait now open the letter, which shows that the black screen was
  // what held the first one back.
  game.Confirm();
  game.Wait(0.5);
  EXPECT_TRUE(map.Windows().HoldsLetter());
}

// Something that covers the screen and takes the pad, and the way back from it.
struct Cover {
  const char* name;
  void (*open)(GameDriver&);
  void (*close)(GameDriver&);
};

// Cancels, screen by screen, until the title is back.
void BackToTheTitle(GameDriver& game) {
  // Tries at most three times and does not fail by itself; the caller's wait for the title does
  // that. A collection needs two cancels, one to the hub and one to the title.
  for (int step = 0; step < 3 && game.State() != UIManager::STATE_START; ++step) {
    game.Cancel();
    game.Settle();
  }
}

// A collection of the extras, entered as from the hub that the title opened.
template <int STATE>
void OpenCollection(GameDriver& game) {
  // Without this the hub would not know that cancelling it leads to the title.
  Ui().GetState<StateExtras>().CameFromState = UIManager::STATE_START;
  game.GoTo(STATE);
}

// Each row opens its cover from the title and must lead back there. The close step differs: most
// covers take a cancel, the screen adjustment takes a confirm, and the question is answered with
// no so that the game goes on.
const Cover COVERS[] = {
    {"options", [](GameDriver& game) { game.GoTo(UIManager::STATE_OPTIONS); }, [](GameDriver& game) { game.Cancel(); }},
    {"difficulty", [](GameDriver& game) { game.GoTo(UIManager::STATE_DIFFICULTY); },
     [](GameDriver& game) { game.Cancel(); }},
    {"adjust screen", [](GameDriver& game) { game.GoTo(UIManager::STATE_ADJUSTSCREEN); },
     [](GameDriver& game) { game.Confirm(); }},
    {"help", [](GameDriver& game) { game.GoTo(UIManager::STATE_HELP); }, [](GameDriver& game) { game.Cancel(); }},
    {"question",
     [](GameDriver& game) {
       SelectOnTitle(game, StateStart::Entry::Exit);
       game.Confirm();
       game.WaitForMessage();
     },
     [](GameDriver& game) { game.AnswerQuestion(false); }},
    {"save list",
     [](GameDriver& game) {
       SelectOnTitle(game, StateStart::Entry::Load);
       game.Confirm();
       // The list counts as opened while it is still opening, so both conditions are needed before
       // it can be cancelled.
       game.WaitUntil("the list of saves", [] { return SaveLoadList().IsOpened() && !SaveLoadList().IsOpening(); });
     },
     [](GameDriver& game) {
       game.Cancel();
       game.WaitUntil("the list to close", [] { return !SaveLoadList().IsOpened(); });
     }},
    {"extras", OpenCollection<UIManager::STATE_EXTRAS>, BackToTheTitle},
    {"music player", OpenCollection<UIManager::STATE_MUSICS>, BackToTheTitle},
    {"album", OpenCollection<UIManager::STATE_ALBUM>, BackToTheTitle},
    {"events", OpenCollection<UIManager::STATE_EVENTS>, BackToTheTitle},
    {"documents", OpenCollection<UIManager::STATE_DOCUMENTS>, BackToTheTitle},
    {"achievements", OpenCollection<UIManager::STATE_ACHIEVEMENTS>, BackToTheTitle},
};

TEST(PadHandlers, WhateverCoveredTheTitleGivesThePadBackAsItWas) {
  GameDriver game({.controls = Controls::Pad});
  // With a saved game, so that the title offers the list of saves.
  DataSaver::SaveGameData(1);
  DataSaver::HasExistingData = true;
  // Leaves for the logo and comes back, so that the title is entered anew with the saved game in
  // place.
  game.GoTo(UIManager::STATE_LOGO);
  game.GoTo(UIManager::STATE_START);
  auto& manager = *RewiredConsoleInputManager::Instance();
  const auto before = manager.Handlers();
  // With an empty set the comparisons below would say little about giving the pad back.
  ASSERT_FALSE(before.empty());
  // The covers share one game, so a handler left behind by one of them would also upset the rows
  // after it.
  for (const Cover& cover : COVERS) {
    SCOPED_TRACE(cover.name);
    cover.open(game);
    game.Settle();
    // Proves that the cover did take the pad; without this, a cover that failed to open would pass
    // unnoticed.
    EXPECT_NE(manager.Handlers(), before);
    cover.close(game);
    game.WaitForState(UIManager::STATE_START);
    EXPECT_EQ(manager.Handlers(), before);
  }
}

}  // namespace
