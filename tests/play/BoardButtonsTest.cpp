#include "PlayDriver.h"
#include "engine/core/Strings.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"
#include "save/SaveData.h"

namespace {

class BoardButtons : public testing::Test {
 protected:
  void Click(const std::string& bookmark) {
    game.Click("CanvasPlay/CanvasChild/GeneralPlatformControls/" + bookmark);
    game.Frames(2);
  }
  PlayDriver game;
};

// Z1 removes L2; once its ending has been read, Retry puts L2 back before the last sentence.
TEST_F(BoardButtons, RetryStartsFromTheShownResultWithDeletedSentencesBack) {
  game.OpenBoard("0002");
  game.DragBlock("L3", game.At("L2", 40));
  game.Submit();
  EXPECT_EQ(game.Board().EndingIds->at(0), "Z1");
  game.WaitForState(UIManager::STATE_ENDING, 12);
  Save().SetLastRankCheckedAndNewRep("0002", true, 0);  // as the ending screen does once it has been read
  game.GoTo(UIManager::STATE_PLAY);
  game.WaitUntil("the blocks", [&] { return !game.Board().IsEntering(); });
  ASSERT_EQ(game.Board().GetStage(), StatePlay::STAGE_LAST);
  EXPECT_EQ(game.Columns(), "L1 L3 L4 L5_3");
  EXPECT_TRUE(game.IsShown("CanvasPlay/CanvasChild/LRankTag"));
  Click("Retry");
  game.Wait(1);
  EXPECT_EQ(game.Board().GetStage(), StatePlay::STAGE_NEW);
  EXPECT_EQ(game.Columns(), "L1 L3 L4 L2 L5_3");
  EXPECT_FALSE(game.IsShown("CanvasPlay/CanvasChild/LRankTag"));
}

TEST_F(BoardButtons, RedHintsAreOfferedOnTheHardestDifficultyAfterFourAttempts) {
  Save().SetCurrentDifficulty(EDifficulty::VERY_HARD);
  for (const char* order :
       {"L1 L2 L3 L4 L5 L6 L7", "L1 L2 L3 L6 L4 L5 L7", "L1 L2 L5 L4 L3 L6 L7", "L1 L6 L2 L3 L4 L5 L7"}) {
    auto entry = std::make_shared<SequenceSave>();
    entry->Init();
    entry->rowcount_ = 1;
    for (const std::string_view id : engine::Split(order, ' ')) entry->se_sequence_[0].emplace_back(id);
    entry->rank_id_[0] = "BAD1";
    Save().AddToHistory("0022", entry);
  }
  game.OpenBoard("0022");
  EXPECT_THAT(game.dialogs.started, testing::Contains("TUTORIAL15")) << "the board explains the hints it offers";
  ASSERT_EQ(game.Board().GetStage(), StatePlay::STAGE_LAST);
  EXPECT_FALSE(game.Block("L2")->ShowsRedHints());
  ASSERT_TRUE(game.IsShown("CanvasPlay/CanvasChild/GeneralPlatformControls/Hints"));
  Click("Hints");
  game.AnswerQuestion(true);
  EXPECT_TRUE(Save().GetHintEnabled("0022"));
  EXPECT_TRUE(game.Block("L2")->ShowsRedHints());
  EXPECT_FALSE(game.IsShown("CanvasPlay/CanvasChild/GeneralPlatformControls/Hints"));
}

TEST_F(BoardButtons, TheMapIgnoresItsButtonWhileItMoves) {
  game.OpenBoard("0047");
  constexpr char MASK[] = "CanvasPlay/CanvasChild/MapMask";
  Click("Map");
  game.Wait(0.5);
  Click("Map");  // still opening: nothing
  game.Wait(1);
  EXPECT_TRUE(game.IsShown(MASK));
  Click("Map");
  game.Wait(1.5);
  EXPECT_FALSE(game.IsShown(MASK));
}

}  // namespace

namespace {

// A debug build offers the writers' check: every order of the letter, stepped through on the board.
TEST(BoardEnumerator, TheDebugButtonsCountStepAndReport) {
  PlayDriver game(GameSetup{.configure = [](GameConfig& config) { config.DEBUG_MODE = true; }});
  game.OpenBoard("0001");
  game.Click("CanvasPlay/CanvasChild/Debug/EnumTest");
  game.Frames(2);
  // L2 and L3 between L1 and L4: two orders, both judged, one of them S1.
  EXPECT_EQ(game.Find<engine::Text>("CanvasPlay/CanvasChild/Debug/Known/Text").GetText(), "Known(2)");
  game.Click("CanvasPlay/CanvasChild/Debug/Known");
  game.Frames(2);
  EXPECT_EQ(game.Columns(), "L1 L2 L3 L4");
  game.Click("CanvasPlay/CanvasChild/Debug/Known");
  game.Frames(2);
  EXPECT_EQ(game.Columns(), "L1 L3 L2 L4_1 aL1_1");  // submitted in test mode, so its changes show
  game.Click("CanvasPlay/CanvasChild/Debug/MultiEnding");
  game.Frames(2);
  EXPECT_EQ(game.log.Take("MutiEnding:L1 L3 L2 L4 =====> S1(1),BAD1(2),"), 1);
}

}  // namespace

namespace {

// The ribbon's Back, and after a result its Finish, lead to the letter, which keeps the judged endings to open on.
TEST_F(BoardButtons, BackAndFinishLeadToTheLetterWithTheResult) {
  game.OpenBoard("0002");
  Click("Letter");
  game.WaitForState(UIManager::STATE_LETTER, 3);
  game.OpenBoard("0002");
  game.DragBlock("L3", game.At("L2", 40));
  game.Submit();
  game.WaitForState(UIManager::STATE_ENDING, 12);
  Save().SetLastRankCheckedAndNewRep("0002", true, 0);
  game.GoTo(UIManager::STATE_PLAY);
  game.WaitUntil("the blocks", [&] { return !game.Board().IsEntering(); });
  ASSERT_EQ(game.Board().GetStage(), StatePlay::STAGE_LAST);
  Click("Letter");
  game.WaitForState(UIManager::STATE_LETTER, 3);
  ASSERT_TRUE(game.Board().EndingIds);
  EXPECT_EQ(game.Board().EndingIds->at(0), "Z1");
}

TEST(BoardPadCancel, LeadsToTheMapAndForgetsTheJudgedEndings) {
  PlayDriver pad(Controls::Pad);
  pad.OpenBoard("0002");
  pad.Board().EndingIds = PerSide<std::string>{"Z1", "", ""};
  pad.Cancel();
  pad.WaitForState(UIManager::STATE_MENULEVEL, 3);
  EXPECT_FALSE(pad.Board().EndingIds);
}

}  // namespace
