/*
 * Checks what the manager and its neighbours do for the screens: the red line that runs before a
 * letter goes on, clearing a letter's progress, sharing a picture, the canvas scale and the game's
 * own pointer. The red line tests read a diary that the small screens write, and the log for
 * refusals. The share, scale and pointer tests build their own drivers, since each needs other
 * controls, another size or another story.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "dialog/MessageManager.h"
#include "driver/GameDriver.h"
#include "engine/platform/Display.h"
#include "engine/platform/Os.h"
#include "engine/ui/Route.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "services/CursorManager.h"
#include "shell/GameManager.h"
#include "shell/SmallScreens.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Letter = SmallScreen<UIManager::STATE_LETTER>;
using Elsewhere = SmallScreen<2000>;
using Source = UIManager::RedLineSource;
// The slot that clearing a letter writes to; its file is gamedata00.aes.
constexpr int AUTO_SAVE = 0;

// Starts each test on the letter's screen with an empty diary. The diary is declared first, since
// the screens write into it.
class ScreenServices : public testing::Test {
 protected:
  ScreenServices() {
    game.GoTo(Letter::ID);
    diary.clear();
  }

  std::string diary;
  GameDriver game;
  Letter& letter = Letter::Add(diary);
  Elsewhere& elsewhere = Elsewhere::Add(diary);
};

TEST_F(ScreenServices, TheRedLineGoesOnWithTheSideThatStartedIt) {
  // Each source has its own continuation, which gets the current screen as its base type. The cast
  // holds because a letter's source goes on only while the letter is current.
  Ui().SetRedLineContinuation(Source::Letter_Next,
                              [](StateBase& screen) { static_cast<Letter&>(screen).Note("next"); });
  Ui().SetRedLineContinuation(Source::Letter_Prev,
                              [](StateBase& screen) { static_cast<Letter&>(screen).Note("prev"); });

  Ui().ShowRedLine(true, Source::Letter_Prev);
  // The line is showing already, so this call changes nothing: the source that started it stays,
  // and "prev" is what gets written.
  Ui().ShowRedLine(true, Source::Letter_Next);
  game.Wait(0.5);
  // The continuation waits for the line to run: nothing after half a second, done by the end of
  // the first.
  EXPECT_EQ(diary, "");
  game.Wait(0.5);
  EXPECT_EQ(diary, "prev4 ");
  EXPECT_TRUE(game.IsShown("CanvasRedLine/RedLine"));
  EXPECT_FLOAT_EQ(game.Find("CanvasRedLine/RedLine").Size().x, 2208) << "across the whole screen";

  Ui().ShowRedLine(false);
  // The line counts as gone at once, while its canvas is checked only after time to disappear.
  EXPECT_FALSE(Ui().IsRedLineShowing());
  game.Wait(0.6);
  EXPECT_FALSE(game.IsShown("CanvasRedLine"));
}

TEST_F(ScreenServices, TheRedLineDoesNotGoOnWithAnotherScreen) {
  Ui().SetRedLineContinuation(Source::Ending_Next, [](StateBase& screen) { static_cast<Letter&>(screen).Note("x"); });
  // The letter is current, so a line started for the ending is refused when it should go on, and
  // the continuation with its cast does not run.
  Ui().ShowRedLine(true, Source::Ending_Next);
  game.Wait(1);
  EXPECT_EQ(game.log.Take("ReadNextLetterContinue State Error: current 4"), 1);

  // The first line has to be taken down, or the next call would keep its source.
  Ui().ShowRedLine(false);
  // Here the source fits at the start, but the screen changes while the line runs. The refusal
  // names 2000, so the check is made when the line goes on and not when it starts.
  Ui().ShowRedLine(true, Source::Letter_Next);
  Ui().ChangeState(Elsewhere::ID);
  game.Wait(1);
  EXPECT_EQ(game.log.Take("ReadNextLetterContinue State Error: current 2000"), 1);
  EXPECT_EQ(diary, "leave4 left4 enter2000 ");
}

TEST_F(ScreenServices, ClearingALetterForgetsItsProgressAndSaves) {
  Save().StartNewGame();
  Save().SetLock("0001", false);
  letter.SetLevelID("0001");
  CallRoute({"OnLetterClearLevelData"});
  // Clearing locks the letter again, undoing the unlock above.
  EXPECT_TRUE(Save().GetLock("0001"));
  EXPECT_TRUE(DataSaver::Check(AUTO_SAVE));

  // A letter that was never played only saves.
  ASSERT_TRUE(fs::remove(Os::UserFolder() + "/gamedata00.aes"));
  letter.SetLevelID("0002");
  CallRoute({"OnLetterClearLevelData"});
  // The file was removed just before, so finding it again proves a second save.
  EXPECT_TRUE(DataSaver::Check(AUTO_SAVE));
}

TEST(ScreenShareCard, ACardTooSmallStopsTheShareButNotTheGame) {
  // The shipped story, but for its English card; built so, since a card changed after the build is refused at start.
  GameDriver game({.fixture = "small-card"});
  game.Settle();
  std::string shared;
  // Notes the file that would be shared and opens nothing. It refers to a local string, so it must
  // be taken out again before the test ends.
  Os::SetOpener([&](const std::string& file) { return !(shared = file).empty(); });

  Game().OnScreenShare();
  EXPECT_EQ(game.log.Take("template screenshare_en.png is missing or too small"), 1);
  // Nothing has reached the opener, and no message has been put up either: the log line is the
  // only sign.
  EXPECT_EQ(shared, "");
  EXPECT_FALSE(Messages().IsShowingMessage());
  Os::SetOpener({});
}

TEST(CanvasScale, IsMeasuredOnceOnAPhoneAndEachTimeOnTheDesktop) {
  for (const Controls controls : {Controls::Mouse, Controls::Touch}) {
    SCOPED_TRACE(controls);
    std::string diary;
    GameDriver game({.controls = controls});
    // Of the opening pages, the first screen.
    EXPECT_EQ(Ui().GetCanvasScale(), Vec2(1, 1));
    Elsewhere::Add(diary);
    game.GoTo(Elsewhere::ID);
    EXPECT_EQ(Ui().GetCanvasScale(), Vec2(1, 1));

    // Halving the window halves the scale on the desktop, while under touch the first measurement
    // stays.
    Display::SetMode({960, 540}, false);
    game.Frames(2);
    EXPECT_EQ(Ui().GetCanvasScale(), controls == Controls::Touch ? Vec2(1, 1) : Vec2(0.5f, 0.5f));
  }
}

}  // namespace

namespace {

// However the canvas is scaled, the game's pointer sits where the mouse is.
TEST(CustomCursor, FollowsTheMouseOnEveryShapeOfScreen) {
  // Narrower than, equal to and wider than sixteen to nine, each with a driver of its own.
  for (const Resolution size : {Resolution{1440, 1080}, {1920, 1080}, {2520, 1080}}) {
    SCOPED_TRACE(size.width);
    GameDriver game{{.size = size}};
    Cursor().ShowCustomCursor(true);
    game.MoveTo(Vec2{300, 200});
    game.Frames(2);
    // The position is compared in the mouse's own units, so a scale applied twice or left out
    // would show here.
    const Vec2 at = game.Find("CanvasCursor/Cursor").WorldPosition();
    EXPECT_NEAR(at.x, 300, 0.5);
    EXPECT_NEAR(at.y, 200, 0.5);
  }
}

}  // namespace
