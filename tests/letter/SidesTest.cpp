#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "driver/LetterReader.h"
#include "engine/platform/Gamepad.h"
#include "save/SaveData.h"

namespace {

// The next letter is there once the red line that covered the move has gone.
void CrossTheRedLine(GameDriver& game) {
  game.Frames(2);
  game.WaitUntil("the red line gone", [] { return !Ui().IsRedLineShowing(); });
  game.Settle();
}

// The three sides of 0048: left pi, right jz, middle alicia. The next side of the left is the middle one.
class Sides : public testing::TestWithParam<Controls> {
 protected:
  std::string Writer() const { return Data().GetPersonNameCode("0048", reader.Letter().Side()); }

  void ToNextSide() {
    if (game.UsesPad()) {
      game.Press(engine::PadButton::RightShoulder);
    } else {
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
  EXPECT_EQ(reader.Letter().Side(), 1);
}

TEST(SidesByPad, TwoQuickPressesMakeOneMove) {
  GameDriver game{{.controls = Controls::Pad}};
  LetterReader reader{game};
  reader.Open("0048", "pi");
  reader.ReadToTheEnd();
  game.Press(engine::PadButton::RightShoulder);
  game.Frames(3);
  game.Press(engine::PadButton::RightShoulder);
  CrossTheRedLine(game);
  EXPECT_EQ(reader.Letter().Side(), 2);
}

TEST(SidesByPad, AnUnreadLetterOffersNoOtherSide) {
  GameDriver game{{.controls = Controls::Pad}};
  LetterReader reader{game};
  reader.Open("0048", "pi");
  game.Press(engine::PadButton::RightShoulder);
  CrossTheRedLine(game);
  EXPECT_EQ(reader.Letter().Side(), 0);
}

}  // namespace
