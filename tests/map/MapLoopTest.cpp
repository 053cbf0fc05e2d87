// The whole round of a game from the map: a letter, its board, what the board gives, and back to the map, where the
// next letter comes in; then the saved game brings the same map back.
#include <gmock/gmock.h>

#include "dialog/DialogManager.h"
#include "dialog/DialogWatch.h"
#include "dialog/StateLoadGameData.h"
#include "driver/GameDriver.h"
#include "driver/LetterReader.h"
#include "driver/Tutorials.h"
#include "letter/ReadingFlow.h"
#include "letter/StateEnding.h"
#include "map/StateMenuLevel2.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "map/mail/Mailbox.h"
#include "map/windows/RowWindows.h"
#include "play/BoardView.h"
#include "play/StatePlay.h"
#include "save/SaveData.h"
#include "shell/SmallScreens.h"
#include "shell/UIManager.h"

namespace {

constexpr char PLAY_BUTTON[] = "CanvasLetter2/BaseAnchor/CanvasChild/GeneralPlatformControls/Play";
constexpr char SUBMIT_BUTTON[] = "CanvasPlay/CanvasChild/GeneralPlatformControls/Submit";
constexpr char ENDING_PAGE[] = "CanvasEnding/BaseAnchor/CanvasChild/Page";
constexpr char MAILBOX_BUTTON[] = "CanvasMenuLevel2/CanvasChild/ScrollView/GodButton";

StateMenuLevel2& Map() { return Ui().GetState<StateMenuLevel2>(); }

// A point in the window on a sentence of the board, `dy` units of the board below its middle.
engine::Vec2 BlockPoint(StatePlay& board, std::string_view id, float dy = 0) {
  const engine::Node& view = *board.View().ViewNode(*board.GetBoard().FindSame(id));
  return view.Parent()->LocalToWorld().Point(view.LocalPosition() + engine::Vec2{0, dy});
}

std::vector<std::string> ShownLetters() {
  std::vector<std::string> shown;
  for (const LevelBlockLogicV5* block : Map().AllLevels()) {
    if (block->IsShown()) shown.push_back(block->level_id_ + ":" + block->name_code_);
  }
  return shown;
}

class MapLoop : public testing::TestWithParam<Controls> {
 protected:
  MapLoop() {
    SmallScreen<UIManager::STATE_OPTIONS>::Add(diary);
    dialogs.Connect();
    Save().StartNewGame();
    // A player who has seen every tutorial: the round is what this looks at.
    ReadEveryTutorial();
  }

  void Confirm(const engine::Node& pointed) {
    if (game.UsesPad()) {
      game.Confirm();
    } else {
      game.Click(pointed);
    }
  }

  // The tutorials on the way, skipped as a player who knows them.
  void CloseDialogs() {
    game.Frames(2);
    while (dialogs.IsOpen()) {
      dialogs.Close();
      game.Frames(2);
    }
  }

  std::string diary;
  GameDriver game{GameSetup{.controls = GetParam()}};
  DialogWatch dialogs;
};
INSTANTIATE_TEST_SUITE_P(, MapLoop, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(MapLoop, ALetterItsBoardAndBackToTheMapWhereTheNextLetterComesIn) {
  game.GoTo(UIManager::STATE_LOADGAMEDATA);
  game.GoTo(UIManager::STATE_MENULEVEL);
  game.WaitUntil("the map", [&] { return Map().IsBuilt(); });
  game.Settle();
  LevelBlockLogicV5* first = Map().GetLevelBlockLogic("lw", "0001");
  ASSERT_TRUE(first);
  game.WaitUntil("the first letter", [&] { return first->IsShown(); });
  CloseDialogs();

  // The map: the letter's window, then the letter.
  Confirm(first->Widget());
  ASSERT_EQ(Map().Windows().WindowOf(first), 1);
  game.Wait(0.2);
  Confirm(Map().Windows().Window(1).GetNode());
  game.WaitForState(UIManager::STATE_LETTER);
  LetterReader reader(game);
  reader.ReadToTheEnd();

  // The letter: on to its board, which takes it as it stands.
  if (game.UsesPad()) {
    game.Press(engine::PadButton::FaceUp);
  } else {
    game.Click(PLAY_BUTTON);
  }
  game.WaitForState(UIManager::STATE_PLAY);
  StatePlay& board = Ui().GetState<StatePlay>();
  game.WaitUntil("the blocks", [&] { return !board.IsEntering(); });
  game.Wait(0.5);
  CloseDialogs();
  // L2 after L3 answers the first letter best.
  if (game.UsesPad()) {
    game.Confirm();  // the hand starts on L2
    game.Press(engine::PadButton::DpadDown);
    game.Confirm();
    game.Wait(0.5);
    game.Press(engine::PadButton::FaceUp);
  } else {
    game.Drag(BlockPoint(board, "L2"), BlockPoint(board, "L3", -40), 20);
    game.Wait(0.5);
    game.Click(SUBMIT_BUTTON);
  }
  // The board waits its cool-down out, then shows what the letter came to.
  game.WaitUntil(
      "the ending", [] { return Ui().CurrentState() == UIManager::STATE_ENDING; }, 180);
  EXPECT_TRUE(Save().HasHistory("0001"));

  // The new ending is read line by line, and the board comes back.
  game.WaitUntil("the board again", [this] {
    if (game.State() == UIManager::STATE_PLAY && !Ui().IsChangingState()) return true;
    const auto& ending = Ui().GetState<StateEnding>();
    if (Ui().CurrentState() == UIManager::STATE_ENDING &&
        (Dialogs().IsInDialog() || (ending.Flow().IsReady() && !ending.IsBusy()))) {
      if (game.UsesPad()) {
        game.Confirm();
      } else {
        game.Click(ENDING_PAGE);
      }
    }
    game.Frames(6);
    return false;
  });

  // Back on the map, once the letter has been answered the next one comes in by the mailbox.
  game.GoTo(UIManager::STATE_MENULEVEL);
  game.WaitUntil("mail", [] { return Map().Mail().Queue().HasWaiting(); });
  if (game.UsesPad()) {
    game.Press(engine::PadButton::TouchPad);  // the select button is the touch pad's on this pad
  } else {
    game.Click(MAILBOX_BUTTON);
  }
  ASSERT_TRUE(Map().Mail().IsOpen());
  if (game.UsesPad()) {
    game.Confirm();
  } else {
    game.Click(MAILBOX_BUTTON);
  }
  game.WaitForMessage();
  game.DismissMessage();
  EXPECT_FALSE(Save().GetLock("0002"));
  const std::vector<std::string> shown = ShownLetters();
  EXPECT_GT(shown.size(), 1u);

  // The saved game brings the same map back.
  game.GoTo(UIManager::STATE_OPTIONS);
  game.GoTo(UIManager::STATE_MENULEVEL);  // which saves it
  game.Restart();
  ASSERT_TRUE(Ui().GetState<StateLoadGameData>().ReadSlot(0));
  Ui().ChangeState(UIManager::STATE_LOADGAMEDATA);
  game.WaitForState(UIManager::STATE_MENULEVEL);
  game.WaitUntil("the map", [&] { return Map().IsBuilt(); });
  EXPECT_EQ(ShownLetters(), shown);
}

}  // namespace
