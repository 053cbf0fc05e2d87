#include <algorithm>
#include <random>

#include "PlayDriver.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "play/MoveRules.h"
#include "play/PadCursor.h"
#include "save/SaveData.h"

namespace {

using engine::PadButton;

std::vector<std::string> AllIds(const Board& board) {
  std::vector<std::string> ids;
  for (const BlockColumn& column : board.Columns()) {
    for (const BlockPtr& block : column) ids.push_back(block->SentenceID());
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Any run of presses keeps every block on the board once, and no put-down leaves the board illegal.
TEST(BoardPad, RandomPressesNeverLoseOrDoubleABlockNorLeaveAnIllegalBoard) {
  PlayDriver game(Controls::Pad);
  std::mt19937 random(8);
  constexpr PadButton PRESSES[] = {PadButton::DpadLeft, PadButton::DpadRight, PadButton::DpadDown,
                                   PadButton::DpadUp,   PadButton::DpadDown,  PadButton::FaceRight};
  for (const char* level : {"0006", "0022", "0048"}) {
    game.OpenBoard(level);
    const std::vector<std::string> start = AllIds(game.Board().GetBoard());
    const Arrangement initial = game.Board().GetBoard().Ids();
    int changes = 0;
    for (int step = 0; step < 150; ++step) {
      game.Press(PRESSES[random() % std::size(PRESSES)]);
      if (random() % 25 == 0) game.Cancel();
      const Board& board = game.Board().GetBoard();
      ASSERT_EQ(AllIds(board), start) << level << " at step " << step << ": " << game.Columns();
      if (!game.Board().HandCursorHolding()) {
        ASSERT_TRUE(MoveRules::CheckLimitBlocks(Data(), board.Ids(), board.RowCount())) << game.Columns();
      }
      changes += board.Ids() != initial;
    }
    EXPECT_GT(changes, 0) << level << ": the presses never moved a block";
    game.Cancel();  // puts a held block back, or leaves for the map
    game.Settle();
  }
}

class BoardFaults : public testing::Test {
 protected:
  PlayDriver game;
};

TEST_F(BoardFaults, BlocksTakeNoInputWhileTheyAreBeingDealt) {
  game.Settle();
  game.Board().SetLevelID("0001");
  game.GoTo(UIManager::STATE_PLAY);
  ASSERT_TRUE(game.Board().IsEntering());
  // Where L2 will be dealt: a drag there now finds the slips still hidden and must not empty the board on release.
  game.Drag(Driver::Target(game.At("L2")), Driver::Target(game.At("L3", -40)), 6);
  game.WaitUntil("the blocks", [&] { return !game.Board().IsEntering(); });
  game.SkipTutorials();
  EXPECT_EQ(game.Columns(), "L1 L2 L3 L4");
  game.DragBlock("L2", game.At("L3", -40));
  EXPECT_EQ(game.Columns(), "L1 L3 L2 L4");
}

// Reset and Retry deal the slips again; until the last one is down, a drag moves the letter, not a slip.
TEST_F(BoardFaults, SlipsDealtAgainTakeNoDragUntilTheyAreAllDown) {
  game.OpenBoard("0001");
  game.DragBlock("L2", game.At("L3", -40));
  ASSERT_EQ(game.Columns(), "L1 L3 L2 L4");
  game.Click("CanvasPlay/CanvasChild/GeneralPlatformControls/Reset");
  game.Frames(2);
  game.Drag(Driver::Target(game.At("L2")), Driver::Target(game.At("L3", -40)), 6);
  game.Wait(1);
  EXPECT_EQ(game.Columns(), "L1 L2 L3 L4");
  game.DragBlock("L2", game.At("L3", -40));
  EXPECT_EQ(game.Columns(), "L1 L3 L2 L4");
}

TEST_F(BoardFaults, TheWheelMovesNoBlockThatIsOnlyPressed) {
  game.OpenBoard("0001");
  const engine::Vec2 rest = game.ViewOf("L2").AnchoredPosition();
  game.Down(Driver::Target(game.At("L2")));
  game.Wheel(-4);
  game.Frames(10);
  game.Up();
  game.Wait(0.5);
  EXPECT_EQ(game.Columns(), "L1 L2 L3 L4");
  EXPECT_EQ(game.ViewOf("L2").AnchoredPosition(), rest);
}

TEST_F(BoardFaults, EnteringDuringACoolDownEndsTheEntryAndTheCountdownGoesOn) {
  game.OpenBoard("0001");
  game.DragBlock("L2", game.At("L3", -40));
  game.Submit();
  ASSERT_EQ(game.Board().GetStage(), StatePlay::STAGE_CD);
  game.GoTo(UIManager::STATE_MENULEVEL);
  game.Board().EndingIds.reset();
  game.GoTo(UIManager::STATE_PLAY);
  game.WaitUntil(
      "the entry", [&] { return !game.Board().IsEntering(); }, 3);
  EXPECT_EQ(game.Board().GetStage(), StatePlay::STAGE_CD);
  EXPECT_EQ(game.Columns(), "L1 L3 L2 L4_1 aL1_1");
  game.WaitForState(UIManager::STATE_ENDING, 12);
}

// The seal counts the cool-down once, in the red of a board before the switch, and is put away with it.
TEST_F(BoardFaults, TheCountdownFigurePlaysOnceWhileTheNewEndingWaits) {
  auto& red = game.Find<engine::Skeleton>("CanvasPlay/CanvasChild/CdBarRed");
  auto& blue = game.Find<engine::Skeleton>("CanvasPlay/CanvasChild/CdBarBlue");
  auto& broken = game.Find<engine::Skeleton>("CanvasPlay/CanvasChild/CdBroken");
  game.OpenBoard("0001");
  EXPECT_FALSE(red.IsEnabled());
  game.DragBlock("L2", game.At("L3", -40));
  game.Submit();
  game.Wait(3);
  EXPECT_TRUE(red.IsEnabled());
  EXPECT_FALSE(blue.IsEnabled());
  EXPECT_FALSE(broken.IsEnabled());
  ASSERT_NE(red.CurrentAnimation(), nullptr);
  EXPECT_FALSE(red.IsLooping());
  EXPECT_NEAR(red.AnimationTime(), 3, 0.25);
  // The rewritten sentence runs with wet ink in its writer's colour; the others keep their plain slips.
  const engine::Material* look = game.ViewOf("L4_1").Get<engine::Image>()->GetMaterial();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->ShaderName(), "Custom/Countdown");
  EXPECT_TRUE(look->IsKeywordEnabled("EFF_ON"));
  EXPECT_EQ(look->GetColor(), Data().GetPersonFigColor(Data().GetPersonNameCode("0001", 0)));
  EXPECT_EQ(game.ViewOf("L2").Get<engine::Image>()->GetMaterial(), nullptr);
  // Its words wait for the end of the countdown: over the moving stripes they would not read.
  const auto text_alpha = [&](std::string_view id) {
    return game.ViewOf(id).Require("Text").Require<engine::CanvasGroup>().Alpha();
  };
  EXPECT_EQ(text_alpha("L4_1"), 0);
  EXPECT_EQ(text_alpha("L2"), 1);
  game.WaitForState(UIManager::STATE_ENDING, 12);
  EXPECT_FALSE(red.IsEnabled());
  game.GoTo(UIManager::STATE_PLAY);
  game.WaitUntil(
      "the result", [&] { return !game.Board().IsEntering(); }, 3);
  EXPECT_EQ(game.ViewOf("L4_1").Get<engine::Image>()->GetMaterial(), nullptr);
  EXPECT_EQ(text_alpha("L4_1"), 1);
}

TEST_F(BoardFaults, AStoredBoardNamingAMissingSentenceStartsFromTheBeginning) {
  auto entry = std::make_shared<SequenceSave>();
  entry->Init();
  entry->rowcount_ = 1;
  entry->se_sequence_[0] = {"L1", "L3", "L9", "L4"};
  entry->rank_id_[0] = "BAD1";
  Save().AddToHistory("0001", entry);
  game.OpenBoard("0001");
  EXPECT_GE(game.log.Take("L9"), 1);
  EXPECT_GE(game.log.Take("does not fit the letter"), 1);
  EXPECT_EQ(game.Columns(), "L1 L2 L3 L4");
}

TEST_F(BoardFaults, TheBrokenCountdownLeadsNowhereOnceTheBoardIsLeft) {
  game.OpenBoard("0070");
  game.DragBlock("L2", game.At("L3", -40));
  game.Submit();
  ASSERT_EQ(game.Board().GetStage(), StatePlay::STAGE_EX);
  game.Wait(1);
  game.GoTo(UIManager::STATE_MENULEVEL);
  game.Wait(10);
  EXPECT_EQ(game.State(), UIManager::STATE_MENULEVEL);
  EXPECT_FALSE(Save().GetTutorialRead("TUTORIAL70"));
}

TEST_F(BoardFaults, TheBrokenCountdownSoundsOnceAndThenStartsTheClosingStory) {
  game.OpenBoard("0070");
  game.DragBlock("L2", game.At("L3", -40));
  game.Submit();
  ASSERT_EQ(game.Board().GetStage(), StatePlay::STAGE_EX);
  game.Wait(2);
  const auto& broken = game.Find<engine::Skeleton>("CanvasPlay/CanvasChild/CdBroken");
  EXPECT_TRUE(broken.IsEnabled());
  EXPECT_FALSE(game.Find<engine::Skeleton>("CanvasPlay/CanvasChild/CdBarRed").IsEnabled());
  EXPECT_NEAR(broken.AnimationTime(), 2, 0.25);
  game.WaitForState(UIManager::STATE_STORY, 12);
  EXPECT_TRUE(Save().GetTutorialRead("TUTORIAL70"));
  // Only the untouched letter is on record: no ending, no attempt.
  ASSERT_EQ(Save().GetHistories("0070").size(), 1u);
  EXPECT_EQ(Save().GetLastHistory("0070")->rank_id_[0], "BAD1");
  EXPECT_FALSE(Save().GetInCd("0070"));
}

}  // namespace

// Carried down, back up and down again in quick succession, the slips glide three times over one another; the pad's
// Submit waits until the last of those glides has ended, not only the first two.
TEST(BoardPadSubmit, WaitsForTheLastOfOverlappingGlides) {
  PlayDriver game(Controls::Pad);
  game.OpenBoard("0001");
  game.Confirm();  // the hand starts on L2
  game.Press(PadButton::DpadDown);
  game.Wait(0.12);
  game.Press(PadButton::DpadUp);
  game.Wait(0.12);
  game.Press(PadButton::DpadDown);
  const double third = engine::Time::Now();
  game.Confirm();
  EXPECT_EQ(game.Columns(), "L1 L3 L2 L4");
  // Past the end of the second glide, before that of the third.
  game.WaitUntil("the second glide's end", [&] { return engine::Time::Now() > third + 0.22; });
  game.Press(PadButton::FaceUp);
  EXPECT_EQ(game.Board().GetStage(), StatePlay::STAGE_NEW) << "submitted while the third glide went on";
  game.Wait(0.3);
  game.Press(PadButton::FaceUp);
  EXPECT_NE(game.Board().GetStage(), StatePlay::STAGE_NEW);
}
