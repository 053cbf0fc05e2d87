/*
 * Plays dialogs in a running game and checks what shows at chosen moments: the step, the speech
 * box, the pictures, the hotspots, the messages and what the save records. DialogPlayer adds a
 * reader's moves to the game driver, for pointer and pad alike. A dialog is started directly with
 * StartDialog, or as a scene with ReadStory followed by STATE_STORY, in which case it waits for
 * its screen to fade in. Many tests check just before and just after a moment, so their waits add
 * up and changing one shifts the checks behind it.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>

#include "data/Catalogues.h"
#include "dialog/DialogManager.h"
#include "dialog/FiledGames.h"
#include "dialog/MessageManager.h"
#include "dialog/StateStory.h"
#include "dialog/player/ClickToPlay.h"
#include "dialog/player/Performances.h"
#include "dialog/player/ScriptRunner.h"
#include "dialog/player/SpeechBox.h"
#include "driver/GameDriver.h"
#include "driver/Tutorials.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"
#include "map/StateMenuLevel2.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "map/view/MapCamera.h"
#include "map/windows/RowWindows.h"
#include "save/SaveData.h"
#include "shell/SmallScreens.h"
#include "shell/UIManager.h"
#include "stage/Stage.h"
#include "text/Localize.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

using namespace engine;
using testing::HasSubstr;

namespace {

constexpr std::string_view CLICK_AREA = "CanvasDialog/BaseAnchor/ClickArea";

// Empty when no step is current, which is how a test sees that a dialog has closed.
std::string Step() {
  const DialogContent* step = Dialogs().Script().CurrentStep();
  return step ? step->dc_id_ : "";
}

// Empty when the image has no picture yet, so a test can also check that nothing is shown.
std::string Filmed(const RawImage& image) {
  const Texture* picture = image.GetTexture();
  return picture ? picture->Name() : "";
}

class DialogPlayer : public GameDriver {
 public:
  explicit DialogPlayer(GameSetup setup = {}) : GameDriver(std::move(setup)) {
    Settle();
    // As if a screen had faded in below.
    Ui().SetOverlayAlpha(0);
  }

  // A click on the dialog, or the pad's confirm button.
  void Advance() {
    if (UsesPad()) {
      Confirm();
    } else {
      Click(std::string(CLICK_AREA));
    }
    Frames();
  }
  // Waits for the line to be complete, then goes on.
  void ReadLine() {
    // A click on a line still being written only completes it. Without this wait the reader would
    // stay on the same step.
    WaitUntil("the line is complete", [] { return Dialogs().Box().IsNextMarkerShown(); });
    Advance();
  }
  // With the mouse or the hand, at a point of the picture in its own frame.
  void PickAt(Vec2 point) {
    // Clicks take a place in the world, so the point is carried over from the picture layer's own
    // frame.
    if (!UsesPad()) return Click(Dialogs().Pictures().OverLayer().GetNode().LocalToWorld().Point(point));
    // How far the hand moves in one frame. The way divided by this is the number of frames to hold
    // the button: a way of 30 at 10 a frame takes 3.
    const float step = ClickToPlay::CURSOR_MOVE_SPEED * ClickToPlay::REFERENCE_HEIGHT * static_cast<float>(FRAME);
    // Measured from where the hand is now, so a second pick works from wherever the first one left
    // it.
    const Vec2 way = point - Dialogs().Hotspots().HandPosition();
    // One axis after the other. Rounding to whole frames can leave the hand up to half a step off
    // on each, so a target must be larger than that.
    Glide(way.x < 0 ? PadButton::DpadLeft : PadButton::DpadRight, std::abs(way.x) / step);
    Glide(way.y < 0 ? PadButton::DpadDown : PadButton::DpadUp, std::abs(way.y) / step);
    Confirm();
    Frames();
  }

 private:
  void Glide(PadButton button, float frames) {
    Hold(button);
    Frames(static_cast<int>(std::lround(frames)));
    // The release gets frames of its own, so it has taken effect before the next button goes down.
    Hold(button, false);
    Frames();
  }
};

// Runs its tests once each with the mouse, touch and the pad. Where these differ, a test asks
// UsesPad().
class DialogBy : public testing::TestWithParam<Controls> {
 protected:
  DialogBy() {
    ReadTheMapsTutorials();
    // Away from the opening pages, whose slow fade-out would delay the scene.
    SmallScreen<2000>::Add(diary).effect = StateBase::EFFECT_NONE;
    game.GoTo(2000);
  }

  DialogPlayer game{{.controls = GetParam()}};
  std::string diary;
};
INSTANTIATE_TEST_SUITE_P(, DialogBy, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(DialogBy, PlaysASceneThroughSpeechAChoiceAFlagPicturesAndHotspots) {
  // False as the last argument means a first reading, which marks stories as read. A replay passes
  // true.
  Ui().ReadStory("STORY_PLAY", {}, false);
  Ui().ChangeState(UIManager::STATE_STORY);
  // The two waits bracket the start of the script: no step at 1.4 seconds, the first one running
  // by 1.6.
  game.Wait(1.4);
  EXPECT_EQ(Dialogs().Script().Index(), -1) << "a scene waits for its screen to fade in";
  game.Wait(0.2);
  EXPECT_EQ(Filmed(Ui().ImgCg2()), "ev_office");
  game.Advance();
  EXPECT_EQ(Step(), "PLAY_FADEIN") << "a timed step takes no clicks";
  game.WaitUntil("the first line", [] { return Step() == "PLAY_CI"; });

  // The line is still being written, so this click completes it and the step stays PLAY_CI. The
  // second click below moves on to PLAY_TK.
  game.Advance();
  game.WaitUntil(
      "a click hurries the line", [] { return !Dialogs().Box().IsRevealing(); }, 1);
  EXPECT_THAT(Dialogs().Box().SpeechText().GetText(), HasSubstr("so is the post."));
  game.Advance();
  EXPECT_EQ(Step(), "PLAY_TK");
  game.Wait(0.3);
  EXPECT_EQ(Dialogs().Box().HeadLeft().Alpha(), 1) << "the speaker comes in";
  EXPECT_EQ(Dialogs().Box().HeadRight().GetColor().r, 0.3f) << "the listener is dimmed";
  game.ReadLine();

  EXPECT_EQ(Step(), "PLAY_NARRATION");
  game.WaitUntil("the narration is complete", [] { return !Dialogs().Box().IsRevealing(); });
  game.Advance();
  // Short of the full second that the narration pauses once its text is complete, so a step that
  // has moved on here was moved by the click.
  game.Wait(0.8);
  EXPECT_EQ(Step(), "PLAY_NARRATION") << "narration takes no clicks, and moves on by itself a second later";
  game.WaitUntil("the narration moves on", [] { return Step() == "PLAY_SWITCH"; });

  game.Advance();
  EXPECT_EQ(Step(), "PLAY_SWITCH") << "clicks wait for the choice";
  // The option's letter is added to the story's id: 0 adds A, 1 adds B. From STORY_PLAY this leads
  // to STORY_PLAYB, and the story left behind counts as read at once.
  game.ChooseOption(1);
  EXPECT_EQ(Dialogs().Script().CurrentStoryId(), "STORY_PLAYB");
  EXPECT_TRUE(Save().GetStoryRead("STORY_PLAY"));
  // This choice stores the option's letter in a flag.
  game.ChooseOption(0);
  EXPECT_EQ(Save().GetFlagValue("MASTER_NAME"), "A");

  game.WaitUntil("the hotspots", [] { return Dialogs().Hotspots().IsRunning(); });
  EXPECT_EQ(Filmed(Ui().ImgCg1()), "ev_office") << "the old CG gives way below";
  EXPECT_EQ(Filmed(Ui().ImgCg2()), "ev_loft");
  EXPECT_EQ(Ui().CameraEffect2GaussianBlurValue(), 25);
  EXPECT_EQ(Dialogs().Hotspots().IsHandShown(), game.UsesPad());

  // The ledger, hotspot A: (320, 610) to (610, 650) from the top left of the picture.
  game.PickAt({465 - 960, 540 - 630});
  EXPECT_EQ(Dialogs().Script().CurrentStoryId(), "STORY08_0A");
  game.ReadLine();
  ASSERT_TRUE(Dialogs().Hotspots().IsRunning()) << "back to the picture";
  // The same height as the ledger but 960 from the left, well past its edge at 610.
  game.PickAt({0, -90});
  EXPECT_EQ(Dialogs().Script().CurrentStoryId(), "STORY08_0K") << "a pick beside every hotspot";
  EXPECT_THAT(Dialogs().Hotspots().Played(), testing::ElementsAre("STORY08_0A", "STORY08_0K"));
  game.ReadLine();

  // After this line the scene closes, where the ledger's line led back to the picture.
  game.Frames(3);
  EXPECT_FALSE(Dialogs().IsInDialog());
  EXPECT_TRUE(game.IsShown("CanvasDialog"));
  // The canvas outlives its dialog by this time, so the two are checked apart.
  game.Wait(DialogManager::CANVAS_LINGER);
  EXPECT_FALSE(game.IsShown("CanvasDialog"));
  game.WaitForState(UIManager::STATE_MENULEVEL);
}

// The mouse and touch have a button that ends the scene at once; the pad has none.
TEST_P(DialogBy, TheSkipButtonEndsTheScene) {
  bool closed = false;
  Dialogs().StartDialog("STORY_PLAY", [&] { closed = true; });
  game.WaitUntil("the first line", [] { return Step() == "PLAY_CI"; });
  const bool pointer = !game.UsesPad();
  ASSERT_EQ(game.IsShown("CanvasDialog/BaseAnchor/Skip"), pointer);
  // The pad has no button left to test, so its dialog is closed directly.
  if (!pointer) return Dialogs().OnSkip();
  game.UseTouch(game.GetControls() == Controls::Touch);
  game.Click("CanvasDialog/BaseAnchor/Skip");
  EXPECT_TRUE(closed);
  EXPECT_FALSE(Dialogs().IsInDialog());
  // Skipping still marks the story as read, unlike quitting a replay.
  EXPECT_TRUE(Save().GetStoryRead("STORY_PLAY")) << "as one read to its end";
}

TEST(Dialog, AReplayFromTheEventsRecordsNothingAndEndsWhenAsked) {
  DialogPlayer game({.controls = Controls::Pad});
  std::string diary;
  SmallScreen<UIManager::STATE_EVENTS>::Add(diary);
  game.GoTo(UIManager::STATE_EVENTS);
  enum class Way { Escape, QuitButton, PadCancel };
  // The three ways share one game and one save, so the check after the loop covers them together:
  // none may have left a read mark.
  for (const Way way : {Way::Escape, Way::QuitButton, Way::PadCancel}) {
    Ui().ReadStory("STORY_PLAY", {}, true);
    Ui().ChangeState(UIManager::STATE_STORY);
    game.WaitUntil("the first line", [] { return Step() == "PLAY_CI"; });
    if (way == Way::Escape) {
      game.Press(Key::Escape);
    } else if (way == Way::QuitButton) {
      game.Click(std::string("CanvasDialog/BaseAnchor/Quit"));
    } else {
      game.Cancel();
    }
    game.Frames();
    EXPECT_FALSE(Dialogs().IsInDialog());
    game.WaitForState(UIManager::STATE_EVENTS);
    EXPECT_FALSE(game.IsShown("CanvasDialog/BaseAnchor/Quit"));
  }
  EXPECT_FALSE(Save().GetStoryRead("STORY_PLAY"));
}

TEST(Dialog, TheHandStopsAtTheEdgeOfThePicture) {
  DialogPlayer game({.controls = Controls::Pad});
  Dialogs().StartDialog("STORY_PLAYB");
  // The flag's choice comes before the hotspots and has to be answered to reach them.
  game.ChooseOption(0);
  game.WaitUntil("the hotspots", [] { return Dialogs().Hotspots().IsRunning(); });
  game.Hold(PadButton::DpadUp);
  game.Hold(PadButton::DpadDown);
  game.Frames();
  const Vec2 held = Dialogs().Hotspots().HandPosition();
  game.Frames(10);
  EXPECT_EQ(Dialogs().Hotspots().HandPosition(), held) << "up and down cancel out";
  // Up is still held, so from here the hand climbs until the picture stops it.
  game.Hold(PadButton::DpadDown, false);
  game.Wait(1);
  // Half of a height of 1080. The x of 0 shows that the hand began in the middle and did not drift
  // sideways.
  EXPECT_EQ(Dialogs().Hotspots().HandPosition(), Vec2(0, 540));
}

TEST(Dialog, ADialogStartedAsAnotherClosesStaysInSight) {
  DialogPlayer game;
  std::string order;
  Dialogs().StartDialog("TUTORIAL00", [&] {
    order += "first ";
    // Started from inside the first dialog's closing callback, when that dialog's canvas is about
    // to be hidden.
    Dialogs().StartDialog("TUTORIAL02", [&] { order += "second"; });
  });
  EXPECT_EQ(Step(), "TUTORIAL00_00") << "a tutorial shows its first step at once";
  game.ReadLine();
  game.ReadLine();
  EXPECT_EQ(order, "first ");
  // Time for the first dialog's delayed hiding to strike, if the second had not called it off.
  game.Wait(1);
  EXPECT_TRUE(game.IsShown("CanvasDialog"));
  game.ReadLine();
  EXPECT_EQ(order, "first second");
  // Nothing is open any more. This close must not run the second callback again, or order would
  // grow.
  Dialogs().OnSkip();
  game.Wait(1);
  EXPECT_EQ(order, "first second") << "a late close calls back no one";
}

// The speakers stand in the box's ends, so that over a board or a letter they cover none of its words, nor the box's.
TEST(Dialog, TheSpeakersStandInTheBoxBesideTheWords) {
  DialogPlayer game;
  Dialogs().StartDialog("STORY_PLAY");
  game.WaitUntil("the first line", [] { return Step() == "PLAY_CI"; });
  // Gives the speakers time to come in, so the rectangles are those of their resting places.
  game.Wait(0.5);
  const std::string box = "CanvasDialog/BaseAnchor/DialogBG";
  const engine::Rect outline = game.Find(box).WorldRect();
  const engine::Rect words = game.Find(box + "/DialogContent").WorldRect();
  for (const char* head : {"/DialogHeadL", "/DialogHeadR"}) {
    const engine::Rect picture = game.Find(box + head).WorldRect();
    EXPECT_GE(picture.min.x, outline.min.x) << head;
    EXPECT_GE(picture.min.y, outline.min.y) << head;
    EXPECT_LE(picture.max.x, outline.max.x) << head;
    EXPECT_LE(picture.max.y, outline.max.y) << head;
    EXPECT_FALSE(picture.Overlaps(words)) << head;
  }
}

// The heron tells, in every language, what the board's seal counts down to, what the other ranks are and what the
// map's star means: the last lines of the first board's tutorial and of the one after the second letter's best ending.
TEST(Dialog, TheStorysTutorialsExplainTheCountTheRanksAndTheStar) {
  DialogPlayer game({.fixture = ""});
  for (const auto& [tutorial, lines] : {std::pair{"TUTORIAL02", 5}, std::pair{"TUTORIAL18", 5}}) {
    SCOPED_TRACE(tutorial);
    std::vector<std::string> read;
    Dialogs().StartDialog(tutorial);
    // The bound of 10 makes a tutorial that does not end fail on its count of lines instead of
    // looping for good.
    while (Dialogs().IsInDialog() && read.size() < 10) {
      read.push_back(Step());
      game.ReadLine();
    }
    ASSERT_EQ(static_cast<int>(read.size()), lines);
    // Steps are numbered from 00, so the fifth line of TUTORIAL02 is TUTORIAL02_04.
    const std::string last = fmt::format("{}_{:02}", tutorial, lines - 1);
    EXPECT_EQ(read.back(), last);
    const auto english = TryLocalize(LanguageTag::Parse("eng-Latn-US"), "DIALOG", "CONTENT", last);
    ASSERT_TRUE(english);
    for (const char* language :
         {"fra-Fren-FR", "esp-Span-ES", "rus-Russ-RU", "jpn-Jpan-JP", "cmn-Hans-CN", "cmn-Hant-CN"}) {
      // Missing text fails, and so does text equal to the English, which would mean that the line
      // was left untranslated.
      const auto own = TryLocalize(LanguageTag::Parse(language), "DIALOG", "CONTENT", last);
      EXPECT_TRUE(own && *own != *english) << language;
    }
  }
}

// The heron's lesson and the help page call a bad ending by the word that the map's window and the endings show in
// that language, and tell the question mark that those show for an ending not found.
TEST(Dialog, TheRanksAreToldByTheWordsThatTheMapShows) {
  DialogPlayer game({.fixture = ""});
  for (const char* language :
       {"eng-Latn-US", "fra-Fren-FR", "esp-Span-ES", "rus-Russ-RU", "jpn-Jpan-JP", "cmn-Hans-CN", "cmn-Hant-CN"}) {
    SCOPED_TRACE(language);
    const LanguageTag tag = LanguageTag::Parse(language);
    const std::string bad = TryLocalize(tag, "UI", "RANK", "BAD").value_or("");
    // Any text contains the empty string, so without this check a missing word would let the two
    // comparisons with it pass.
    ASSERT_FALSE(bad.empty());
    EXPECT_THAT(TryLocalize(tag, "DIALOG", "CONTENT", "TUTORIAL18_03").value_or(""), testing::HasSubstr(bad));
    EXPECT_THAT(TryLocalize(tag, "UI", "HELP", "RANKS_1").value_or(""), testing::HasSubstr(bad));
    EXPECT_THAT(TryLocalize(tag, "DIALOG", "CONTENT", "TUTORIAL18_04").value_or(""), testing::HasSubstr("?"));
    EXPECT_THAT(TryLocalize(tag, "UI", "HELP", "RANKS_2").value_or(""), testing::HasSubstr("?"));
  }
}

TEST(Dialog, AQuitCallsOffTheNarrationAndTheChoice) {
  DialogPlayer game;
  Dialogs().StartDialog("STORY_PLAY");
  game.WaitUntil("the first line", [] { return Step() == "PLAY_CI"; });
  game.ReadLine();
  game.ReadLine();
  // The text is complete but the pause after it still runs, which is the moment when a leftover
  // timer could do harm.
  game.WaitUntil("the narration", [] { return Step() == "PLAY_NARRATION" && !Dialogs().Box().IsRevealing(); });
  Dialogs().OnSkip();
  Dialogs().StartDialog("TUTORIAL00");
  // Longer than the narration's pause. A timer that outlived its dialog would have moved
  // TUTORIAL00 on by now.
  game.Wait(2);
  EXPECT_EQ(Step(), "TUTORIAL00_00") << "the narration's pause is over with its dialog";

  // TUTORIAL00 is still open, so this start logs the warning taken at the end, and TUTORIAL71
  // plays in its place.
  Dialogs().StartDialog("TUTORIAL71");
  game.Advance();
  game.ReadLine();
  game.WaitForMessage();
  // The dialog goes while its choice is open: the message must go with it, and the flag must stay
  // unset.
  Dialogs().OnSkip();
  game.Wait(1);
  EXPECT_FALSE(Messages().IsShowingMessage());
  EXPECT_EQ(Save().GetFlagValue("MASTER_NAME"), "");
  game.log.Take("Dialog is already started.");
}

TEST(Dialog, NextFrameHoldsWhenTinyNumbersAreFlushedToZero) {
  DialogPlayer game;
#if defined(__SSE__)
  // These two bits of the SSE control register turn denormal numbers into zero, the first for
  // results and the second for operands. A pause kept as such a tiny number would then count as no
  // pause, and a step meant to last until the next frame would be passed at once.
  const unsigned saved = _mm_getcsr();
  constexpr unsigned FLUSH_TO_ZERO = 0x8000;
  constexpr unsigned DENORMALS_ARE_ZERO = 0x0040;
  _mm_setcsr(saved | FLUSH_TO_ZERO | DENORMALS_ARE_ZERO);
#endif
  Dialogs().StartDialog("PLAY_NEXT_FRAME");
  EXPECT_EQ(Step(), "PLAY_CHIME");
  game.Frames();
  EXPECT_EQ(Step(), "PLAY_NO_WAIT");
  game.Frames();
  // Kept for a check after the register is restored. The checks in between are EXPECTs because a
  // failed ASSERT would return at once and leave these modes set for the tests that follow.
  const std::string after = Step();
#if defined(__SSE__)
  _mm_setcsr(saved);
#endif
  EXPECT_EQ(after, "PLAY_ASIDE");
}

TEST(DialogEffects, LostRecordingCutsToItsPictureAtTheHeightOfTheStatic) {
  DialogPlayer game;
  Dialogs().StartDialog("EFFECT_LOSEREC");
  game.Frames();
  EXPECT_TRUE(game.IsShown("CanvasDialog/BaseAnchor/RawVideo"));
  // Counted from here, there is no picture at 0.3 seconds and ev_wave at 0.35, while the static
  // still covers the change. The static is gone by 0.55, yet the step runs on and has ended by
  // 1.25.
  game.Wait(0.3);
  EXPECT_EQ(Filmed(Ui().ImgCg2()), "");
  game.Wait(0.05);
  EXPECT_EQ(Filmed(Ui().ImgCg2()), "ev_wave");
  game.Wait(0.2);
  EXPECT_FALSE(game.IsShown("CanvasDialog/BaseAnchor/RawVideo"));
  EXPECT_EQ(Step(), "FX_LOSEREC");
  game.Wait(0.7);
  EXPECT_EQ(Step(), "PLAY_ASIDE");

  // Closed before the cut, the scene must not take the picture cameras back from the screen below.
  Dialogs().OnSkip();
  Dialogs().StartDialog("EFFECT_LOSEREC");
  game.Frames();
  Dialogs().OnSkip();
  // Runs past the 0.35 seconds at which the cut would have come, so a cut that outlived its dialog
  // would show here.
  game.Wait(0.6);
  EXPECT_FALSE(Dialogs().Pictures().GetStage().IsShowingCg());
  EXPECT_FALSE(game.IsShown("CanvasDialog/BaseAnchor/RawVideo"));
}

TEST(DialogEffects, APictureShownAgainStaysAndOneThatGoesLeavesFromWhereItIs) {
  DialogPlayer game;
  // Taken before the dialog starts and used throughout, so the checks follow one slot through both
  // showings and the leaving.
  const RawImage& slot = Dialogs().Pictures().GetStage().PictureAt(2);
  Dialogs().StartDialog("EFFECT_PICTURES");
  game.WaitUntil("the second showing", [] { return Step() == "FX_PIC_AGAIN"; });
  EXPECT_EQ(slot.GetNode().AnchoredPosition(), Vec2(0, 240)) << "from the top left of the picture";
  game.Frames();
  // Full after the first frames of the second showing: a picture already there is not faded in
  // again.
  EXPECT_EQ(slot.Alpha(), 1);
  game.WaitUntil("the picture goes", [] { return Step() == "FX_PIC_OUT"; });
  game.Wait(0.6);
  EXPECT_EQ(slot.Alpha(), 0);
  // The place is unchanged after the fade, so the picture went from where it stood.
  EXPECT_EQ(slot.GetNode().AnchoredPosition(), Vec2(0, 240));

  EXPECT_EQ(Step(), "FX_NO_BLUR");
  EXPECT_EQ(Ui().CameraEffect2GaussianBlurValue(), 0) << "no blur stays no blur";
  // Counted from the picture's going, the checks fall at 0.6, 1.5 and 1.7 seconds. As this step
  // lasts one second, it has to begin between 0.5 and 0.6, so a change to the picture's fade can
  // break these checks too.
  game.Wait(0.9);
  EXPECT_EQ(Step(), "FX_NO_BLUR") << "yet the step waits its second";
  game.Wait(0.2);
  EXPECT_EQ(Step(), "PLAY_ASIDE");
}

TEST(DialogEffects, ABlurTakesTheStrengthItIsGiven) {
  DialogPlayer game;
  Dialogs().StartDialog("EFFECT_STRONG_BLUR");
  game.Frames();
  // Far from the 25 seen in the hotspot scene, so a fixed strength would not pass.
  EXPECT_EQ(Ui().CameraEffect2GaussianBlurValue(), 400);
}

TEST(DialogEffects, EveryDialogStartsWithBothPicturesSharp) {
  DialogPlayer game;
  Ui().CameraEffect1GaussianBlurValue(12);
  Ui().CameraEffect2GaussianBlurValue(25);
  Dialogs().StartDialog("EFFECT_PICTURES");
  // No frame has run since the start, so StartDialog itself must clear both values, before
  // anything is drawn.
  EXPECT_EQ(Ui().CameraEffect1GaussianBlurValue(), 0);
  EXPECT_EQ(Ui().CameraEffect2GaussianBlurValue(), 0);
}

// A slot that is not a number is the first slot.
TEST(DialogEffects, APictureWithoutASlotNumberShowsInTheFirstSlot) {
  DialogPlayer game;
  Dialogs().StartDialog("EFFECT_PICTURE_ANY_SLOT");
  game.Wait(0.6);
  EXPECT_EQ(Step(), "PLAY_ASIDE");
  EXPECT_EQ(Dialogs().Pictures().GetStage().PictureAt(0).Alpha(), 1);
}

// A tutorial that points at a letter brings it to the middle as it slides, and opens its windows once it is there.
TEST(DialogEffects, MovingToALetterOpensItsWindowsOnceItIsThere) {
  DialogPlayer game;
  ReadTheMapsTutorials();
  game.GoTo(UIManager::STATE_LOADGAMEDATA);
  game.GoTo(UIManager::STATE_MENULEVEL);
  StateMenuLevel2& map = Ui().GetState<StateMenuLevel2>();
  // The blocks are looked up by level below, so the map has to be built first.
  game.WaitUntil("the map", [&] { return map.IsBuilt(); });
  game.Settle();
  const LevelBlockLogicV5* block = map.GetLevelBlockLogic("lw", "0001");
  ASSERT_TRUE(block);
  // Where the map stands with the letter as near the middle as it goes.
  map.Camera().MoveTo(block->Centre(), 0, true);
  game.Frames();
  // Read back from the camera instead of taken from the block, since the edge of the map may keep
  // the letter out of the exact middle.
  const Vec2 there = map.Camera().ViewCentre();
  map.Camera().MoveTo(block->Centre() + Vec2(600, -400), 0, true);
  game.Frames();
  const float away = Length(map.Camera().ViewCentre() - there);
  // The camera may be stopped at the map's edge on the way out too. A free move would be about 721
  // long; if hardly any of it were left, the check against a quarter of the way would prove
  // nothing.
  ASSERT_GT(away, 100);

  Dialogs().StartDialog("EFFECT_MOVE_OPEN");
  game.Frames();
  EXPECT_FALSE(map.Windows().HoldsLetter());
  // At 0.15 seconds over three quarters of the way is done and the windows are still shut; by 0.25
  // they are open.
  game.Wait(0.15);
  EXPECT_LT(Length(map.Camera().ViewCentre() - there), away / 4) << "nearly there";
  EXPECT_FALSE(map.Windows().HoldsLetter()) << "not on the way";
  game.Wait(0.1);
  EXPECT_TRUE(map.Windows().HoldsLetter());
}

// A dialog with one fault, and what the player is to make of it.
struct Broken {
  std::string dialog;
  // Part of the log line, which must appear exactly once.
  std::string complaint;
  // What shows after the broken step; empty when the dialog has closed.
  std::string then;
};

class BrokenDialog : public testing::TestWithParam<Broken> {};
// The dialog's id names the test, so ids must differ from each other and hold nothing but letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(, BrokenDialog,
                         testing::Values(Broken{"BROKEN_STEP", "no step \"NO_SUCH_STEP\"", "PLAY_ASIDE"},
                                         Broken{"BROKEN_TEXT", "has no text", "PLAY_ASIDE"},
                                         Broken{"BROKEN_CHOICE", "offers nothing", "PLAY_ASIDE"},
                                         Broken{"BROKEN_NUMBER", "\"soon\" where a number belongs", "PLAY_ASIDE"},
                                         Broken{"BROKEN_HOTSPOTS", "\"STORY99\", which has no hotspots", "PLAY_ASIDE"},
                                         Broken{"NO_SUCH_DIALOG", "no dialog \"NO_SUCH_DIALOG\"", ""}),
                         [](const auto& info) { return info.param.dialog; });

TEST_P(BrokenDialog, IsLoggedAndSkipped) {
  DialogPlayer game;
  bool closed = false;
  Dialogs().StartDialog(GetParam().dialog, [&] { closed = true; });
  game.Frames();
  EXPECT_EQ(game.log.Take(GetParam().complaint), 1);
  EXPECT_EQ(Step(), GetParam().then);
  // A dialog that cannot start still calls back, so whoever waits for it to close is not left
  // waiting. One that goes on past its broken step must not call back yet.
  EXPECT_EQ(closed, GetParam().then.empty());
  EXPECT_FALSE(Dialogs().Pictures().GetStage().IsShowingCg());
}

TEST(Dialog, AChoiceWithoutItsBranchCloses) {
  DialogPlayer game;
  bool closed = false;
  Dialogs().StartDialog("BROKEN_BRANCH", [&] { closed = true; });
  // Option 0 looks for the dialog's id with an A added, which does not exist. The dialog then has
  // to close and call back instead of waiting for its branch.
  game.ChooseOption(0);
  EXPECT_EQ(game.log.Take("no dialog \"BROKEN_BRANCHA\""), 1);
  EXPECT_TRUE(closed);
}

TEST(Dialog, SpeechInsideALetterLeavesThePicturesAlone) {
  DialogPlayer game;
  bool tutorial_closed = false;
  Dialogs().StartDialog("TUTORIAL00", [&] { tutorial_closed = true; });
  // A letter's lines take the place of whatever plays, without a word in the log.
  Dialogs().StartDialog(std::vector<std::string>{"0002_1L"});
  EXPECT_EQ(Step(), "0002_1L");
  // Started from a list of steps instead of a dialog's name, so it has no story id.
  EXPECT_EQ(Dialogs().Script().CurrentStoryId(), "");
  game.ReadLine();
  EXPECT_FALSE(Dialogs().IsInDialog());
  // The tutorial was replaced, not closed, so its callback is dropped.
  EXPECT_FALSE(tutorial_closed);
}

TEST(Dialog, TheOpeningScenePlaysToItsEnd) {
  DialogPlayer game({.fixture = ""});
  bool closed = false;
  Dialogs().StartDialog("STORY00_0", [&] { closed = true; });
  // The condition itself plays the scene each time it is asked. The message is looked at first
  // because clicks on the dialog do nothing while a choice is open.
  game.WaitUntil(
      "the end of the opening",
      [&] {
        if (Messages().CurrentMessage()) {
          game.ChooseOption(0);
        } else if (Dialogs().Box().IsNextMarkerShown()) {
          game.Advance();
        }
        return closed;
      },
      120);
  // Taking option 0 leads from STORY00_0 to STORY00_0A. The first counts as read on branching, the
  // second on reaching the end.
  EXPECT_TRUE(Save().GetStoryRead("STORY00_0"));
  EXPECT_TRUE(Save().GetStoryRead("STORY00_0A"));
}

// Declining the work at the door leads by way of the fork back to the title; the fork asks whether a game is filed.
TEST(Dialog, TheOpeningsWayOutForksOnAFiledGameAndEndsAtTheTitle) {
  // A new game for each round, so the read marks and the filed game of one do not reach the other.
  for (const bool filed : {false, true}) {
    DialogPlayer game({.fixture = ""});
    std::string diary;
    SmallScreen<UIManager::STATE_START>::Add(diary);
    if (filed) File({.slot = 1});
    Ui().ReadStory("STORY00_0", nullptr, false);
    Ui().ChangeState(UIManager::STATE_STORY);
    game.WaitUntil(
        "the title",
        [&] {
          if (Messages().CurrentMessage()) {
            // Option 1 adds a B at each branch, from STORY00_0 to STORY00_0B and on to
            // STORY00_0BB, which is checked at the end.
            game.ChooseOption(1);
          } else if (Dialogs().Box().IsNextMarkerShown()) {
            game.Advance();
          }
          return game.State() == UIManager::STATE_START;
        },
        120);
    // The fork picks its branch without asking the player: A with a game filed, B without one.
    const std::string way_out = filed ? "STORY01_5A" : "STORY01_5B";
    EXPECT_EQ(Ui().GetState<StateStory>().GetStoryID(), way_out);
    EXPECT_TRUE(Save().GetStoryRead(way_out)) << way_out;
    // The other branch must stay unread, which shows that the fork took one way and not both.
    EXPECT_FALSE(Save().GetStoryRead(filed ? "STORY01_5B" : "STORY01_5A"));
    EXPECT_TRUE(Save().GetStoryRead("STORY00_0BB"));
  }
}

}  // namespace
