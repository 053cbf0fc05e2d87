#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "dialog/DialogManager.h"
#include "driver/GameDriver.h"
#include "engine/platform/Gamepad.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "extras/StateDocuments.h"
#include "letter/LetterLine.h"
#include "letter/LineColumn.h"
#include "letter/StateEnding.h"
#include "markup/LetterParser.h"
#include "play/StatePlay.h"
#include "save/SaveData.h"
#include "shell/UIManager.h"
#include "stage/Stage.h"

namespace {

constexpr std::string_view HIDDEN = "<color=#00000000>";
constexpr const char* PAGE = "CanvasEnding/BaseAnchor/CanvasChild/Page";

class EndingPlayer {
 public:
  explicit EndingPlayer(GameDriver& game) : game_(game) {}

  StateEnding& Ending() const { return Ui().GetState<StateEnding>(); }

  // What the board leaves behind after a submission: the arrangement of each side, its ending and the reputation
  // that the player has not been shown yet.
  void Submit(const std::string& level_id, Arrangement sentences, PerSide<std::string> endings,
              PerSide<int> reputation) {
    game_.Settle();
    Ui().GetState<StatePlay>().SetLevelID(level_id);
    const auto rows = std::ranges::count_if(sentences, [](const auto& side) { return !side.empty(); });
    LiveSave().AddToHistory(level_id, SequenceSave::ConvertToSequenceSave(sentences, endings, static_cast<int>(rows)));
    LiveSave().SetLastRankChecked(level_id, false);
    LiveSave().GetLastHistory(level_id)->rep_ = reputation;
  }

  // As the board does once a submission has reached a new ending.
  void Enter(const std::string& level_id, int first_side) {
    game_.Settle();
    Ending().SetLevelID(level_id, first_side);
    Ui().ChangeState(StateIds::STATE_ENDING);
    game_.WaitForState(StateIds::STATE_ENDING);
  }

  // A line of the letter put into the arrangement, which the board does not know, and says so once it is back.
  void TakeTheBoardsComplaint() {
    EXPECT_EQ(game_.log.Take("which the letter lacks"), 1);
    EXPECT_EQ(game_.log.Take("does not fit the letter"), 1);
  }

  void ReadOn() {
    if (game_.UsesPad() && game_.HasPad()) {
      game_.Confirm();
    } else {
      game_.UseTouch(game_.GetControls() == Controls::Touch);
      game_.Click(PAGE);
    }
  }

  // The words on the lines that show, and what has been revealed of them.
  std::string ShownText() const {
    std::string shown;
    const LineColumn& column = Ending().Column();
    for (int i = 0; i < column.Count(); ++i) {
      if (!column.IsShown(i)) continue;
      const std::string& text = column.At(i).text->GetText();
      const std::string seen = Utility::HideText(text.substr(0, text.find(HIDDEN)));
      if (seen.empty()) continue;
      if (!shown.empty()) shown += ' ';
      shown += seen;
    }
    return shown;
  }

  // Reads on, through the tip about keywords, until the first letter's keyword line has shown.
  void ReadToTheKeyword() {
    game_.WaitUntil("the keyword's line read", [this] {
      const ReadingFlow& flow = Ending().Flow();
      if (Dialogs().IsInDialog()) {
        // Once for each of its lines, and not again while its box goes.
        ReadOn();
        game_.Wait(DialogManager::CANVAS_LINGER + 2 * GameDriver::FRAME);
      } else if (flow.NextDisplayLine() == 3 && !flow.IsContentPlaying() && !flow.IsContentPending()) {
        return true;
      }
      if (flow.IsReady() && !flow.IsContentPlaying() && !Ending().IsBusy()) ReadOn();
      game_.Frames(6);
      return false;
    });
    game_.Wait(DialogManager::CANVAS_LINGER + 2 * GameDriver::FRAME);
  }

  // Reads on whenever the ending waits, and writes down what each side showed, until the board is back.
  void ReadToTheBoard() {
    game_.WaitUntil("the board again", [this] {
      if (game_.State() == StateIds::STATE_PLAY && !Ui().IsChangingState()) return true;
      if (Ui().CurrentState() != StateIds::STATE_ENDING) return false;
      red_line_seen = red_line_seen || Ui().IsRedLineShowing();
      if (const std::string text = ShownText(); !text.empty()) seen[Ending().Side()] = text;
      if (Dialogs().IsInDialog() || (Ending().Flow().IsReady() && !Ending().IsBusy())) ReadOn();
      game_.Frames(6);
      return false;
    });
  }

  std::array<std::string, 3> seen;
  bool red_line_seen = false;

 private:
  GameDriver& game_;
};

class Ending : public testing::TestWithParam<Controls> {
 protected:
  GameDriver game{{.controls = GetParam()}};
  EndingPlayer player{game};
};

TEST_P(Ending, NewEndingsOnTwoSidesArePlayedOneAfterTheOtherThenTheBoardIsBack) {
  player.Submit("0006", {{{"L1", "L2", "L4", "L5_1"}, {"R1", "R2", "R3", "R4_1"}}}, {"S1", "S1"}, {3, 3});
  player.Enter("0006", 0);
  player.ReadToTheBoard();

  EXPECT_EQ(player.seen[0], "I arrived with breakfast.");
  EXPECT_EQ(player.seen[1], "Everything stayed dry.");
  EXPECT_TRUE(player.red_line_seen) << "the red line stands between the two sides";
  EXPECT_TRUE(LiveSave().GetLastRankChecked("0006"));
  EXPECT_EQ(LiveSave().GetLastHistory("0006")->rep_, (PerSide<int>{0, 0, 0}));
  EXPECT_EQ(game.State(), StateIds::STATE_PLAY);
}

TEST_P(Ending, OnlyTheSideWithANewEndingIsPlayed) {
  player.Submit("0006", {{{"L1", "L2", "L4", "L5_1"}, {"R1", "R2", "R3", "R4"}}}, {"S1", "BAD1"}, {3, 0});
  player.Enter("0006", 0);
  player.ReadToTheBoard();
  EXPECT_EQ(player.seen[0], "I arrived with breakfast.");
  EXPECT_EQ(player.seen[1], "");
  EXPECT_FALSE(player.red_line_seen);
}

// An ending whose last sentence holds a keyword: the first letter's opening, put after its new last line.
TEST_P(Ending, AKeywordOpensTheDocumentsAndTheEndingGoesOnWhereItWas) {
  player.Submit("0001", {{{"L1", "L3", "L2", "L4_1", "0L"}}}, {"S1"}, {3});
  player.Enter("0001", 0);
  // The first keyword that the player meets also brings the tip about keywords.
  player.ReadToTheKeyword();
  const std::string before = player.ShownText();
  if (game.UsesPad()) {
    game.Press(engine::PadButton::DpadDown);
    game.Confirm();
  } else {
    game.Click(*player.Ending().Column().At(2).letter_line->GetHyperlinkRows().at(0).area);
  }
  game.WaitForState(StateIds::STATE_DOCUMENTS);
  const auto& documents = Ui().GetState<StateDocuments>();
  EXPECT_EQ(documents.ItemId(), "TIDE_CLOCK");
  EXPECT_FALSE(documents.IsBrowsing()) << "the one entry, as from a performance";

  // The ending stayed on screen under the documents, so it comes back without a fade through black.
  float darkest = 0;
  Ui().ChangeState(StateIds::STATE_ENDING);
  game.WaitUntil("the ending again", [&] {
    darkest = std::max(darkest, game.Find("CanvasOverlay/Background").Require<engine::Image>().GetColor().a);
    return game.State() == StateIds::STATE_ENDING && !Ui().IsChangingState() && !player.Ending().IsFading();
  });
  EXPECT_EQ(darkest, 0);
  EXPECT_EQ(player.ShownText(), before);
  EXPECT_EQ(player.Ending().Flow().NextDisplayLine(), 3);
  // The keyword stays selected, and confirm would open it again.
  if (game.UsesPad()) game.Cancel();
  player.ReadToTheBoard();
  player.TakeTheBoardsComplaint();
}

// The pad's tips for the keywords go, and the mouse reads the ending to its end.
TEST(EndingWithoutThePad, TheFirstClickHandsThePageToTheMouse) {
  GameDriver game{{.controls = Controls::Pad}};
  EndingPlayer player{game};
  player.Submit("0001", {{{"L1", "L3", "L2", "L4_1", "0L"}}}, {"S1"}, {3});
  player.Enter("0001", 0);
  player.ReadToTheKeyword();
  constexpr char PAD_TIPS[] = "CanvasEnding/BaseAnchor/CanvasChild/ConsolePlatformControls";
  EXPECT_TRUE(game.IsShown(PAD_TIPS));
  game.UnplugPad();
  game.Click(engine::Vec2{960, 20});
  game.DismissMessage();
  EXPECT_FALSE(game.IsShown(PAD_TIPS));
  player.ReadToTheBoard();
  player.TakeTheBoardsComplaint();
}

INSTANTIATE_TEST_SUITE_P(Controls, Ending, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

class EndingByMouse : public testing::Test {
 protected:
  GameDriver game;
  EndingPlayer player{game};
};

// Speech that follows the last line of an ending is still spoken before the ending is over, until the good ending.
TEST_F(EndingByMouse, SpeechAfterTheLastLineIsPlayedUntilTheGoodEnding) {
  for (const bool good : {false, true}) {
    SCOPED_TRACE(good ? "after the good ending" : "before the good ending");
    LiveSave().SetEnding(good ? ENDING_GOOD : ENDING_NONE);
    player.Submit("0002", {{{"L1", "L5_1", "1L"}}}, {"S1"}, {3});
    int dialogs = 0;
    engine::Tracked listener;
    Dialogs().started.Connect(listener, [&dialogs](const std::string&) { ++dialogs; });
    player.Enter("0002", 0);
    player.ReadToTheBoard();
    player.TakeTheBoardsComplaint();
    EXPECT_EQ(dialogs, good ? 0 : 1);
    game.GoTo(StateIds::STATE_PLAY);
  }
}

TEST_F(EndingByMouse, ACallerThatNamesNoSideGetsTheFirstSideWithANewEnding) {
  player.Submit("0006", {{{"L1", "L2", "L4", "L5"}, {"R1", "R2", "R3", "R4_1"}}}, {"BAD1", "S1"}, {0, 3});
  StateBase& screen = player.Ending();
  screen.SetLevelID("0006");
  Ui().ChangeState(StateIds::STATE_ENDING);
  game.WaitForState(StateIds::STATE_ENDING);
  player.ReadToTheBoard();
  EXPECT_EQ(player.seen[0], "");
  EXPECT_EQ(player.seen[1], "Everything stayed dry.");
}

TEST_F(EndingByMouse, AnEndingWithNothingToShowGoesBackToTheBoardOnceItHasFadedIn) {
  // New, but no sentence of it was written by the ending: there is no line to read.
  player.Submit("0001", {{{"L1", "L3", "L2", "L4"}}}, {"S1"}, {3});
  game.Settle();
  player.Ending().SetLevelID("0001", 0);
  Ui().ChangeState(StateIds::STATE_ENDING);
  game.WaitUntil("the board again", [this] { return Ui().CurrentState() == StateIds::STATE_PLAY; });
  game.Settle();
  EXPECT_TRUE(LiveSave().GetLastRankChecked("0001"));
  EXPECT_EQ(player.Ending().Column().Count(), 1) << "the template line stays";
  EXPECT_FALSE(player.Ending().Column().IsShown(0));
}

// Either of the ending's sources of the red line goes on to the side that follows, once the line has grown.
TEST(EndingsRedLine, EitherSourceGoesOnToTheFollowingSide) {
  for (const auto source : {UIManager::RedLineSource::Ending_Prev, UIManager::RedLineSource::Ending_Next}) {
    SCOPED_TRACE(static_cast<int>(source));
    GameDriver game;
    EndingPlayer player{game};
    player.Submit("0006", {{{"L1", "L2", "L4", "L5_1"}, {"R1", "R2", "R3", "R4_1"}}}, {"S1", "S1"}, {3, 3});
    player.Enter("0006", 0);
    game.WaitUntil("the first side ready",
                   [&] { return player.Ending().Flow().IsReady() && !player.Ending().IsBusy(); });
    Ui().ShowRedLine(true, source);
    game.Frames(2);
    game.WaitUntil("the red line gone", [] { return !Ui().IsRedLineShowing(); });
    EXPECT_EQ(player.Ending().Side(), 1);
    player.ReadToTheBoard();
    EXPECT_EQ(player.seen[1], "Everything stayed dry.");
  }
}

TEST_F(EndingByMouse, AClickUnderTheRedLineStartsNoLine) {
  player.Submit("0006", {{{"L1", "L2", "L4", "L5_1"}, {"R1", "R2", "R3", "R4_1"}}}, {"S1", "S1"}, {3, 3});
  player.Enter("0006", 0);
  game.WaitUntil("the red line", [this] {
    if (Ui().IsRedLineShowing()) return true;
    if (player.Ending().Flow().IsReady() && !player.Ending().IsBusy()) player.ReadOn();
    game.Frames(6);
    return false;
  });
  const int line = player.Ending().Flow().NextDisplayLine();
  player.ReadOn();
  EXPECT_EQ(player.Ending().Flow().NextDisplayLine(), line);
}

TEST_F(EndingByMouse, TheWritersSkeletonIsDrawnOverThePage) {
  player.Submit("0048", {{{"L1", "M2", "L3"}, {"R1", "L2", "R3_1"}, {"M1", "R2", "M3"}}}, {"BAD1", "S1", "BAD1"},
                {0, 3, 0});
  player.Enter("0048", 1);
  const auto* figure = game.Find("CanvasEnding/BaseAnchor/anchor").GetInChildren<engine::Skeleton>();
  ASSERT_TRUE(figure);
  EXPECT_EQ(figure->SortingOrder(), 105);
}

// A line marked to turn the page by itself does so in a letter; an ending waits for the player.
TEST_F(EndingByMouse, AMarkedPageWaitsForTheClick) {
  player.Submit("0006", {{{"L1", "L2", "L4", "L5_2"}, {"R1", "R2", "R3", "R4"}}}, {"A1", "BAD1"}, {2, 0});
  player.Enter("0006", 0);
  const ReadingFlow& flow = player.Ending().Flow();
  const auto line_read = [&] { return !flow.IsContentPlaying() && !flow.IsContentPending(); };
  game.WaitUntil("the first line", line_read);
  player.ReadOn();
  ASSERT_EQ(flow.NextDisplayLine(), 2);
  game.WaitUntil("the marked line", line_read);
  game.Wait(2 * ReadingFlow::AUTO_READING_PARAGRAPH);
  EXPECT_EQ(flow.NextDisplayLine(), 2);
  EXPECT_EQ(player.ShownText(), "I arrived with nothing. I was cross.");
  player.ReadOn();
  EXPECT_EQ(flow.NextDisplayLine(), 3);
}

TEST_F(EndingByMouse, LeavingStopsTheShake) {
  player.Submit("0006", {{{"L1", "L2", "L4", "L5_1"}, {"R1", "R2", "R3", "R4_1"}}}, {"S1", "S1"}, {3, 3});
  player.Enter("0006", 0);
  game.Wait(1);
  LetterEventParamsCameraShake shake;
  shake.CentralTime = 60;
  player.Ending().Effects().ShakeCamera(shake);
  ASSERT_TRUE(player.Ending().Effects().IsShaking());
  game.GoTo(StateIds::STATE_PLAY);
  EXPECT_FALSE(player.Ending().Effects().IsShaking());
}

// The arrow that says a click reads on hides only while words are coming in: it shows before the first line and
// while the writer speaks.
TEST_F(EndingByMouse, TheNextArrowHidesOnlyWhileALineIsRevealed) {
  LiveSave().SetEnding(ENDING_NONE);
  player.Submit("0002", {{{"L1", "L5_1", "1L"}}}, {"S1"}, {3});
  player.Enter("0002", 0);
  const auto shown = [this] {
    const auto enabled = [this](const char* arrow) {
      return game.Find(std::string("CanvasEnding/BaseAnchor/CanvasChild/") + arrow)
          .Require<engine::Skeleton>()
          .IsEnabled();
    };
    return enabled("sp_next_w") || enabled("sp_next_b");
  };
  const ReadingFlow& flow = player.Ending().Flow();
  int revealing = 0, waiting = 0;
  game.WaitUntil("the speech", [&] {
    if (Dialogs().IsInDialog()) return true;
    const bool playing = flow.IsContentPlaying();
    EXPECT_EQ(shown(), !playing) << "line " << flow.NextDisplayLine();
    (playing ? revealing : waiting) += 1;
    if (!playing && flow.IsReady() && !player.Ending().IsBusy()) player.ReadOn();
    game.Frames(2);
    return false;
  });
  EXPECT_GT(revealing, 0);
  EXPECT_GT(waiting, 0);
  EXPECT_TRUE(shown()) << "while the writer speaks";
  player.ReadToTheBoard();
  player.TakeTheBoardsComplaint();
}

// A keyword's document opens over the ending, which stands still under it: a shake waits, only the pad stops rumbling.
TEST(EndingByPad, UnderTheDocumentsTheShakeWaitsAndOnlyTheRumbleStops) {
  GameDriver game{{.controls = Controls::Pad}};
  EndingPlayer player{game};
  player.Submit("0001", {{{"L1", "L3", "L2", "L4_1", "0L"}}}, {"S1"}, {3});
  player.Enter("0001", 0);
  player.ReadToTheKeyword();
  LetterEventParamsCameraShake shake;
  shake.Amplitude = {8, 8};
  shake.CentralTime = 60;
  player.Ending().Effects().ShakeCamera(shake);
  game.Frames(2);
  ASSERT_TRUE(engine::Gamepad::IsRumbling());
  game.Press(engine::PadButton::DpadDown);
  game.Confirm();
  game.WaitForState(StateIds::STATE_DOCUMENTS);
  EXPECT_FALSE(engine::Gamepad::IsRumbling());
  EXPECT_TRUE(player.Ending().Effects().IsShaking());

  Ui().ChangeState(StateIds::STATE_ENDING);
  game.WaitForState(StateIds::STATE_ENDING);
  game.Frames(2);
  EXPECT_TRUE(engine::Gamepad::IsRumbling()) << "the shake goes on where it was";
  game.Cancel();
  player.ReadToTheBoard();
  player.TakeTheBoardsComplaint();
  EXPECT_FALSE(engine::Gamepad::IsRumbling());
}

// A timed blur starts from the strength that the ending's own blur gave the CG; once that CG has gone, from none.
TEST_F(EndingByMouse, ATimedBlurStartsFromItsOwnStrengthOrFromNone) {
  player.Submit("0006", {{{"L1", "L2", "L4", "L5_1"}, {"R1", "R2", "R3", "R4_1"}}}, {"S1", "S1"}, {3, 3});
  player.Enter("0006", 0);
  game.Wait(1);
  Stage& stage = player.Ending().Effects();
  const auto blur = [&stage](int target, float seconds) {
    LetterEventParamsBlur event;
    event.Target = target;
    event.TransitionTime = seconds;
    stage.Blur(event);
  };
  LetterEventParamsCgPerformance cg;
  cg.Target = "ev_ferry";
  stage.PerformCg(cg);
  game.Frames(2);
  blur(6, 0);
  blur(3, 1);
  EXPECT_EQ(Ui().CameraEffect2GaussianBlurValue(), 6) << "from its own strength";
  game.Wait(1.1);
  ASSERT_EQ(Ui().CameraEffect2GaussianBlurValue(), 3);

  // The CG leaves, and a second leaving cuts the first short: the strength left on the camera is nobody's.
  const auto leave_twice = [&] {
    stage.PerformCg(cg);
    game.Frames(2);
    blur(3, 0);
    LetterEventParamsCgPerformance away;
    away.TransitionTime = 1;
    stage.PerformCg(away);
    game.Frames(2);
    stage.PerformCg(away);
    ASSERT_EQ(Ui().CameraEffect2GaussianBlurValue(), 3);
  };
  leave_twice();
  blur(2, 1);
  EXPECT_EQ(Ui().CameraEffect2GaussianBlurValue(), 0) << "from none";
  game.Wait(0.5);
  EXPECT_GT(Ui().CameraEffect2GaussianBlurValue(), 0);
  EXPECT_LE(Ui().CameraEffect2GaussianBlurValue(), 2);
  game.Wait(1);
  leave_twice();
  blur(0, 1);
  game.Frames(2);
  EXPECT_EQ(Ui().CameraEffect2GaussianBlurValue(), 3) << "no blur stays no blur";
}

TEST(EndingByPad, AutoReadingReadsBothSidesThroughToTheBoard) {
  GameDriver game{{.controls = Controls::Pad}};
  EndingPlayer player{game};
  player.Submit("0006", {{{"L1", "L2", "L4", "L5_1"}, {"R1", "R2", "R3", "R4_1"}}}, {"S1", "S1"}, {3, 3});
  player.Enter("0006", 0);
  game.Press(engine::PadButton::FaceUp);
  EXPECT_TRUE(player.Ending().IsAutoReading());
  game.WaitUntil("the board again", [&] {
    game.Frames(6);
    return game.State() == StateIds::STATE_PLAY;
  });
  EXPECT_TRUE(player.Ending().IsRead(1));
}

TEST(EndingByTouch, ASwipeSwitchesAutoReadingAndATouchRightAfterLeavesItOn) {
  GameDriver game{{.controls = Controls::Touch}};
  EndingPlayer player{game};
  player.Submit("0006", {{{"L1", "L2", "L4", "L5_1"}, {"R1", "R2", "R3", "R4_1"}}}, {"S1", "S1"}, {3, 3});
  player.Enter("0006", 0);
  const engine::Rect page = game.Find(PAGE).WorldRect();
  game.Drag(engine::Vec2{page.min.x + 200, page.Center().y}, engine::Vec2{page.max.x - 200, page.Center().y});
  game.Frames(2);
  ASSERT_TRUE(player.Ending().IsAutoReading());
  player.ReadOn();
  EXPECT_TRUE(player.Ending().IsAutoReading()) << "the finger that swiped may land again at once";
  game.Wait(1.5);
  player.ReadOn();
  EXPECT_FALSE(player.Ending().IsAutoReading());
}

}  // namespace
