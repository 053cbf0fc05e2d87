#include <gtest/gtest.h>

#include "letter/LetterReader.h"
#include "save/SaveData.h"

namespace {

class Reading : public testing::TestWithParam<Controls> {
 protected:
  GameDriver game{{.controls = GetParam()}};
  LetterReader reader{game};
};

TEST_P(Reading, AnUnreadLetterIsPerformedThenLaidOutWhole) {
  reader.Open("0001", "lw");
  EXPECT_EQ(reader.Letter().GetReadingMode(), StateLetter2::MODE_DISPLAY);
  reader.ReadToTheEnd();
  EXPECT_TRUE(LiveSave().GetLetterRead("0001", 0));
  EXPECT_EQ(reader.Letter().GetReadingMode(), StateLetter2::MODE_TEXT);
  EXPECT_NE(reader.ShownText().find("tide clock"), std::string::npos) << reader.ShownText();
}

INSTANTIATE_TEST_SUITE_P(Controls, Reading, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

}  // namespace
