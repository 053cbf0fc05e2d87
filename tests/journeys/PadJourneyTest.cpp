// The game played with nothing but a pad, on every build that has one: not one pointer event is sent.
#include <gmock/gmock.h>

#include "dialog/DialogManager.h"
#include "dialog/FiledGames.h"
#include "dialog/MessageManager.h"
#include "dialog/SideMenuChoice.h"
#include "dialog/SideMenuManager.h"
#include "driver/GameDriver.h"
#include "driver/LetterReader.h"
#include "driver/PadPlay.h"
#include "extras/StateExtras.h"
#include "framework/GameConfig.h"
#include "front/StateOptions.h"
#include "input/RewiredConsoleInputManager.h"
#include "journeys/JourneyScreens.h"
#include "map/StateMenuLevel2.h"
#include "play/StatePlay.h"
#include "save/SaveData.h"
#include "shell/UIManager.h"

namespace {

using engine::PadButton;

constexpr int MOST_OPTION_ROWS = 20;

bool IsSpokenTo() {
  const Message* message = Messages().CurrentMessage();
  return Dialogs().IsInDialog() || (message && message->state_ == Message::STATE_SHOWN);
}

class PadJourney : public testing::TestWithParam<PadProfile> {
 protected:
  // A build whose picture may be fitted to the screen, as a television may need.
  PadJourney()
      : game({.controls = Controls::Pad,
              .pad = GetParam().pad,
              .configure = [configure = GetParam().configure](GameConfig& config) {
                configure(config);
                config.SCREEN_ADJUSTABLE = true;
              }}) {
    journey_screens::Record(game, entered);
  }

  StateMenuLevel2& Map() { return Ui().GetState<StateMenuLevel2>(); }
  std::vector<const ConsoleInputHandler*> Handlers() { return RewiredConsoleInputManager::Instance()->Handlers(); }

  // Confirms whatever speaks, a scene, a tutorial or a message, until `done` holds.
  void ConfirmUntil(std::string_view what, const std::function<bool()>& done) {
    game.WaitUntil(
        what,
        [&] {
          if (done()) return true;
          if (IsSpokenTo()) game.Confirm();
          game.Wait(0.25);
          return false;
        },
        120);
  }
  void ReadWhatSpeaks() {
    game.Wait(0.5);
    ConfirmUntil("the speech to end", [] { return !IsSpokenTo(); });
  }

  void ArriveOnTheMap() {
    game.WaitForState(UIManager::STATE_MENULEVEL, 60);
    game.WaitUntil("the map", [&] { return Map().IsBuilt(); });
    ReadWhatSpeaks();
    game.Settle();
  }

  void WaitForTheBoard() {
    game.WaitForState(UIManager::STATE_PLAY);
    game.WaitUntil("the blocks", [] { return !Ui().GetState<StatePlay>().IsEntering(); });
    ReadWhatSpeaks();
  }

  // Through the opening pages, or the logos after a restart.
  void WalkToTheTitle() {
    ConfirmUntil("the title", [&] {
      if (game.State() == UIManager::STATE_OPENING) game.Confirm();
      return game.State() == UIManager::STATE_START && !Ui().IsChangingState();
    });
    game.Settle();
  }

  // Opens the map's side menu and chooses one of its entries.
  void FromTheSideMenu(std::string_view name) { ::FromTheSideMenu(game, name); }

  // Walks the list of saves to its first slot, which takes the first game filed.
  void ChooseTheFirstSlot() {
    WaitForSlots(game);
    while (SaveLoadList().Selected() > 1) game.Press(PadButton::DpadUp);
    if (SaveLoadList().Selected() == 0) game.Press(PadButton::DpadRight);
    ASSERT_EQ(SaveLoadList().Selected(), 1);
    game.Confirm();
  }

  // Selects an entry of the hub, enters its collection and leaves it again. The entries run Musics, Album, Documents,
  // Achievements.
  void VisitFromTheHub(int entry, int state) {
    SCOPED_TRACE(state);
    while (Ui().GetState<StateExtras>().SelectedIndex() != entry) game.Press(PadButton::DpadRight);
    game.Confirm();
    game.WaitForState(state);
    game.Cancel();
    game.WaitForState(UIManager::STATE_EXTRAS);
  }

  GameDriver game;
  std::set<int> entered;
};
INSTANTIATE_TEST_SUITE_P(, PadJourney, testing::ValuesIn(PadProfiles()), PadProfileName);

TEST_P(PadJourney, FromTheOpeningPagesThroughALetterASaveALoadTheOptionsTheHelpAndEveryCollection) {
  // The start road and a new game, through its first scene.
  game.WaitForState(UIManager::STATE_OPENING);
  WalkToTheTitle();
  SelectOnTitle(game, StateStart::Entry::Start);
  game.Confirm();
  game.WaitForState(UIManager::STATE_DIFFICULTY);
  game.Confirm();
  game.WaitForState(UIManager::STATE_STORY);
  ConfirmUntil("the map", [&] { return game.State() == UIManager::STATE_MENULEVEL; });
  ArriveOnTheMap();
  const auto on_the_map = Handlers();

  // The first letter: its window, the letter read to its end, and its board solved.
  game.Confirm();
  game.Wait(0.3);
  game.Confirm();
  game.WaitForState(UIManager::STATE_LETTER);
  LetterReader(game).ReadToTheEnd();
  game.Press(PadButton::FaceUp);
  WaitForTheBoard();
  // L3 before L2 answers it best: the hand starts on L2, carries it one place down and puts it there.
  game.Confirm();
  game.Press(PadButton::DpadDown);
  game.Confirm();
  game.Wait(0.5);
  game.Press(PadButton::FaceUp);
  game.WaitForState(UIManager::STATE_ENDING, 180);
  ConfirmUntil("the board again", [&] {
    if (game.State() == UIManager::STATE_ENDING && !Ui().IsChangingState()) game.Confirm();
    return game.State() == UIManager::STATE_PLAY;
  });
  EXPECT_EQ(Save().GetSelectedEndingId("0001", 0, false), "S1");
  WaitForTheBoard();
  game.Cancel();
  ArriveOnTheMap();
  EXPECT_EQ(Handlers(), on_the_map);

  // Filed in a slot; then, after a fresh start, loaded from the title.
  FromTheSideMenu("Save");
  ChooseTheFirstSlot();
  game.AnswerQuestion(true);
  game.DismissMessage();
  ASSERT_TRUE(DataSaver::Check(1));
  EXPECT_EQ(Handlers(), on_the_map);
  game.Restart();
  WalkToTheTitle();
  SelectOnTitle(game, StateStart::Entry::Load);
  game.Confirm();
  game.AnswerQuestion(false);  // not the auto-save
  ChooseTheFirstSlot();
  game.AnswerQuestion(true);
  ArriveOnTheMap();
  EXPECT_EQ(Ui().PreviousState(), UIManager::STATE_LOADGAMEDATA);
  EXPECT_EQ(Save().GetSelectedEndingId("0001", 0, false), "S1");
  const auto on_the_loaded_map = Handlers();

  // The options, the fitting of the picture from them, and back; then the help.
  FromTheSideMenu("Options");
  game.WaitForState(UIManager::STATE_OPTIONS);
  const auto& options = Ui().GetState<StateOptions>();
  for (int row = 0; row < MOST_OPTION_ROWS && options.SelectedRow() != "ADJUST_SCREEN"; ++row) {
    game.Press(PadButton::DpadDown);
  }
  game.Confirm();
  game.WaitForState(UIManager::STATE_ADJUSTSCREEN);
  game.Confirm();
  game.WaitForState(UIManager::STATE_OPTIONS);
  game.Cancel();
  ArriveOnTheMap();
  EXPECT_EQ(Handlers(), on_the_loaded_map);
  FromTheSideMenu("Help");
  game.WaitForState(UIManager::STATE_HELP);
  game.Cancel();
  ArriveOnTheMap();
  EXPECT_EQ(Handlers(), on_the_loaded_map);

  // Every collection of the extras, and the events by the album's switch.
  FromTheSideMenu("Extras");
  game.WaitForState(UIManager::STATE_EXTRAS);
  VisitFromTheHub(0, UIManager::STATE_MUSICS);
  VisitFromTheHub(2, UIManager::STATE_DOCUMENTS);
  VisitFromTheHub(3, UIManager::STATE_ACHIEVEMENTS);
  while (Ui().GetState<StateExtras>().SelectedIndex() != 1) game.Press(PadButton::DpadRight);
  game.Confirm();
  game.WaitForState(UIManager::STATE_ALBUM);
  game.Press(PadButton::FaceLeft);
  game.WaitForState(UIManager::STATE_EVENTS);
  game.Cancel();
  game.WaitForState(UIManager::STATE_EXTRAS);
  game.Cancel();
  ArriveOnTheMap();
  EXPECT_EQ(Handlers(), on_the_loaded_map);

  // The people of the story, and one of them.
  FromTheSideMenu("Profiles");
  game.WaitForState(UIManager::STATE_PROFILES);
  game.Confirm();
  game.WaitForState(UIManager::STATE_PROFILE_CONTENTS);
  game.Cancel();
  game.WaitForState(UIManager::STATE_PROFILES);
  game.Cancel();
  ArriveOnTheMap();
  EXPECT_EQ(Handlers(), on_the_loaded_map);
  EXPECT_EQ(entered, journey_screens::BY_PAD);
}

}  // namespace
