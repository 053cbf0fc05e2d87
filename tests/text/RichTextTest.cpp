/*
 * Checks that rich text is counted, indexed, cut, faded and wrapped by what the player sees: valid
 * tags take no place and a quad is one element. The line break tests load their rules through a
 * static call, so the rules apply to the class and not to one text. The last test feeds random
 * mixes of tags, marks and broken characters through the same calls.
 */
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "text/ProcessedRichText.h"
#include "text/TextStage.h"

namespace {

using testing::ElementsAre;

const std::string HIDE = "<color=#00000000>";
const std::string QUAD = "<quad size=34 x=0.5 y=0 width=1 height=1 />";

class RichText : public TextStage {
 protected:
  void UseCjkRules() {
    // Going by the cases below, a character listed for the end of a line may not begin one, and a
    // character listed for the beginning may not end one.
    strings.Add(TestStrings::SIMPLIFIED, {{"BASICDATA.CONFIG.LINE_WRAP_CJKV_END_OF_LINE", "丁"},
                                          {"BASICDATA.CONFIG.LINE_WRAP_CJKV_BEGINNING_OF_LINE", "开"}});
    ProcessedRichText::ReloadWrapEngine(LanguageTag(TestStrings::SIMPLIFIED));
  }

  std::string Wrap(ProcessedRichText& rich, float ideographs_a_line) {
    // The 2 extra units leave slack, so that a line of exactly that many ideographs still fits.
    node.SetSizeDelta({ideographs_a_line * FONT_SIZE + 2, 500});
    rich.WrapForText(text);
    EXPECT_EQ(text.GetText(), rich.WrappedText());
    return rich.WrappedText();
  }
};

TEST_F(RichText, CountsWhatThePlayerSees) {
  // Tags match in either case, and a combining mark joins its letter but not a line break. An
  // unclosed or malformed tag counts as plain text, character by character: "<color=#12>" is 11.
  const std::pair<std::string, int> cases[] = {
      {"", 0},         {"a<b>c</B>d", 3},     {"<u>a</u>", 1},       {"a<b", 3},          {"><", 2}, {"e\u0301😀", 2},
      {"\n\u0301", 2}, {"a" + QUAD + "b", 3}, {"<quad x=-1 />", 13}, {"<color=#12>", 11},
  };
  for (const auto& [source, count] : cases)
    EXPECT_EQ(ProcessedRichText(source).ProcessedLengthInElements(), count) << source;
}

TEST_F(RichText, MapsCharactersToElementsAndBack) {
  const ProcessedRichText rich("a<b>c</b>😀");
  // There is one entry for each UTF-16 unit, so the emoji has two. A tag belongs to the element
  // after it: "<b>" maps to 1 with the c, and "</b>" to 2 with the emoji.
  EXPECT_THAT(rich.CharacterIndexToElementIndex(), ElementsAre(0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2));
  EXPECT_EQ(rich.GetCharIndexAt(1, false), 4);
  // With true the answer is where the tags before the element start, 1, instead of the c itself at
  // 4.
  EXPECT_EQ(rich.GetCharIndexAt(1, true), 1);
  EXPECT_EQ(rich.GetCharIndexAt(3, false), -1);
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(ProcessedRichText::CalcCharacterIndexToElementIndex(rich.OriginalText(), i),
              rich.CharacterIndexToElementIndex()[i]);
  }
  EXPECT_EQ(ProcessedRichText::CalcCharacterIndexToElementIndex("ab", 2), -1);
  EXPECT_EQ(log.Take("CalcCharacterIndexToElementIndex Failure: ab"), 1);

  ProcessedRichText with_quad(" \u3000" + QUAD);
  EXPECT_EQ(with_quad.GetElementIndexOfFirstNonWhitespaceCharacter(), 2);
  EXPECT_EQ(with_quad.GetElementAt(2), "\uFFFC");
  EXPECT_FALSE(with_quad.SetWrapInformation(2, true));
}

TEST_F(RichText, SubstringsKeepTheirTagsBalanced) {
  const ProcessedRichText bold("a<b>c</b>d");
  EXPECT_EQ(bold.GetSubstringForTextWrappingSystem(2), "a<b>c</b>");
  // The rest stays in the text under a fully transparent colour. The "</b>" belongs to the d, so
  // the hidden part opens and closes an empty bold pair.
  EXPECT_EQ(bold.GetSubstringForTextEffectOneByOne(2, false), "a<b>c</b>" + HIDE + "<b></b>d</color>");

  const ProcessedRichText red("<color=#ff0000><i>ab</i></color><u>c");
  // The hidden part drops the colour and underline tags but keeps the italics. A colour tag inside
  // it would make its text visible again.
  EXPECT_EQ(red.GetSubstringForTextEffectOneByOne(0, false), HIDE + "<i>ab</i>c</color>");
  EXPECT_EQ(red.GetSubstringForTextEffectOneByOne(1, false),
            "<color=#ff0000><i>a</i></color>" + HIDE + "<i>b</i>c</color>");
  EXPECT_EQ(red.GetSubstringInternal(1, 1, false, 1, {}, false), "<color=#ff0000><i>b</i></color>");

  const ProcessedRichText quads("a" + QUAD + "b" + QUAD);
  // A hidden quad gets a second transparent colour of its own.
  EXPECT_EQ(quads.GetSubstringForTextEffectOneByOne(2, false),
            "a" + QUAD + "b" + HIDE + HIDE + QUAD + "</color></color>");

  EXPECT_EQ(ProcessedRichText("</color>a").GetSubstringInternal(0, 1, false, 1, {}, false), "</color>a");
  EXPECT_EQ(log.Take("End tag without start tag detected."), 1);
}

TEST_F(RichText, TheFadingElementKeepsItsColourAndANamedColourFadesAsWhite) {
  // An alpha of 0.5 becomes 7f, 127.5 cut down to 127. A text without a colour tag takes the blue
  // passed in, and of seven digits the first six count.
  const std::pair<std::string, std::string> cases[] = {{"a", "0000ff7f"},
                                                       {"<color=#ff0000>a", "ff00007f"},
                                                       {"<color=#ff8000f>a", "ff80007f"},
                                                       {"<color=red>a", "ffffff7f"},
                                                       {"<color>a", "ffffff7f"}};
  for (const auto& [source, color] : cases) {
    EXPECT_THAT(ProcessedRichText(source).GetSubstringForTextEffectFade(1, 0.5f, {0, 0, 1, 1}),
                testing::HasSubstr("<color=#" + color + ">a</color>"));
  }
}

TEST_F(RichText, BreaksMoveBackToWhereTheLanguageAllowsThem) {
  UseCjkRules();
  // At four to a line, the third case would start its second line with 丁, so the break moves back
  // before 四. In the fifth no earlier break is allowed, so the line is cut at full width. A word
  // moves down whole, and a plain space becomes U+2005.
  const std::pair<std::string, std::string> cases[] = {
      {"一二三", "一二三"},
      {"一二三四五六七八九十", "一二三四\n五六七八\n九十"},
      {"一二三四丁六", "一二三\n四丁六"},
      {"一二三开五六", "一二三\n开五六"},
      {"一丁丁丁丁丁", "一丁丁丁\n丁丁"},
      {"一二三word", "一二三\nword"},
      {"一二\n三四\n", "一二\n三四\n"},
      {"一 二", "一\u2005二"},
      {"<color=#ff0000>一二三四五六七八九</color>", "<color=#ff0000>一二三四\n五六七八\n九</color>"},
  };
  for (const auto& [source, wrapped] : cases) {
    ProcessedRichText rich(source);
    EXPECT_EQ(Wrap(rich, 4), wrapped);
  }
}

TEST_F(RichText, WrappingAgainFollowsTheNewWidthAndLanguage) {
  UseCjkRules();
  ProcessedRichText rich("一二三四丁六");
  EXPECT_EQ(Wrap(rich, 4), "一二三\n四丁六");
  // Wrapping starts again from the source, so the break from the narrower width is gone.
  EXPECT_EQ(Wrap(rich, 10), "一二三四丁六");

  strings.Add(TestStrings::JAPANESE, {{"BASICDATA.CONFIG.LINE_WRAP_CJKV_END_OF_LINE", "六"}});
  ProcessedRichText::ReloadWrapEngine(LanguageTag(TestStrings::JAPANESE));
  // These rules list only 六, so 丁 may now begin a line.
  EXPECT_EQ(Wrap(rich, 4), "一二三四\n丁六");

  ProcessedRichText::ReloadWrapEngine(LanguageTag(TestStrings::ENGLISH));
  // With the English rules no breaks are inserted, however narrow the node is.
  EXPECT_EQ(Wrap(rich, 4), "一二三四丁六");
}

TEST_F(RichText, NoJumbleOfTagsHangsOrCrashesAtAnyWidth) {
  UseCjkRules();
  const std::string pieces[] = {"<",   ">",  "</b>",   "<b>",      "<color>", "</color>", "<size=99999>",
                                "<u>", QUAD, "<quad ", "\n",       "\r",      "丁",       "开",
                                "a",   " ",  "\u0301", "\xF0\x9F", "😀",       "\u200D"};
  // A fixed seed makes a failing round repeatable.
  engine::Random::Seed(1);
  for (int round = 0; round < 400; ++round) {
    std::string source;
    for (int i = 0; i < 12; ++i) source += pieces[engine::Random::Range(0, static_cast<int>(std::size(pieces)))];
    ProcessedRichText rich(source);
    // Widths run from 0 to 3 ideographs, so some rounds have no room for even one.
    Wrap(rich, static_cast<float>(round % 4));
    ASSERT_EQ(rich.CharacterIndexToElementIndex().size(), engine::ToUtf16(source).size());
    // Counts run from below zero to one past the length. Only those up to 0 must give a non-empty
    // text; for the others it is enough that the call returns.
    for (int count = -1; count < rich.ProcessedLengthInElements() + 2; ++count) {
      ASSERT_FALSE(rich.GetSubstringForTextEffectFade(count, 0.5f, {}).empty() && count <= 0);
    }
  }
  // Jumbled tags can log errors, which are expected here and dropped.
  log.TakeAll();
}

}  // namespace
