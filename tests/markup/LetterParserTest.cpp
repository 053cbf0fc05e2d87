/*
 * Runs letter texts through the parser and compares the lines, styles, events and positions that
 * come out. The fixture loads a small story, supplies known strings and starts a new game for each
 * test, because sections, link colours and the escape report depend on them. The option sets
 * PLAIN, READING and PERFORMING turn on none, one and four of the switches, so the same tag can
 * give different text in each.
 */
#include "markup/LetterParser.h"

#include <gmock/gmock.h>

#include "data/DataManager.h"
#include "data/Puzzles.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "markup/BlockFilter.h"
#include "markup/EscapeReport.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "support/LogWatch.h"
#include "text/BuiltContent.h"
#include "text/TestStrings.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Lines = std::vector<std::string>;

constexpr MarkupOptions PLAIN{};
constexpr MarkupOptions READING{.use_advanced_mode = true};
constexpr MarkupOptions PERFORMING{true, true, true, true};

class Markup : public testing::Test {
 protected:
  Markup() {
    story.Init();
    strings.emplace().Add(
        TestStrings::ENGLISH,
        {
            {"BASICDATA.CONFIG.HYPERLINK_COLOR", "10,171,255"},
            {"UI.LETTER.0047_FOUND_BY_GUARD_B", "{{{guard_position_b}}} saw {{{carlos_position}}} at {{{step_count}}}"},
            {"UI.LETTER.0047_FOUND_BY_BOTH_GUARDS", "{{{guard_position_a}}} and {{{guard_position_b}}}"},
            {"UI.LETTER.0047_DEAD_END", "wall at {{{carlos_position}}}"},
        });
    LiveSave().StartNewGame();
  }
  ~Markup() override { DataSaver::DeInitialize(); }

  // Looks at the first line only. Even empty text parses to one line, so at(0) has something to
  // return.
  static ContentDisplay Line(std::string_view text, MarkupOptions options = PERFORMING) {
    return Utility::ParseLetterContent(text, options).at(0);
  }

  static Lines Shown(std::string_view text, MarkupOptions options = PERFORMING) {
    Lines lines;
    for (const auto& line : Utility::ParseLetterContent(text, options)) lines.push_back(line.content_->OriginalText());
    return lines;
  }

  // Members are destroyed from the bottom up, so the log outlives the rest. The strings are
  // optional because the constructor body fills them in after story.Init().
  LogWatch log;
  engine::Scene scene;
  BuiltContent content{"fixtures/story"};
  DataManager story;
  std::optional<TestStrings> strings;
};

TEST_F(Markup, SplitsLinesByModeAndFontSize) {
  EXPECT_EQ(Shown(""), Lines{""});
  // [br] ends a line and [ac] breaks within one, while the raw line end is dropped. PLAIN turns
  // this round: [br] stays as text and the raw line end splits.
  EXPECT_EQ(Shown("A[br][br]B\r\nC[ac]D[sff]E"), (Lines{"A", "", "BC\nD", "E"}));
  EXPECT_EQ(Shown("A[br]B\r\nC", PLAIN), (Lines{"A[br]B", "C"}));
  TextSettings::SetFontSize(TextSettings::LARGEST_FONT_SIZE);
  EXPECT_EQ(Shown("A[sff]B"), Lines{"A[sff]B"});
  // In the middle of a text the largest size leaves [sff] unsplit and visible; at the tail it
  // still sets ff_.
  EXPECT_TRUE(Line("A[sff]").ff_);
}

TEST_F(Markup, HeadAndTailMarksStyleALine) {
  auto lines = Utility::ParseLetterContent("A[br][ff][size:1.5][font:hand][shadow_off][speed:2]B[size:9][aff]", READING,
                                           "0003_L2");
  Utility::CheckPreFF(lines);
  const ContentDisplay& first = lines.at(0);
  const ContentDisplay& last = lines.at(1);
  // The first line has no mark of its own: its ff_ comes from the [ff] that opens the next one. A
  // shadow_on_ of -1 means no tag was given, 0 means switched off.
  EXPECT_EQ(std::tie(first.ff_, first.autoff_, first.advance_, first.shadow_on_), std::tuple(true, false, 0, -1));
  EXPECT_EQ(std::tie(last.ff_, last.autoff_, last.advance_, last.shadow_on_), std::tuple(true, true, 1, 0));
  // [size:9] stands after the text, so the 1.5 from the head holds, yet the tag is still removed
  // from the line.
  EXPECT_EQ(std::tie(last.size_, last.font_, last.speed_, last.speed_tag_available_),
            std::tuple(1.5f, "hand", 2, true));
  EXPECT_EQ(last.content_->OriginalText(), "B");
  EXPECT_TRUE(last.is_ending_);

  for (const std::string value : {"0", "-1", "nan", "inf", "fast", ""}) {
    const ContentDisplay line = Line("[size:" + value + "][speed:" + value + "]A");
    EXPECT_EQ(std::pair(line.size_, line.speed_), std::pair(1.0f, 1.0f)) << value;
  }
}

TEST_F(Markup, ColoursFollowTheSwitches) {
  // The link colour is the configured 10,171,255 in hex: 0A, AB, FF. With show_other_colors alone
  // [em:6] stays plain but [em:9] turns white. Closing tags with nothing open vanish.
  const std::tuple<const char*, MarkupOptions, const char*> cases[] = {
      {"[cr]a[/cr]", PERFORMING, "<color=#eb1717ff>a</color>"},
      {"[cr]a[/cr][em:1]b[/em][dic:k]c[/dic][co]d[/co]", READING, "abc<color=#ff7f0eff>d</color>"},
      {"[em:6]a[/em]", PERFORMING, "<color=#000000ff>a</color>"},
      {"[em:6]a[/em][em:9]b[/em]", {.show_other_colors = true}, "a<color=#ffffffff>b</color>"},
      {"[dic:k]a[/dic]", PERFORMING, "<color=#0AABFF>a</color>"},
      {"[/co][/dic][/em][em:-1]a", PERFORMING, "<color=#ffffffff>a</color>"},
  };
  for (const auto& [text, options, shown] : cases) EXPECT_EQ(Shown(text, options), Lines{shown});
}

TEST_F(Markup, PositionsCountVisibleElements) {
  GameConfig::Instance().CONSOLE_INPUT_TEST = true;  // Only pads have icons.
  const ContentDisplay line = Line("[se:a][mu:tide]e\u0301😀[p][em:1][dic:k]A[se:x]B[/dic][/em][icon:ABR][startstabs]");
  // The accented e is element 0 and the emoji 1, so the pause and A are at 2, [se:x] and B at 3,
  // the icon at 4 and [startstabs] at 5. Colour markup counts for nothing, and a link's end is
  // exclusive.
  EXPECT_THAT(line.letter_event_positions_, ElementsAre(0, 0, 3, 5));
  EXPECT_THAT(line.pause_positions_, ElementsAre(2));
  EXPECT_THAT(line.documents_items_, ElementsAre(ContentSelectable{"k", 2, 4}));
  EXPECT_EQ(line.content_->ProcessedLengthInElements(), 5);
  EXPECT_EQ(line.GetInitialMusic(), "tide");
  // Music counts as initial only when no visible element precedes it.
  EXPECT_EQ(Line("A[mu:tide]").GetInitialMusic(), "");
}

TEST_F(Markup, PicturesBecomeQuads) {
  const ContentDisplay line = Line("A[img:p;width=4;height=2]B[se:y]");
  EXPECT_EQ(line.content_->OriginalText(), "A<color=#0000FF00><quad size=2 x=0 y=0 width=1 height=1 /></color>B");
  EXPECT_EQ(std::tie(line.img_, line.img_ratio_), std::tuple("p", 2));
  // Unlike an icon, the quad takes no position: A and B alone count, so the event after B is at 2.
  EXPECT_THAT(line.letter_event_positions_, ElementsAre(2));
  EXPECT_EQ(Utility::HideText(line.content_->OriginalText()), "AB");
  EXPECT_EQ(Shown("[icon:nope]"), Lines{"nope]"});
}

TEST_F(Markup, SectionsFollowTheSaveAndTheMode) {
  const char* text =
      "[global]g[/global][local]l[/local][showinaction]s[hideinaction]h[/hideinaction][/showinaction][c:x][endb]"
      "[flagis:null;key=K]0[/flagis][flagis:v;key=K]1[/flagis][flagisnot:null;key=K]2[/flagisnot]"
      "[endingis:BAD1;level=0003]b[/endingis][endingisnot:BAD1;level=0003;side=L]n[/endingisnot]"
      "[condition:STORY(STORY01_0)]c[se:x][/condition]";
  // In a new game flag K matches null and level 0003 counts as BAD1. The story is unread, so its
  // section goes, and the event inside it must go too.
  EXPECT_EQ(Shown(text), Lines{"ls0b"});
  EXPECT_TRUE(Line(text).letter_event_params_.empty());
  LiveSave().SetFlagValue("K", "v");
  LiveSave().SetStoryRead("STORY01_0");
  // READING drops the whole showinaction section, including the hideinaction part nested in it.
  EXPECT_EQ(Shown(text, READING), Lines{"l12bc"});
  // The block filter heeds neither action tag, so both s and h stay.
  EXPECT_EQ(FilterSymbolsForBlock(text, ""), "lsh12bc");
}

TEST_F(Markup, ABlockKeepsOnlyTextBreaksAndTwoColours) {
  const char* text = "[br][font:x][mu:a][cr]A[/cr]\n[ac][em:1][dic:k]B[/dic][/em][p][x][ff]";
  // The leading [br] goes, the line end and [ac] together leave one break, and the unknown [x]
  // stays as text.
  EXPECT_EQ(FilterSymbolsForBlock(text, ""), "A\nB[x]");
  EXPECT_EQ(FilterSymbolsForBlock(text, "<color=#820000ff>"), "<color=#820000ff>A</color>\nB[x]");
}

TEST_F(Markup, BrokenTagsEndTheParseNotTheGame) {
  EXPECT_EQ(Shown("[size:2 A[mu:x"), Lines{"[size:2 A[mu:x"});
  // [flagis:x] has no key, so B is dropped but C goes on; the unclosed [global] takes D with it.
  EXPECT_EQ(Shown("A[flagis:x]B[/flagis]C[global]D"), Lines{"AC"});
  EXPECT_EQ(log.Take("Markup:"), 2);

  std::string unclosed;
  std::string events;
  for (int i = 0; i < 50'000; ++i) unclosed += "[mu:", events += "a[p]";
  // Searching to the end for each unclosed tag would cost some five billion steps here, and
  // recursing per tag could exhaust the stack.
  EXPECT_EQ(Shown(unclosed), Lines{unclosed});
  EXPECT_EQ(Line(events).pause_positions_.back(), 50'000);

  // The pieces include the first byte of a four-byte UTF-8 character without its rest, and a
  // combining accent that joins whatever precedes it.
  const std::string pieces[] = {
      "[",           "]",          ";",     "=",   "[br]",    "[dic:", "[/dic]", "[em:", "[img:", "[icon:", "[cg:",
      "[condition:", "[endingis:", "level", "reg", "[speed:", "[p]",   "a",      "-1",   "\xF0",  "\u0301", "[/em]"};
  engine::Random::Seed(1);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    for (int i = 0; i < 10; ++i) text += pieces[engine::Random::Range(0, static_cast<int>(std::size(pieces)))];
    FilterSymbolsForBlock(text, "");
    for (const ContentDisplay& line : Utility::ParseLetterContent(text, PERFORMING)) {
      // The two lists are parallel: entry i of one gives the place of entry i of the other.
      ASSERT_EQ(line.letter_event_positions_.size(), line.letter_event_params_.size()) << text;
      for (const auto& link : line.documents_items_) ASSERT_LE(link.StartElement, link.AfterElement) << text;
    }
  }
  // How many messages the random texts cause is not checked, so they are cleared away.
  log.TakeAll();
}

TEST_F(Markup, TellsEndingSentencesFromOpeningOnes) {
  // L10 must not be taken for L1 by its prefix, and I01_2 counts through its suffix although I01
  // does not.
  for (const char* id : {"0003_L2", "0047_L10", "0003_R1_1", "0003_I01_2"})
    EXPECT_TRUE(Utility::IsEndingSentence(id)) << id;
  for (const char* id : {"0003_L1", "0003_I01", "0003_", "(letter signature)"})
    EXPECT_FALSE(Utility::IsEndingSentence(id)) << id;
}

TEST_F(Markup, TheEscapeReportTellsOfTheLatestAttempt) {
  const char* report = "{{{found_by_guards}}}|{{{dead_end}}}";
  EXPECT_EQ(Utility::HackLetterContent(report, "0047_L9"), report);
  // L10 fills in only the guards' part and L10_2 only the dead end; a part that does not apply
  // keeps its braces.
  EXPECT_EQ(Utility::HackLetterContent(report, "0047_L10"), "B2 saw D2 at 2|{{{dead_end}}}");

  Utility::HackLetterContents({"0047_I01", "0047_L1", "0047_L7", "0047_L2", "0047_L10"}, 2, "0047", 0);
  EXPECT_EQ(Utility::HackLetterContent(report, "0047_L10"), report);
  EXPECT_EQ(Utility::HackLetterContent(report, "0047_L10_2"), "{{{found_by_guards}}}|wall at D4");

  // Both guards find him on the same step, 4, which selects the text that names two guard
  // positions.
  puzzle::PrisonBreakResult = {{"C3", "A", "A3", 4}, {"C3", "B", "C1", 4}};
  EXPECT_THAT(Utility::HackLetterContent(report, "0047_L10"), HasSubstr("A3 and C1"));
}

TEST_F(Markup, AfterARestartTheEscapeReportComesFromTheHistory) {
  LiveSave().AddToHistory("0047", SequenceSave::ConvertToSequenceSave({{{"L1", "L7", "L2", "L10"}}}, {"BAD2"}, 1));
  // With no result in memory the attempt is worked out again from the stored order, whose ids lack
  // the level prefix, and ends at the same D4.
  puzzle::PrisonBreakResult.reset();
  EXPECT_EQ(Utility::HackLetterContent("{{{dead_end}}}", "0047_L10_2"), "wall at D4");
}

}  // namespace
