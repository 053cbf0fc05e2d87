/*
 * Runs the whole game through GameDriver and checks what the game manager does around its screens:
 * starting up, quitting, routing canvas clicks, resetting an idle kiosk and sharing the screen.
 * Tests that need their own settings pass a configure function, and those that must see a start-up
 * call Restart or ResetGame and then step frames. Small screens write what they hear into a diary
 * string, which is declared before the driver so that it outlives them.
 */
#include "shell/GameManager.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "dialog/MessageManager.h"
#include "driver/GameDriver.h"
#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/platform/Os.h"
#include "engine/ui/Route.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"
#include "input/RewiredConsoleInputManager.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "shell/ScreenShare.h"
#include "shell/SmallScreens.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(GameManager, StartUpFinishesOnceAndOpensTheLog) {
  GameDriver game;
  for (int frame = 0; frame < 5; ++frame) {
    game.Frames();
    EXPECT_TRUE(Game().IsStarted());
  }
  EXPECT_FALSE(fs::is_empty(Os::UserFolder() + "/Logs"));
}

// The pad is heard from the first screen exactly under pad controls, which a console always has, whatever was stored.
TEST(GameManager, StartUpHearsThePadExactlyUnderPadControls) {
  const struct {
    PlatformProfile platform;
    EOperateMode stored;
    bool heard;
  } CASES[] = {{PlatformProfile::DESKTOP, EOperateMode::KEYBOARD, false},
               {PlatformProfile::DESKTOP, EOperateMode::JOYSTICK, true},
               {PlatformProfile::SWITCH, EOperateMode::KEYBOARD, true}};
  for (const auto& [platform, stored, heard] : CASES) {
    // Packs both enum values into one number, the platform in the tens and the stored mode in the
    // units.
    SCOPED_TRACE(static_cast<int>(platform) * 10 + static_cast<int>(stored));
    GameDriver game({.configure = [platform](GameConfig& config) { config.PLATFORM = platform; }});
    Save().SetCurrentOperateMode(stored);
    // The mode has to be saved before the restart, because the new start-up is to find it as a
    // stored setting.
    DataSaver::TrySaveSystemData();
    game.Restart();
    EXPECT_EQ(RewiredConsoleInputManager::Instance()->IsEnabled(), heard);
  }
}

TEST(GameManager, OnlyAQuickSecondEscapeQuits) {
  GameDriver game;
  game.Press(Key::Escape);
  // After 0.6 seconds the first press has lapsed, so the second counts as a new first one. The
  // third follows it by 0.3 seconds and quits.
  game.Wait(0.6);
  game.Press(Key::Escape);
  EXPECT_FALSE(Os::QuitRequested());
  game.Wait(0.3);
  game.Press(Key::Escape);
  EXPECT_TRUE(Os::QuitRequested());
}

TEST(GameManager, ClickingAndQuittingDuringStartUpAreHarmless) {
  GameDriver game;
  Game().ResetGame();
  // Two frames leave the start-up under way, which the check of IsStarted below confirms after the
  // inputs have been sent.
  game.Frames(2);
  game.Click(Vec2{960, 540});
  CallRoute({.name = "OnMenuLevelMoved", .scroll_position = {0.5f, 0.5f}});
  Game().OnQuit();
  EXPECT_FALSE(Game().IsStarted());
  // The start-up must still reach its end after being disturbed.
  game.WaitForStartUp();
}

TEST(GameManager, UnderPadControlsOnlyTheTitleHearsACanvasClick) {
  for (const EOperateMode mode : {EOperateMode::KEYBOARD, EOperateMode::JOYSTICK}) {
    SCOPED_TRACE(static_cast<int>(mode));
    std::string diary;
    GameDriver game;
    Save().SetCurrentOperateMode(mode);
    SmallScreen<2000>::Add(diary);
    SmallScreen<UIManager::STATE_START>::Add(diary);
    for (const int screen : {2000, UIManager::STATE_START}) {
      game.GoTo(screen);
      // Entering a screen may write to the diary too, so it is emptied just before the click.
      diary.clear();
      CallRoute({"OnCanvasClick"});
      const bool heard = mode == EOperateMode::KEYBOARD || screen == UIManager::STATE_START;
      EXPECT_EQ(diary, heard ? "click" + std::to_string(screen) + " " : "");
    }
  }
}

TEST(GameManager, AnIdleKioskCountsDownAndStartsOver) {
  std::string diary;
  GameDriver game({.configure = [](GameConfig& config) { config.AUTO_CLEAR_SAVE_DATA = true; }});
  SmallScreen<2000>::Add(diary);
  game.GoTo(2000);
  // Runs one frame per idle second, so half an hour passes in some 1800 frames.
  const auto idle = [&](int seconds) { game.Frames(seconds, 1); };

  game.Press(Key::Space);
  // The limit lies near 1800 seconds: 1788 are too few for the message, and 5 more bring it up
  // with 6 seconds left.
  idle(1788);
  EXPECT_FALSE(game.IsShown("BGMsgForAutoReset"));
  idle(5);
  EXPECT_THAT(game.Find<Text>("BGMsgForAutoReset/Text").GetText(), testing::StartsWith("6 second(s)"));
  // Moving the pointer hides the message and restarts the count, so the full time has to pass
  // again.
  game.MoveTo(Vec2{300, 300});
  EXPECT_FALSE(game.IsShown("BGMsgForAutoReset"));

  // The reference turns false once that manager is destroyed, which shows that the game started
  // over: still there after 1799 seconds, gone after 1801.
  const Ref<GameManager> first = &Game();
  idle(1799);
  EXPECT_TRUE(first);
  idle(2);
  EXPECT_FALSE(first);
  game.WaitForStartUp();
  game.Settle();
}

// However long the files take to come at a start, the idle clock runs from the making of the managers. On a console,
// where no mouse restarts it on the first frame.
TEST(GameManager, AKioskCountsItsIdleTimeFromTheManagersStart) {
  std::string diary;
  GameDriver game({.configure = [](GameConfig& config) {
    config.AUTO_CLEAR_SAVE_DATA = true;
    config.CONSOLE_INPUT_TEST = true;
  }});
  Game().ResetGame();
  // Between the reset and the making of the new manager there is no instance, and that counts as
  // not started.
  const auto step = [] {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->InitializationStep() : GameManagerInitializationStep::NOT_STARTED;
  };
  // A slow disk: each frame of the first step takes minutes.
  for (int frame = 0; step() < GameManagerInitializationStep::STEP_1_DONE; ++frame) {
    ASSERT_LT(frame, 20);
    // Seven such frames exceed the whole idle limit, so a clock that ran from the reset would end
    // the game early.
    game.Frames(1, 300);
  }
  const double managers_made = Time::Now() + Driver::FRAME;
  game.WaitForStartUp();
  SmallScreen<2000>::Add(diary);
  game.GoTo(2000);
  const Ref<GameManager> manager = &Game();

  // Time already spent on the start-up and the change of screen is subtracted, so about 1788
  // seconds have passed since the managers were made.
  game.Frames(static_cast<int>(managers_made + 1788 - Time::Now()), 1);
  EXPECT_FALSE(game.IsShown("BGMsgForAutoReset"));
  game.Frames(5, 1);
  EXPECT_TRUE(game.IsShown("BGMsgForAutoReset"));
  EXPECT_TRUE(manager) << "the game started over early";
}

// Both results keep the view's proportions and share a centre near (1050, 1068). The wide view is
// limited by the width, 1916, and the 4:3 view by the height, 1077, for which it is enlarged.
TEST(ScreenShare, TheViewIsFittedIntoTheCard) {
  EXPECT_EQ(ScreenShare::PlacementFor({2340, 1080}), (ScreenShare::Placement{92, 626, 1916, 884}));
  EXPECT_EQ(ScreenShare::PlacementFor({1024, 768}), (ScreenShare::Placement{332, 530, 1436, 1077}));
}

TEST(ScreenShare, AShareIsFiledInTheGalleryOrSaysThatItFailed) {
  GameDriver game({.size = {640, 360}});
  game.App().StartRenderer();
  game.Settle();
  std::string shared;
  // Stands in for the system's opener: it keeps the path and reports success when there is one.
  Os::SetOpener([&](const std::string& file) { return !(shared = file).empty(); });

  Game().OnScreenShare();
  EXPECT_THAT(shared, testing::MatchesRegex(".*/share_..-..-.._..-..-..\\.jpg"));
  const std::string pictures = game.HomeFolder() + "/Pictures";
  EXPECT_TRUE(
      Picture::Decode(ReadFile(fs::path(pictures) / "second-draft" / fs::path(shared).filename()).value_or("")));

  // A plain file now takes the place of the pictures folder, so nothing can be filed below it and
  // the failure path runs.
  fs::remove_all(pictures);
  ASSERT_TRUE(WriteFile(pictures, "not a folder"));
  Game().OnScreenShare();
  EXPECT_EQ(game.log.Take("AddToGallery Failed"), 1);
  EXPECT_TRUE(Messages().IsShowingMessage());
}

}  // namespace
