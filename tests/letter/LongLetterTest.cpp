// A letter taller than the screen, read by pad in text mode: the right stick scrolls it, and walking the keywords
// scrolls to one that lies out of sight.
#include <gtest/gtest.h>

#include "driver/LetterReader.h"
#include "engine/platform/Gamepad.h"
#include "engine/scene/Node.h"
#include "letter/LetterLine.h"
#include "letter/LineColumn.h"
#include "save/SaveData.h"

namespace {

constexpr const char* AREA = "CanvasLetter2/BaseAnchor/CanvasChild/ScrollView/LetterArea";
constexpr const char* VIEW = "CanvasLetter2/BaseAnchor/CanvasChild/ScrollView";

// The fixture's 0039 opens with a keyword, runs on for thirty lines and ends its opening with another.
class LongLetter : public testing::Test {
 protected:
  LongLetter() {
    LiveSave().SetLock("0039", false);
    LiveSave().SetLetterRead("0039", 0);
    reader.Open("0039", "pi");
  }

  float ScrollY() const { return game.Find(AREA).AnchoredPosition().y; }
  float Range() const { return game.Find(AREA).Size().y - game.Find(VIEW).Size().y; }
  const std::string& Selected() const { return reader.Letter().Links().Selected()->target; }

  GameDriver game{{.controls = Controls::Pad}};
  LetterReader reader{game};
};

TEST_F(LongLetter, TheRightStickScrollsWithinTheLetter) {
  ASSERT_EQ(reader.Letter().GetReadingMode(), StateLetter2::MODE_TEXT);
  ASSERT_GT(Range(), 500) << "the letter must be taller than its view";
  EXPECT_EQ(ScrollY(), 0);

  // Held down, the stick reads below centre.
  game.Tilt(engine::PadAxis::RightY, -1);
  game.Wait(0.1);
  const float early = ScrollY();
  EXPECT_GT(early, 0) << "the stick moves the page towards its end";
  // Two screens a second: well within a tenth of a second per fifth of a screen.
  EXPECT_LT(early, 0.3f * 1080);
  game.Wait(3);
  EXPECT_FLOAT_EQ(ScrollY(), Range()) << "it stops at the last line";

  game.Tilt(engine::PadAxis::RightY, 0);
  game.Wait(0.2);
  EXPECT_FLOAT_EQ(ScrollY(), Range()) << "a centred stick leaves the page where it is";

  game.Tilt(engine::PadAxis::RightY, 1);
  game.Wait(3);
  EXPECT_FLOAT_EQ(ScrollY(), 0) << "and back at the top";
  game.Tilt(engine::PadAxis::RightY, 0);
}

TEST_F(LongLetter, WalkingTheKeywordsScrollsToOneOutOfSightAndBack) {
  game.Press(engine::PadButton::DpadDown);
  ASSERT_NE(reader.Letter().Links().Selected(), nullptr);
  EXPECT_EQ(Selected(), "CAUSEWAY");
  EXPECT_EQ(ScrollY(), 0) << "the first keyword is in sight";

  game.Press(engine::PadButton::DpadDown);
  EXPECT_EQ(Selected(), "LIFEBOAT");
  EXPECT_GT(ScrollY(), 0) << "the page has moved to the keyword below";
  game.Frames(2);
  EXPECT_EQ(Selected(), "LIFEBOAT") << "in sight now, so it stays selected";

  game.Press(engine::PadButton::DpadUp);
  EXPECT_EQ(Selected(), "CAUSEWAY");
  game.Frames(2);
  EXPECT_EQ(Selected(), "CAUSEWAY");
  EXPECT_LT(ScrollY(), Range());
}

// A link kept from before its line was laid out again without it has no place on the page: walking onto it leaves
// the page where it is.
TEST_F(LongLetter, AKeywordWhoseLineNoLongerHoldsItIsNotScrolledTo) {
  game.Press(engine::PadButton::DpadDown);
  ASSERT_EQ(Selected(), "CAUSEWAY");
  const auto& links = reader.Letter().Links().Links();
  ASSERT_EQ(links.size(), 2u);
  ASSERT_EQ(links[1].target, "LIFEBOAT");
  reader.Letter().Column().At(links[1].line).letter_line->ClearDictionaryItems();

  game.Press(engine::PadButton::DpadDown);
  game.Frames(2);
  EXPECT_EQ(ScrollY(), 0);
  EXPECT_EQ(game.State(), StateIds::STATE_LETTER);
}

TEST_F(LongLetter, AKeywordScrolledOutOfSightIsLetGo) {
  game.Press(engine::PadButton::DpadDown);
  ASSERT_EQ(Selected(), "CAUSEWAY");
  game.Tilt(engine::PadAxis::RightY, -1);
  game.Wait(2);
  game.Tilt(engine::PadAxis::RightY, 0);
  EXPECT_EQ(reader.Letter().Links().Index(), -1);
}

}  // namespace
