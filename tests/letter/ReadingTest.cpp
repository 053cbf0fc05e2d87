/*
 * Opens letters in a simulated game, reads them on, and checks the shown text, the reading mode,
 * the save record, the music and the effects. Each test builds a GameDriver first and a
 * LetterReader on top of it, then acts through the reader, the driver's input calls, or the letter
 * screen itself. Conditions kept in the save, such as locks, endings and read marks, are set
 * before the letter opens, because they decide how it opens. Text and state are looked at only
 * after frames have been run or a condition waited for.
 */
#include <gtest/gtest.h>

#include "dialog/DialogManager.h"
#include "dialog/TutorialManager.h"
#include "dialog/player/SpeechBox.h"
#include "driver/LetterReader.h"
#include "engine/platform/Gamepad.h"
#include "engine/platform/Input.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shadow.h"
#include "letter/LineColumn.h"
#include "markup/EventTags.h"
#include "markup/MarkupScanner.h"
#include "save/SaveData.h"
#include "services/SoundManager.h"
#include "shell/UIManager.h"
#include "stage/Stage.h"
#include "text/TextEffectManager.h"

namespace {

// The test parameter picks the control scheme, so every case here has to hold for each of the
// schemes listed at the instantiation.
class Reading : public testing::TestWithParam<Controls> {
 protected:
  // Adds 1 for a start with an empty id and 0 for a start with a name, so a tutorial that opens in
  // the middle of a letter leaves the count alone. Call it before reader.Open, or speech begun
  // during the opening is missed.
  void ListenForDialogs() {
    // Speech inside a letter has no dialog id of its own; a tutorial has.
    Dialogs().started.Connect(listener, [this](const std::string& id) { dialogs += id.empty(); });
  }

  // Declared before the reader, which is built on it. Members are destroyed in reverse order, so
  // the reader goes first.
  GameDriver game{{.controls = GetParam()}};
  LetterReader reader{game};
  engine::Tracked listener;
  // Stays 0 unless ListenForDialogs was called, so a test that expects 0 proves something only
  // after connecting.
  int dialogs = 0;
};

TEST_P(Reading, AnUnreadLetterIsPerformedThenLaidOutWhole) {
  reader.Open("0001", "lw");
  EXPECT_EQ(reader.Letter().GetReadingMode(), StateLetter2::MODE_DISPLAY);
  game.Wait(2);
  EXPECT_EQ(reader.ShownText(), "Dear Mother,");
  reader.ReadOn();
  game.Wait(3);
  reader.ReadDialogs();
  // The second line is added behind the first; reading on does not replace what is already on the
  // page.
  EXPECT_EQ(reader.ShownText(), "Dear Mother, I made the tea today, by the tide clock.");

  reader.ReadToTheEnd();
  // The read mark belongs to a level and a side together; 0 is the side this letter was opened on.
  EXPECT_TRUE(LiveSave().GetLetterRead("0001", 0));
  EXPECT_EQ(reader.Letter().GetReadingMode(), StateLetter2::MODE_TEXT);
  const std::string whole = reader.ShownText();
  EXPECT_NE(whole.find("The galley was cold."), std::string::npos) << whole;
  EXPECT_NE(whole.find("Yours,"), std::string::npos) << whole;
}

TEST_P(Reading, ASpeechLineIsPlayedByTheDialogPlayerAndReadingGoesOnAfterIt) {
  ListenForDialogs();
  reader.Open("0002", "dh");
  game.Wait(2);
  reader.ReadOn();
  game.WaitUntil("the speech", [] { return Dialogs().IsInDialog(); });
  EXPECT_EQ(dialogs, 1);
  // The speech goes to the dialog player and not onto the page, so the letter's text still ends
  // where it did before.
  EXPECT_EQ(reader.ShownText(), "Dear Sister,");
  EXPECT_FALSE(reader.Letter().IsAutoReading());
  // Reading on now goes through the speech, and then on with the letter.
  reader.ReadToTheEnd();
  EXPECT_NE(reader.ShownText().find("I baked this morning."), std::string::npos) << reader.ShownText();
  // Still 1 after the whole letter: going on past the speech neither repeats it nor starts
  // another.
  EXPECT_EQ(dialogs, 1);
}

TEST_P(Reading, AfterTheGoodEndingSpeechIsPassedOver) {
  ListenForDialogs();
  // Set before the letter is opened, so the ending already holds for the whole reading and the
  // count of 0 covers every line of it.
  LiveSave().SetEnding(ENDING_GOOD);
  reader.Open("0002", "dh");
  reader.ReadToTheEnd();
  EXPECT_EQ(dialogs, 0);
}

TEST_P(Reading, AReadLetterCanBePerformedAgainAndCutShort) {
  reader.Open("0001", "lw");
  reader.ReadToTheEnd();
  // Perform and cut are the player's once the third letter has its best rank; here the switch is asked for directly.
  reader.Letter().OnSwitchReadingMode(false);
  game.Settle();
  EXPECT_EQ(reader.Letter().GetReadingMode(), StateLetter2::MODE_DISPLAY);
  game.Wait(2);
  EXPECT_EQ(reader.ShownText(), "Dear Mother,");
  reader.ReadOn();
  game.Wait(3);
  reader.ReadDialogs();
  EXPECT_EQ(reader.ShownText(), "Dear Mother, I made the tea today, by the tide clock.");
  // The same call with the same argument goes the other way this time. From MODE_TEXT it led to
  // MODE_DISPLAY; from MODE_DISPLAY, with only two lines performed, it leads back to MODE_TEXT and
  // the closing words are on the page at once.
  reader.Letter().OnSwitchReadingMode(false);
  game.Settle();
  EXPECT_EQ(reader.Letter().GetReadingMode(), StateLetter2::MODE_TEXT);
  EXPECT_NE(reader.ShownText().find("Yours,"), std::string::npos);
}

// Each of the four cases above runs three times, and the scheme's printed value becomes part of
// the test's name.
INSTANTIATE_TEST_SUITE_P(Controls, Reading, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

class ReadingByMouse : public testing::Test {
 protected:
  // True while a line is still being written out. The skipping tests rest on it: a skipped line
  // turns it false within a few frames, long before the line would have ended by itself.
  bool IsRevealing() const { return reader.Letter().Flow().IsContentPlaying(); }

  GameDriver game;
  LetterReader reader{game};
};

// The arrow waits at its home while the letter's tip is read, before the first line, and stays where the last line
// left it once the letter has been read.
TEST_F(ReadingByMouse, TheNextArrowWaitsAtItsHomeBeforeTheFirstLine) {
  const engine::Node& arrow = game.Find("CanvasLetter2/BaseAnchor/CanvasChild/sp_next_w");
  // Copied before the letter is selected, because the node itself may be moved later and the
  // reference would then show only the new position.
  const engine::Vec2 home = arrow.AnchoredPosition();
  LiveSave().SetLock("0002", false);
  // Selecting the letter directly leaves its tip standing, which is the moment to be checked; the
  // assertion on the dialog below makes sure of it.
  Ui().SelectLetter("0002", "dh");
  game.WaitForState(StateIds::STATE_LETTER);
  game.Frames(2);
  ASSERT_TRUE(Dialogs().IsInDialog()) << "the letter's tip";
  EXPECT_EQ(reader.Letter().Flow().NextDisplayLine(), 0);
  EXPECT_TRUE(arrow.Require<engine::Skeleton>().IsEnabled());
  EXPECT_EQ(arrow.AnchoredPosition(), home);
}

// A writer drawn as a skeleton stands over the letter's page; the ending puts it higher still.
TEST_F(ReadingByMouse, TheWritersSkeletonIsDrawnOverThePage) {
  reader.Open("0048", "jz");
  const auto* figure = game.Find("CanvasLetter2/BaseAnchor/anchor").GetInChildren<engine::Skeleton>();
  // The search gives a pointer, null when no skeleton is found, so this has to stop the test
  // before the next line follows it.
  ASSERT_TRUE(figure);
  EXPECT_EQ(figure->SortingOrder(), 50);
}

TEST_F(ReadingByMouse, AClickSkipsTheRestOfALineOnlyWhenTheSettingSaysSo) {
  reader.Open("0001", "lw");
  // Lets the first line finish. ReadOn has two meanings: on a finished line it begins the next,
  // and during a line it asks for the rest at once.
  game.Wait(3);
  reader.ReadOn();  // The long line about the tide clock begins.
  game.Frames(2);
  ASSERT_TRUE(IsRevealing());
  reader.ReadOn();
  game.Frames(2);
  EXPECT_TRUE(IsRevealing()) << "skipping is off by default";

  // Changed in the middle of a line, with no reopening: the setting counts from the next ReadOn.
  // The line is the same one that the earlier ReadOn left running.
  LiveSave().SetCurrentSkipTexts(ESkipTexts::ON);
  reader.ReadOn();
  game.Frames(2);
  EXPECT_FALSE(IsRevealing());
}

TEST_F(ReadingByMouse, SpaceWhileTheLetterFadesInDoesNothing) {
  // Skipping must be on, or Space would leave the line running for another reason and the test
  // would pass without proving that the fade blocks the key.
  LiveSave().SetCurrentSkipTexts(ESkipTexts::ON);
  game.Settle();
  LiveSave().SetLock("0048", false);
  reader.Letter().SetLevelID("0048", "pi");
  Ui().ChangeState(StateIds::STATE_LETTER);
  game.WaitUntil("the fade-in of the first line",
                 [&] { return reader.Letter().IsFading() && reader.Letter().Flow().IsContentPlaying(); });
  game.Press(engine::Key::Space);
  game.WaitUntil("the fade's end", [&] { return !reader.Letter().IsFading(); });
  EXPECT_TRUE(IsRevealing()) << "the key would have skipped the line";
}

TEST_F(ReadingByMouse, AClickAtAPauseContinuesTheLine) {
  reader.Open("0003", "wzr");
  // A pending line has stopped at a pause inside itself and waits for the reader, so the words
  // after the pause are not on the page yet.
  game.WaitUntil("the pause", [&] { return reader.Letter().Flow().IsContentPending(); });
  EXPECT_EQ(reader.ShownText().find("I resign"), std::string::npos);
  reader.ReadOn();
  game.Wait(2);
  EXPECT_NE(reader.ShownText().find("I resign"), std::string::npos) << reader.ShownText();
  // Takes whatever this letter logged, without checking it.
  game.log.TakeAll();
}

TEST_F(ReadingByMouse, TheKeyAReadsOnByItself) {
  reader.Open("0048", "pi");
  game.Press(engine::Key::A);
  EXPECT_TRUE(reader.Letter().IsAutoReading());
  EXPECT_TRUE(game.IsShown("CanvasLetter2/BaseAnchor/CanvasChild/AutoReading"));
  // ReadOn is not called after the key, so the read mark can come only from the letter going on
  // alone. Auto-reading then switches itself off at the end.
  game.WaitUntil(
      "the letter read by itself", [&] { return LiveSave().GetLetterRead("0048", 0); }, 60);
  EXPECT_FALSE(reader.Letter().IsAutoReading());
}

TEST_F(ReadingByMouse, BackAsksFirstOnAnUnreadLetter) {
  reader.Open("0001", "lw");
  game.Click("CanvasLetter2/BaseAnchor/CanvasChild/GeneralPlatformControls/Back");
  game.WaitForMessage();
  // Refusing keeps the player in the letter. The message has to be up before it can be answered,
  // hence the wait.
  game.AnswerQuestion(false);
  EXPECT_EQ(game.State(), StateIds::STATE_LETTER);
}

TEST_F(ReadingByMouse, BackLeavesAReadLetterAtOnce) {
  reader.Open("0001", "lw");
  reader.ReadToTheEnd();
  // No message is awaited here: once the letter is read, the same button leads straight to the
  // map.
  game.Click("CanvasLetter2/BaseAnchor/CanvasChild/GeneralPlatformControls/Back");
  game.WaitForState(StateIds::STATE_MENULEVEL);
}

TEST_F(ReadingByMouse, LeavingStopsTheShaking) {
  reader.Open("0001", "lw");
  reader.ReadOn();
  LetterEventParamsCameraShake shake;
  shake.Amplitude = {4, 4};
  // Long enough that the shake does not run out by itself during the test, so its end can be put
  // down to leaving the letter.
  shake.CentralTime = 30;
  reader.Letter().Effects().ShakeCamera(shake);
  game.Frames(2);
  ASSERT_TRUE(reader.Letter().Effects().IsShaking());
  Ui().ChangeState(StateIds::STATE_MENULEVEL);
  game.WaitForState(StateIds::STATE_MENULEVEL);
  EXPECT_FALSE(reader.Letter().Effects().IsShaking());
}

TEST_F(ReadingByMouse, AMissingCgIsReportedOnceAndTheReadingGoesOn) {
  reader.Open("0001", "lw");
  reader.ReadOn();
  // Asks twice for the same missing picture. The half second between outlasts the 0.2 given to the
  // first request, so the second is a fresh one, and still only one report is logged.
  for (int i = 0; i < 2; ++i) {
    reader.Letter().Effects().PerformCg("no_such_picture", {0, 0}, 0.2f);
    game.Wait(0.5);
  }
  EXPECT_EQ(game.log.Take("no_such_picture"), 1);
  reader.ReadToTheEnd();
  EXPECT_TRUE(LiveSave().GetLetterRead("0001", 0));
}

// Builds an effect's record from tag text by way of the markup parser, so the tests use the
// notation of the letters. The text has to start with a tag that parses and has a builder, and
// Record has to be the type that builder makes, since the result is dereferenced unchecked. It is
// copied out while the built event still exists.
template <class Record = LetterEventParamsCgPerformance>
Record Tag(std::string_view tag) {
  return *EventAs<Record>(FindEventBuilder(tag)(LeadingTag(tag).value().SplitParameters()));
}

TEST_F(ReadingByMouse, AWipedCgHoldsItsStartRegionUntilTheWipeEnds) {
  reader.Open("0001", "lw");
  reader.ReadOn();
  const auto wipe = Tag("[cg:ev_ferry;preset=2;t=2;regs=480,0,960,540;rege=0,0,1920,1080;t2=4]");
  reader.Letter().Effects().PerformCg(wipe);
  const engine::RawImage& over = reader.Letter().Effects().OverLayer();
  // The steps add up to 0.5, 2.5 and 3.8, all short of the tag's t2 of 4. The region must not have
  // moved at any of them, even after t=2 has passed.
  for (const float step : {0.5f, 2.0f, 1.3f}) {
    game.Wait(step);
    EXPECT_EQ(over.UvRect(), wipe.RegionStart) << step;
  }
  // Brings the total to 4.3, past t2=4, where the region has jumped to its end.
  game.Wait(0.5);
  EXPECT_EQ(over.UvRect(), wipe.RegionEnd);

  // A fade pans as it goes.
  const auto fade = Tag("[cg:ev_ferry;preset=1;t=2;regs=480,0,960,540;rege=0,0,1920,1080;t2=4]");
  reader.Letter().Effects().PerformCg(fade);
  // Half of t2=4: the fade's region has left its start and not reached its end, where the wipe's
  // would still be at its start.
  game.Wait(2);
  EXPECT_NE(over.UvRect(), fade.RegionStart);
  EXPECT_NE(over.UvRect(), fade.RegionEnd);
}

TEST_F(ReadingByMouse, ACgCutShortOnItsWayInLeavesTheLineShadowsWhereTheyWere) {
  reader.Open("0001", "lw");
  reader.ReadOn();
  const LineColumn& column = reader.Letter().Column();
  // The lambda below follows this pointer on every call, so the test stops here if the first line
  // has no shadow.
  ASSERT_TRUE(column.At(0).shadow);
  const auto shadow_alpha = [&] { return column.At(0).shadow->Alpha(); };
  reader.Letter().Effects().PerformCg(Tag("[cg:ev_ferry;preset=1;t=2]"));
  // Half of t=2, so the shadow is about halfway through its change. The limits of 0.2 and 0.8
  // leave room for uneven frames and only rule out a change that is finished or has not begun.
  game.Wait(1);
  const float halfway = shadow_alpha();
  ASSERT_GT(halfway, 0.2f);
  ASSERT_LT(halfway, 0.8f);
  reader.Letter().Effects().PerformCg(Tag("[cg:ev_ferry;preset=1;t=2]"));
  // No frame runs between the second request and this check, so exact equality holds unless the
  // request itself sets the shadow back.
  EXPECT_EQ(shadow_alpha(), halfway);
}

TEST_F(ReadingByMouse, ASpinningPictureTurnsADegreeClockwiseEachFrame) {
  reader.Open("0001", "lw");
  reader.ReadOn();
  // Needs its record type named, since Tag defaults to the one for a CG. The 3 in pic3 is the
  // number PictureAt is asked for below.
  reader.Letter().Effects().PerformPicture(Tag<LetterEventParamsPicturePerformance>("[pic3:pic_cog;spin=1;t=5]"));
  const engine::Node& picture = reader.Letter().Effects().PictureAt(3).GetNode();
  game.Frames(1);
  const float start = picture.Rotation();
  game.Frames(10, 0.01);
  EXPECT_FLOAT_EQ(picture.Rotation() - start, -10);
  // Ten frames again, each ten times as long, and the picture turns only ten degrees more, from
  // -10 to -20. The turning counts frames and not seconds; clockwise is negative.
  game.Frames(10, 0.1);
  EXPECT_FLOAT_EQ(picture.Rotation() - start, -20);
}

TEST(ReadingByPad, TheTopButtonSwitchesAutoReadingAndCancelStopsIt) {
  GameDriver game{{.controls = Controls::Pad}};
  LetterReader reader{game};
  reader.Open("0048", "pi");
  game.Press(engine::PadButton::FaceUp);
  EXPECT_TRUE(reader.Letter().IsAutoReading());
  // Cancel is used up by stopping the auto-reading: the state stays STATE_LETTER and the letter is
  // not left.
  game.Cancel();
  EXPECT_FALSE(reader.Letter().IsAutoReading());
  EXPECT_EQ(game.State(), StateIds::STATE_LETTER);
}

class ReadingByTouch : public testing::Test {
 protected:
  GameDriver game{{.controls = Controls::Touch}};
  LetterReader reader{game};
};

TEST_F(ReadingByTouch, ASwipeSwitchesAutoReadingAndATouchSoonAfterDoesNotStopIt) {
  reader.Open("0048", "pi");
  game.UseTouch();
  game.Drag(engine::Vec2{400, 300}, engine::Vec2{1200, 300});
  game.Frames(2);
  EXPECT_TRUE(reader.Letter().IsAutoReading());
  // This tap and the later one hit the same spot; only the time since the swipe differs. Here it
  // is ignored, and after another 1.5 seconds it stops the auto-reading.
  game.Click(engine::Vec2{960, 200});
  game.Frames(2);
  EXPECT_TRUE(reader.Letter().IsAutoReading()) << "within a second of the swipe";
  game.Wait(1.5);
  game.Click(engine::Vec2{960, 200});
  game.Frames(2);
  EXPECT_FALSE(reader.Letter().IsAutoReading());
}

// What a read letter does as it opens, before anything is read.
class Entering : public testing::Test {
 protected:
  GameDriver game;
  LetterReader reader{game};
};

TEST_F(Entering, AReadLetterWhoseResultIsUnseenGoesStraightOnToTheBoard) {
  LiveSave().SetLock("0001", false);
  LiveSave().SetLetterRead("0001", 0);
  // A result that needs no cool-down enters the history at once, still to be shown.
  LiveSave().SetNewEnding("0001", {{{"L1"}, {}, {}}}, {"B1", "", ""});
  // The case depends on a result that is recorded but not yet looked at; if it counted as seen,
  // the letter would have no reason to be passed over.
  ASSERT_FALSE(LiveSave().GetLastRankChecked("0001"));
  Ui().SelectLetter("0001", "lw");
  game.WaitForState(StateIds::STATE_PLAY);
  EXPECT_FALSE(game.IsShown("CanvasLetter2/BaseAnchor/CanvasChild/ScrollView")) << "the letter never faded in";
}

TEST_F(Entering, AReadLetterPlaysItsSideMusic) {
  LiveSave().SetLock("0001", false);
  LiveSave().SetLetterRead("0001", 0);
  reader.Open("0001", "lw");
  EXPECT_EQ(Sound().CurMUName(), "ferry");
}

TEST_F(Entering, AMailOfGodsLeavesTheMusicAsItWas) {
  LiveSave().SetLock("0070", false);
  LiveSave().SetLetterRead("0070", 0);
  // Started before the letter is opened, so that there is a tune to be left alone. Settling before
  // and after gives a change of music time to show.
  Sound().PlayMU("oven");
  game.Settle();
  reader.Open("0070", "ci");
  game.Settle();
  EXPECT_EQ(Sound().CurMUName(), "oven");
}
// A tutorial read over a page of the letter shades the page, so the lines beside its box do not seem to run on from
// what it says; the same tutorial over the map leaves the map as it is.
TEST(ReadingATutorial, OverThePageShadesItAndElsewhereNot) {
  GameDriver game{{}};
  LetterReader reader{game};
  reader.Open("0001", "lw");
  reader.ReadToTheEnd();
  Tutorials().StartTutorialDirectly("TUTORIAL04");
  game.Wait(1);
  EXPECT_TRUE(Dialogs().Box().IsShadingBehind());
  EXPECT_TRUE(game.IsShown("CanvasDialog/BaseAnchor/DialogBG/PageShade"));
  // Ends the tutorial over the letter, so that a dialog found after the move can only be one the
  // map began.
  reader.ReadDialogs();
  EXPECT_FALSE(Dialogs().IsInDialog());

  // The map may start one of its own.
  game.GoTo(UIManager::STATE_MENULEVEL);
  game.Wait(1);
  // Either tutorial will do, as only the shading is compared. Starting a second one over a running
  // one is avoided.
  if (!Dialogs().IsInDialog()) Tutorials().StartTutorialDirectly("TUTORIAL04");
  game.Wait(1);
  ASSERT_TRUE(Dialogs().IsInDialog());
  EXPECT_FALSE(Dialogs().Box().IsShadingBehind());
}

}  // namespace
