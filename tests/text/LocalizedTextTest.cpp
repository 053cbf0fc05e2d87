/*
 * Checks that a text takes its size, line height, position and font from the strings of the chosen
 * language, and that captions follow that language. The style tests set keys for one sheet and
 * tag, refresh the style, then read the result from the fixture's text and node.
 */
#include "text/LocalizedText.h"

#include "engine/scene/SceneLoader.h"
#include "text/Caption.h"
#include "text/FontTable.h"
#include "text/TextComponents.h"
#include "text/TextStage.h"

namespace {

class StyledText : public TextStage {
 protected:
  StyledText() {
    style.sheetName = SheetNameEnum::letter;
    style.tagName = "LETTER_CONTENT";
  }

  void Set(const std::string& suffix, const std::string& value, const char* language = TestStrings::ENGLISH) {
    // A suffix of "_SIZE" makes the key FONT.LETTER.LETTER_CONTENT_SIZE.
    strings.Add(language, {{"FONT.LETTER.LETTER_CONTENT" + suffix, value}});
  }

  FontTable fonts;
  LocalizedText& style = node.Add<LocalizedText>();
};

TEST_F(StyledText, AppliesWhatTheLanguageGivesAndOnlyWhenSomethingChanged) {
  Set("_SIZE", "30");
  Set("_LINE_HEIGHT", "50");
  Set("_POS_Y", "-7.5");
  node.SetAnchoredPosition({3, 4});
  // The scale doubles size 30 to 60 and line height 50 to 100 but leaves the position alone. X
  // stays 3 because only y has a key.
  style.scaleFactor = 2;
  style.Refresh();
  EXPECT_EQ(text.FontSize(), 60);
  EXPECT_EQ(style.LineHeight, 100);
  EXPECT_EQ(node.AnchoredPosition(), engine::Vec2(3, -7.5f));

  Set("_SIZE_PROPORTIONAL", "21");
  // A new string alone does not count as a change, so the plain refresh keeps 60. The forced one
  // reads it, and the proportional size wins over _SIZE: 21 times 2 is 42.
  style.Refresh();
  EXPECT_EQ(text.FontSize(), 60);
  style.Refresh(true);
  EXPECT_EQ(text.FontSize(), 42);
}

TEST_F(StyledText, TheSizeFollowsTheOptionOnlyWithAllFiveKeys) {
  TextSettings::SetFontSize(4);
  for (const char* suffix : {"_SIZE", "_SIZE_XS", "_SIZE_S", "_SIZE_M"}) Set(suffix, "10");
  // _SIZE_XL is still missing, so option 4 falls back to the plain size of 10 although its own key
  // exists.
  Set("_SIZE_L", "44");
  style.Refresh(true);
  EXPECT_EQ(text.FontSize(), 10);
  Set("_SIZE_XL", "55");
  style.Refresh(true);
  EXPECT_EQ(text.FontSize(), 44);
}

TEST_F(StyledText, LargeChineseLinesTakeTheLargeFontAndAMissingFontChangesNothing) {
  engine::Font normal("normal", {});
  engine::Font large("large", {});
  fonts.AvailableFonts = {{"KAI", &normal}, {"KAILARGE", &large}};
  Set("_FONT", "KAI", TestStrings::SIMPLIFIED);
  strings.Choose(TestStrings::SIMPLIFIED);
  // The key says KAI both times; at 1.2 the font listed as KAILARGE takes over.
  for (const auto& [scale, expected] : {std::pair(1.1f, &normal), std::pair(1.2f, &large)}) {
    style.scaleFactor = scale;
    style.Refresh();
    EXPECT_EQ(text.GetFont(), expected);
  }

  Set("_FONT", "GONE");
  strings.Choose(TestStrings::ENGLISH);
  style.Refresh();
  EXPECT_EQ(text.GetFont(), &large);
  EXPECT_EQ(log.Take("Font not available: GONE"), 1);
}

TEST_F(StyledText, ACaptionFollowsTheLanguageAlsoWhileHidden) {
  strings.Add(TestStrings::ENGLISH, {{"UI.COMMON.BACK", "Back"}});
  strings.Add(TestStrings::JAPANESE, {{"UI.COMMON.BACK", "戻る"}});
  // The markup names components, so they are registered before the node is built.
  engine::RegisterComponent<engine::Text>("Text");
  RegisterTextComponents();
  const auto button = engine::BuildNode("test", R"(<Node name="Back"><Text/><Caption key="UI.COMMON.BACK"/></Node>)");
  engine::Node& shown = scene.Root().Instantiate(*button);
  EXPECT_EQ(shown.Get<engine::Text>()->GetText(), "Back");

  strings.Choose(TestStrings::JAPANESE);
  Caption::RefreshAll();
  EXPECT_EQ(shown.Get<engine::Text>()->GetText(), "戻る");

  // No RefreshAll follows this time: becoming active again must be enough. No Chinese text was
  // added for the key, so the English one is expected.
  shown.SetActive(false);
  strings.Choose(TestStrings::SIMPLIFIED);
  shown.SetActive(true);
  EXPECT_EQ(shown.Get<engine::Text>()->GetText(), "Back");
}

}  // namespace
