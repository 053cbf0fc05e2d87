#include <gmock/gmock.h>

#include <mutex>

#include "app/TestPlay.h"
#include "data/DataManager.h"
#include "driver/GameDriver.h"
#include "driver/Tutorials.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"
#include "letter/StateLetter2.h"
#include "map/StateMenuLevel2.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "save/SaveData.h"
#include "shell/UIManager.h"

namespace {

using testing::ElementsAre;

constexpr char BUTTON[] = "CanvasTestPlay/Button";

// Writes down the walk's own lines of the log.
class WalkDiary {
 public:
  std::vector<std::string> Lines() {
    std::scoped_lock lock(mutex_);
    return lines_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
  engine::LogListener listener_{[this](engine::LogLevel, std::string_view line) {
    if (!line.starts_with("[TestPlay]")) return;
    std::scoped_lock lock(mutex_);
    lines_.emplace_back(line);
  }};
};

class Autoplay : public testing::Test {
 protected:
  Autoplay() {
    // The walk clicks on whatever speaks over a letter, and the log says so; these tests are about the walk.
    ReadEveryTutorial();
    game.GoTo(UIManager::STATE_MENULEVEL);
  }

  TestPlay& Tool() { return game.Find<TestPlay>("CanvasTestPlay"); }
  std::string Label() { return game.Find<engine::Text>("CanvasTestPlay/Button/Label").GetText(); }
  void Walk(std::vector<TestPlay::Block> blocks) {
    // As the map would have done when the letters arrived.
    for (const TestPlay::Block& block : blocks) LiveSave().SetLock(block.level_id, false);
    Tool().SetBlockSource([blocks] { return blocks; });
    game.Click(BUTTON);
  }

  GameDriver game{{.configure = [](GameConfig& config) { config.DEBUG_MODE = true; }}};
  WalkDiary walk;
};

TEST_F(Autoplay, ReadsBothWaysPlaysAndComesBackForEachLetterAndPassesGodsMailsBy) {
  Walk({{"LevelBlockV5: [0070/ci]", "0070", "ci"}, {"LevelBlockV5: [0001/lw]", "0001", "lw"}});
  EXPECT_EQ(Label(), "Stop");
  std::vector<int> screens;
  game.WaitUntil(
      "the walk",
      [&] {
        if (screens.empty() || screens.back() != game.State()) screens.push_back(game.State());
        return !Tool().IsWalking();
      },
      600);
  EXPECT_THAT(screens, ElementsAre(UIManager::STATE_MENULEVEL, UIManager::STATE_LETTER, UIManager::STATE_PLAY,
                                   UIManager::STATE_MENULEVEL));

  EXPECT_THAT(walk.Lines(),
              ElementsAre("[TestPlay] Click LevelBlockV5: [0070/ci]", "[TestPlay] Click LevelBlockV5: [0001/lw]"));
  EXPECT_TRUE(Save().GetLetterRead("0001", Data().GetPersonSide("0001", "lw")));
  EXPECT_EQ(game.State(), UIManager::STATE_MENULEVEL);
  // Only the button ends a run.
  EXPECT_EQ(Label(), "Stop");
  EXPECT_TRUE(Tool().IsRunning());
}

TEST_F(Autoplay, StopEndsTheWalkAtOnceAndRunStartsAgainFromTheFirstBlock) {
  Walk({});
  EXPECT_FALSE(Tool().IsWalking());
  game.Click(BUTTON);
  EXPECT_EQ(Label(), "Run");

  Walk({{"first", "0001", "lw"}});
  game.WaitForState(UIManager::STATE_LETTER);
  game.Click(BUTTON);
  EXPECT_EQ(Label(), "Run");
  EXPECT_FALSE(Tool().IsWalking());
  const int letter_mode = Ui().GetState<StateLetter2>().GetReadingMode();
  game.Wait(5);
  EXPECT_EQ(Ui().GetState<StateLetter2>().GetReadingMode(), letter_mode);

  game.GoTo(UIManager::STATE_MENULEVEL);
  game.Click(BUTTON);
  EXPECT_THAT(walk.Lines(), ElementsAre("[TestPlay] Click first", "[TestPlay] Click first"));
}

// A letter whose performance never ends, however often it is clicked.
class EndlessLetter : public StateLetter2 {
 public:
  using StateLetter2::StateLetter2;
  bool OnCanvasClick() override {
    ++clicks;
    return true;
  }
  int clicks = 0;
};

TEST_F(Autoplay, GivesUpOnAPerformanceThatNeverEndsAfterItsLastClickAndGoesOn) {
  auto& letter = static_cast<EndlessLetter&>(
      Ui().Register(UIManager::STATE_LETTER, std::make_unique<EndlessLetter>("CanvasLetter2")));
  letter.Init();
  Walk({{"endless", "0001", "lw"}});
  bool played = false;
  game.WaitUntil(
      "the walk",
      [&] {
        played = played || game.State() == UIManager::STATE_PLAY;
        return !Tool().IsWalking();
      },
      3600);
  EXPECT_TRUE(played);
  // Each side's performance is clicked the most times, and then the board is played all the same.
  EXPECT_EQ(letter.clicks, 2 * TestPlay::MAX_CLICKS);
  EXPECT_EQ(game.State(), UIManager::STATE_MENULEVEL);
}

TEST(AutoplayOnTheMap, WalksEveryLetterInTheMapsOrder) {
  GameDriver game{{.configure = [](GameConfig& config) { config.DEBUG_MODE = true; }}};
  WalkDiary walk;
  Save().StartNewGame();
  ReadEveryTutorial();
  game.GoTo(UIManager::STATE_LOADGAMEDATA);
  game.GoTo(UIManager::STATE_MENULEVEL);
  auto& map = Ui().GetState<StateMenuLevel2>();
  game.WaitUntil("the map", [&] { return map.IsBuilt(); });
  game.Settle();
  const LevelBlockLogicV5& first = *map.AllLevels().front();
  // The walk is meant for a game in which every letter has arrived.
  for (const LevelBlockLogicV5* block : map.AllLevels()) LiveSave().SetLock(block->level_id_, false);

  std::vector<std::string> clicks;
  for (const LevelBlockLogicV5* block : map.AllLevels()) clicks.push_back("[TestPlay] Click " + block->Widget().Name());

  game.Click(BUTTON);
  game.WaitForState(UIManager::STATE_PLAY);
  EXPECT_EQ(Ui().GetState<StateLetter2>().GetLevelID(), first.level_id_);
  TestPlay& tool = game.Find<TestPlay>("CanvasTestPlay");
  game.WaitUntil(
      "the walk", [&] { return !tool.IsWalking(); }, 3600);
  EXPECT_EQ(walk.Lines(), clicks);
  EXPECT_EQ(game.State(), UIManager::STATE_MENULEVEL);
}

TEST(AutoplayButton, ShowsOnlyInDebugModeAndOnTheMap) {
  for (const bool debug : {false, true}) {
    GameDriver game{{.configure = [debug](GameConfig& config) { config.DEBUG_MODE = debug; }}};
    EXPECT_FALSE(game.IsShown(BUTTON));
    game.GoTo(UIManager::STATE_MENULEVEL);
    EXPECT_EQ(game.IsShown(BUTTON), debug);
  }
}

}  // namespace

namespace {

// A developers' build counts the frames a second at the top left of the window; a release build shows nothing there.
TEST(FrameRate, ShowsAtTheTopLeftOnlyOutsideARelease) {
  for (const bool release : {false, true}) {
    GameDriver game{{.configure = [release](GameConfig& config) { config.RELEASE_ON = release; }}};
    game.Wait(2.5);
    const engine::Text& rate = game.Find<engine::Text>("CanvasFrameRate/FrameRate");
    if (release) {
      EXPECT_EQ(rate.GetText(), "");
      continue;
    }
    EXPECT_NEAR(std::stoi(rate.GetText()), 60, 3);
    // In window pixels from the bottom left of the 1920 x 1080 window.
    const engine::Rect box = rate.GetNode().WorldRect();
    EXPECT_EQ(box.min, engine::Vec2(0, 1020));
    EXPECT_EQ(box.max, engine::Vec2(60, 1080));
  }
}

}  // namespace
