// Which lines a read letter shows: its own, or the opening and the sentences as arranged for an ending reached.
#include <gmock/gmock.h>

#include "driver/LetterReader.h"
#include "letter/LetterContent.h"
#include "save/SaveData.h"

using testing::ElementsAre;

namespace {

class History : public testing::Test {
 protected:
  GameDriver game;
};

TEST_F(History, EachEndingKeepsTheArrangementThatFirstReachedIt) {
  LiveSave().SetLock("0001", false);
  for (const auto& order : {std::vector<std::string>{"L1", "L3", "L2", "L4_1"}, {"L3", "L1", "L2", "L4"}}) {
    LiveSave().SetNewEnding("0001", {{order, {}, {}}}, {"B1", "", ""});
  }
  const EndingHistory history = EndingHistory::Of("0001", 0);
  // In the letter's own order of endings, the best first.
  ASSERT_THAT(history.history_indexing_, ElementsAre("B1", "BAD1"));

  const std::vector<std::string> own = LetterContent::LoadContentIds("0001", 0);
  EXPECT_EQ(LetterContent::ReplaceLetterContent(own, "0001", 0, history, history.IndexOf("BAD1")), own)
      << "the default ending";
  EXPECT_THAT(LetterContent::ReplaceLetterContent(own, "0001", 0, history, history.IndexOf("B1")),
              ElementsAre("0001_0L", "0001_L1", "0001_L3", "0001_L2", "0001_L4_1"));
  EXPECT_EQ(LetterContent::ReplaceLetterContent(own, "0001", 0, history, 7), own) << "an ending not reached";
}

TEST_F(History, OneOfTheSignaturesKeepsItsWritersName) {
  LetterReader reader{game};
  LiveSave().SetLock("0039", false);
  LiveSave().SetLetterRead("0039", 0);
  reader.Open("0039", "pi");
  EXPECT_THAT(reader.ShownText(), testing::HasSubstr("???"));
}

// English signs every letter alike; a translation may close each writer's letter in words of its own.
TEST(Signatures, ATranslationMayGiveAWriterTheirOwnSignOff) {
  const struct {
    const char* language;
    const char* sign_off;
  } cases[] = {{"eng-Latn-US", "Yours, Dorcas Hale"}, {"fra-Fren-FR", "Ta sœur, Dorcas Hale"}};
  for (const auto& [language, sign_off] : cases) {
    GameDriver game({.fixture = "", .language = language});
    LetterReader reader{game};
    LiveSave().SetLock("0002", false);
    LiveSave().SetLetterRead("0002", 0);
    reader.Open("0002", "dh");
    EXPECT_THAT(reader.ShownText(), testing::EndsWith(sign_off)) << language;
  }
}

}  // namespace
