/*
 * Moves between the sides of a letter and on to the board, and checks the order of the sides, the
 * music and which controls are offered. Sides are numbered 0 for left, 1 for right and 2 for
 * middle, and the read marks in the save decide whether a side is performed or laid out whole. A
 * move happens behind a red line, so tests go through CrossTheRedLine before they look at the side
 * they have reached.
 */
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "driver/LetterReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Gamepad.h"
#include "engine/ui/Text.h"
#include "save/SaveData.h"
#include "services/SoundManager.h"
#include "shell/Game.h"

namespace {

// The next letter is there once the red line that covered the move has gone.
void CrossTheRedLine(GameDriver& game) {
  // The line may not be up yet right after the input; without these frames the wait below could
  // end before the move has begun. When no move was made the wait simply ends at once.
  game.Frames(2);
  game.WaitUntil("the red line gone", [] { return !Ui().IsRedLineShowing(); });
  game.Settle();
}

// The three sides of 0048: left pi, right jz, middle alicia. The next side of the left is the middle one.
class Sides : public testing::TestWithParam<Controls> {
 protected:
  std::string Writer() const { return Data().GetPersonNameCode("0048", reader.Letter().Side()); }

  // Works only from a side that has been read, because an unread letter offers no other side.
  void ToNextSide() {
    if (game.UsesPad()) {
      game.Press(engine::PadButton::RightShoulder);
    } else {
      // The link is red while another side is unread. Side 0 is not asked about, since the test
      // starts there and reads it first. After the left and after the middle, side 1 is still
      // unread, so LinkRed is clicked; after the right, all are read and Link is.
      const char* button = LiveSave().GetLetterRead("0048", 2) && LiveSave().GetLetterRead("0048", 1)
                               ? "CanvasLetter2/BaseAnchor/CanvasChild/GeneralPlatformControls/Link"
                               : "CanvasLetter2/BaseAnchor/CanvasChild/GeneralPlatformControls/LinkRed";
      game.Click(button);
    }
    CrossTheRedLine(game);
  }

  GameDriver game{{.controls = GetParam()}};
  LetterReader reader{game};
};

TEST_P(Sides, AThreeSidedLetterIsReadSideAfterSide) {
  reader.Open("0048", "pi");
  reader.ReadToTheEnd();
  EXPECT_NE(reader.ShownText().find("I sat at the piano."), std::string::npos);

  ToNextSide();
  EXPECT_EQ(Writer(), "alicia");
  EXPECT_EQ(reader.Letter().GetReadingMode(), StateLetter2::MODE_DISPLAY) << "an unread side is performed";
  reader.ReadToTheEnd();
  EXPECT_NE(reader.ShownText().find("I climbed the tower."), std::string::npos);

  ToNextSide();
  EXPECT_EQ(Writer(), "jz");
  reader.ReadToTheEnd();
  EXPECT_NE(reader.ShownText().find("I stood by the hull."), std::string::npos);

  // The third move closes the circle: the sides went 0, 2, 1 and now 0 again.
  ToNextSide();
  EXPECT_EQ(Writer(), "pi");
  EXPECT_EQ(reader.Letter().GetReadingMode(), StateLetter2::MODE_TEXT) << "a read side is laid out whole at once";
  EXPECT_TRUE(reader.Letter().IsPlayFeatureCurrentlyEnabled());
}

INSTANTIATE_TEST_SUITE_P(Controls, Sides, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST(SidesByPad, L1GoesTheOtherWayRound) {
  GameDriver game{{.controls = Controls::Pad}};
  LetterReader reader{game};
  reader.Open("0048", "pi");
  reader.ReadToTheEnd();
  game.Press(engine::PadButton::LeftShoulder);
  CrossTheRedLine(game);
  // From side 0 the left shoulder leads to 1, where the right shoulder would lead to 2.
  EXPECT_EQ(reader.Letter().Side(), 1);
}

TEST(SidesByPad, TwoQuickPressesMakeOneMove) {
  GameDriver game{{.controls = Controls::Pad}};
  LetterReader reader{game};
  reader.Open("0048", "pi");
  reader.ReadToTheEnd();
  game.Press(engine::PadButton::RightShoulder);
  game.Frames(3);
  // Comes three frames after the first press, while that move is still under way. Two moves would
  // go 0, 2, 1, so ending on 2 shows that the second press was dropped.
  game.Press(engine::PadButton::RightShoulder);
  CrossTheRedLine(game);
  EXPECT_EQ(reader.Letter().Side(), 2);
}

TEST(SidesByPad, AnUnreadLetterOffersNoOtherSide) {
  GameDriver game{{.controls = Controls::Pad}};
  LetterReader reader{game};
  reader.Open("0048", "pi");
  // Pressed before anything is read to the end, so the side stays 0.
  game.Press(engine::PadButton::RightShoulder);
  CrossTheRedLine(game);
  EXPECT_EQ(reader.Letter().Side(), 0);
}

// The music goes on across a move when the next letter opens on the same tune, and fades out when it would not.
struct HandOver {
  const char* level;
  const char* writer;
  // Whether the sides not yet visited are marked read beforehand, so that the move leads to a side
  // laid out whole and not to one performed.
  bool other_side_read;
  bool keeps_playing;
};

class MusicHandOver : public testing::TestWithParam<HandOver> {};

TEST_P(MusicHandOver, FollowsTheTuneOfTheNextLetter) {
  const HandOver& hand_over = GetParam();
  GameDriver game;
  LetterReader reader{game};
  reader.Open(hand_over.level, hand_over.writer);
  reader.ReadToTheEnd();
  if (hand_over.other_side_read) {
    // One row for each side of the level; the side just read is simply marked again.
    for (int side = 0; side < Data().GetRowCount(hand_over.level); ++side)
      LiveSave().SetLetterRead(hand_over.level, side);
  }
  // Kept from before the move, and checked not to be empty, because two empty names would count as
  // the same tune.
  const std::string playing = Sound().CurMUName();
  ASSERT_FALSE(playing.empty());
  reader.Letter().ReadNextLetter();
  // The red line is still up: the old tune has had its half second to fade.
  game.Wait(0.6);
  ASSERT_TRUE(Ui().IsRedLineShowing());
  // Both halves are needed: a faded tune may leave its name behind, and a new tune would be
  // playing under another name.
  EXPECT_EQ(Sound().CurMU().IsPlaying() && Sound().CurMUName() == playing, hand_over.keeps_playing);
  CrossTheRedLine(game);
}

// 0048 has one tune on all three sides; the two sides of 0006 have a tune each.
INSTANTIATE_TEST_SUITE_P(Sides, MusicHandOver,
                         testing::Values(HandOver{"0048", "pi", false, true}, HandOver{"0048", "pi", true, true},
                                         HandOver{"0006", "lw", false, false}, HandOver{"0006", "lw", true, false}));

// A plain character pointer, so a literal cannot be added to it directly; one of the two has to be
// a std::string.
constexpr const char* TIPS = "CanvasLetter2/BaseAnchor/CanvasChild/ConsolePlatformControls/ControlsInformation/";

// While the new endings of a letter wait out their cool-down the board is shut, but the other sides are open.
class CoolDown : public testing::TestWithParam<Controls> {
 protected:
  // Runs after the game and the reader are built, so it changes the save of a game already
  // started. Both sides are marked read, which keeps the link from being red, and the new endings
  // start the cool-down.
  CoolDown() {
    LiveSave().SetLock("0006", false);
    for (int side = 0; side < 2; ++side) LiveSave().SetLetterRead("0006", side);
    LiveSave().SetNewEnding("0006", {{{"L1"}, {"R1"}, {}}}, {"S1", "S1"});
  }

  bool Shows(const std::string& button) const {
    return game.IsShown("CanvasLetter2/BaseAnchor/CanvasChild/GeneralPlatformControls/" + button);
  }
  bool Tip(const std::string& key) const { return game.IsShown(TIPS + key); }

  GameDriver game{{.controls = GetParam()}};
  LetterReader reader{game};
};

TEST_P(CoolDown, ShutsTheBoardButNotTheOtherSideUntilItEnds) {
  // Without a running cool-down the checks below would be looking at an ordinary read letter.
  ASSERT_TRUE(LiveSave().GetInCd("0006"));
  reader.Open("0006", "lw");
  EXPECT_EQ(reader.Letter().GetStage(), StateLetter2::STAGE_COOLDOWN);
  EXPECT_EQ(reader.Letter().GetReadingMode(), StateLetter2::MODE_TEXT);
  EXPECT_FALSE(reader.Letter().IsPlayFeatureCurrentlyEnabled());
  // With a pad the offers appear as tips, otherwise as buttons. The tip has no red twin, so its
  // text colour is checked in place of LinkRed.
  if (game.UsesPad()) {
    EXPECT_FALSE(Tip("Play"));
    ASSERT_TRUE(Tip("Link"));
    EXPECT_EQ(game.Find<engine::Text>(TIPS + std::string("LinkText")).GetColor(), engine::WHITE) << "not red";
  } else {
    EXPECT_FALSE(Shows("Play"));
    EXPECT_TRUE(Shows("Link"));
    EXPECT_FALSE(Shows("LinkRed"));
  }

  // The letter stays open all the while: the stage changes from STAGE_COOLDOWN to STAGE_READ under
  // it, and the board is offered without reopening.
  game.WaitUntil("the end of the cool-down", [&] { return reader.Letter().GetStage() == StateLetter2::STAGE_READ; });
  EXPECT_TRUE(reader.Letter().IsPlayFeatureCurrentlyEnabled());
  EXPECT_TRUE(game.UsesPad() ? Tip("Play") : Shows("Play"));
}

INSTANTIATE_TEST_SUITE_P(Controls, CoolDown, testing::Values(Controls::Mouse, Controls::Pad),
                         testing::PrintToStringParamName());

TEST(OneSide, OffersNoOtherSideAndTheBoardOnceRead) {
  GameDriver game;
  LetterReader reader{game};
  reader.Open("0001", "lw");
  reader.ReadToTheEnd();
  for (const char* button : {"Link", "LinkRed"}) {
    EXPECT_FALSE(game.IsShown(std::string("CanvasLetter2/BaseAnchor/CanvasChild/GeneralPlatformControls/") + button));
  }
  EXPECT_TRUE(game.IsShown("CanvasLetter2/BaseAnchor/CanvasChild/GeneralPlatformControls/Play"));
}

// A letter of several sides stays under the board, to be read again on the way back, until the board is left.
struct UnderTheBoard {
  const char* level;
  const char* writer;
  // Whether the letter's page is still shown once the board is up; leaving for the map hides it in
  // both cases.
  bool stays;
};

class LetterUnderTheBoard : public testing::TestWithParam<UnderTheBoard> {};

TEST_P(LetterUnderTheBoard, StaysOnlyWithSeveralSides) {
  GameDriver game;
  LetterReader reader{game};
  reader.Open(GetParam().level, GetParam().writer);
  reader.ReadToTheEnd();
  Ui().StartLevel();
  game.WaitForState(StateIds::STATE_PLAY);
  EXPECT_EQ(game.IsShown("CanvasLetter2/BaseAnchor/CanvasChild/ScrollView"), GetParam().stays);

  Ui().ChangeState(StateIds::STATE_MENULEVEL);
  game.WaitForState(StateIds::STATE_MENULEVEL);
  EXPECT_FALSE(game.IsShown("CanvasLetter2/BaseAnchor/CanvasChild/ScrollView"));
}

INSTANTIATE_TEST_SUITE_P(Sides, LetterUnderTheBoard,
                         testing::Values(UnderTheBoard{"0001", "lw", false}, UnderTheBoard{"0048", "pi", true}));

}  // namespace
