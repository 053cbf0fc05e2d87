#include "engine/font/TextLayout.h"

#include <gmock/gmock.h>
#include <hb.h>

#include <filesystem>
#include <fstream>
#include <ranges>

#include "SystemFonts.h"
#include "engine/core/Strings.h"
#include "engine/font/GlyphAtlas.h"
#include "engine/font/ShapedText.h"
#include "engine/font/StyledText.h"
#include "engine/font/TextMesh.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using testing::ElementsAreArray;

// Lay returns a reference to the one layout, so a later Lay, WidthOf, LineStarts or Inks replaces
// what it shows. A test changes format before the call that is meant to see the change.
class TextLayoutTest : public testing::Test {
 protected:
  // In a box that hangs down from the origin.
  const TextLayout& Lay(std::string_view text, float width = 2000, float height = 1000) {
    layout.SetText(text, &font, format);
    layout.Place({{0, -height}, {width, 0}});
    return layout;
  }

  float WidthOf(std::string_view text) { return Lay(text).PreferredWidth(); }

  std::vector<int> LineStarts(std::string_view text, float width) {
    std::vector<int> starts;
    for (const TextLine& line : Lay(text, width).Lines()) starts.push_back(line.start);
    return starts;
  }

  // Gives one colour per quad, read from the first of its four vertices. Pictures come after all
  // glyphs, whatever their place in the text, and blanks or fully transparent letters add nothing.
  std::vector<Pixel> Inks(std::string_view text, float width = 2000, float height = 1000) {
    Mesh mesh;
    AddGlyphQuads(Lay(text, width, height), 1, WHITE_PIXEL, GlyphAtlas::Shared(), mesh);
    AddPictureQuads(layout, mesh);
    std::vector<Pixel> inks;
    for (size_t i = 0; i < mesh.vertices.size(); i += 4) inks.push_back(mesh.vertices[i].color);
    return inks;
  }

  Font font = MakeTestFont();
  TextFormat format{.size = 40};
  TextLayout layout;
};

// Blanks at a wrap belong to the line before: 4 + 1 + 4 + 4 puts the next start at 13. CRLF is one
// break, and a final newline opens no further line. A full stop may not begin a line, so the
// character before it moves down too. A surrogate pair counts as two units, and an accent stays
// with its letter even when the width is too small for either.
TEST_F(TextLayoutTest, LinesStartWhereTheyShouldCountingTags) {
  const float two_words = WidthOf("tide tide");
  const struct {
    std::string_view text;
    float width;
    std::vector<int> starts;
  } cases[] = {
      {"", 100, {0}},
      {"tide tide", two_words, {0}},
      {"tide tide    tide", two_words, {0, 13}},
      {"<color=#ff0000>tide</color> tide <i>tide</i>", two_words, {0, 36}},
      {"a\n<b>b</b>\r\n\nc\n", 500, {0, 2, 12, 13}},
      {"一二三四五", 120, {0, 3}},
      {"一二三。四", 120, {0, 2}},
      {"𠮷𠮷𠮷", 80, {0, 4}},
      {"e\u0301mm", 1, {0, 2, 3}},
  };
  for (const auto& c : cases) EXPECT_THAT(LineStarts(c.text, c.width), ElementsAreArray(c.starts)) << c.text;
}

TEST_F(TextLayoutTest, EveryUnitOfTheSourceHasAPlace) {
  const auto characters = Lay("一<b>二</b>\n三").Characters();
  // Eleven units in the source plus one place for the end of the text. The units of a tag have no
  // width and sit where the next letter will start.
  ASSERT_EQ(characters.size(), 12u);
  EXPECT_EQ(characters[0].width, 40);
  EXPECT_EQ(characters[2].position, Vec2(40, 0));
  EXPECT_EQ(characters[2].width, 0);
  EXPECT_EQ(characters[4].position, Vec2(40, 0));
  EXPECT_EQ(characters[10].position, Vec2(0, -50));
  EXPECT_EQ(characters.back().position, Vec2(40, -50));
}

TEST_F(TextLayoutTest, RevealingByColourMovesNothing) {
  // The hidden part starts between A and V, a pair that fonts commonly kern, and the narrow box
  // makes the text wrap, so a change in shaping or breaking would move the end.
  const Vec2 end = Lay("AVATAR office waves", 260).Characters().back().position;
  TextLayout revealed;
  revealed.SetText("A<color=#00000000>VATAR office waves</color>", &font, format);
  revealed.Place({{0, -1000}, {260, 0}});
  EXPECT_EQ(revealed.Characters().back().position, end);
  EXPECT_EQ(Inks("of<color=#00000000>fice</color>").size(), 2u);
}

TEST_F(TextLayoutTest, TagsNestAndStrangersAreShown) {
  const Pixel red{255, 0, 0, 255};
  const Pixel faint{0, 255, 0, 128};
  // Tag names ignore case, each closing tag returns to the colour outside it, and a surplus one
  // does nothing.
  EXPECT_THAT(Inks("<COLOR=red>a<color=#00ff0080>b</color>c</color></color>d"),
              ElementsAreArray({red, faint, red, WHITE_PIXEL}));
  // A stray seventh digit leaves the colour opaque, as the letters' reveal fades it in.
  EXPECT_THAT(Inks("<color=#ff8000f>e</color><color=#ff8000g>f</color>"),
              ElementsAreArray({Pixel{255, 128, 0, 255}, WHITE_PIXEL}));
  // The material tags vanish, while the unknown <u> and the lone < are drawn as they stand: 1, <,
  // 2, <, u and > make six.
  EXPECT_EQ(Inks("<material=1>1<2<u></material>").size(), 6u);
  EXPECT_GT(WidthOf("<b>tide</b>"), WidthOf("tide"));
  EXPECT_FLOAT_EQ(WidthOf("<size=80>tide</size>"), 2 * WidthOf("tide"));
  format.rich = false;
  EXPECT_EQ(Inks("<b>").size(), 3u);
}

TEST_F(TextLayoutTest, PicturesTakeRoomAndHideWithTheText) {
  const std::string quad = "<quad size=200 x=0.5 y=0 width=0.25 height=1 />";
  // Zero alpha alone does not hide a picture, which is drawn in white here; the all-zero colour
  // below does hide it, yet it keeps its room of 200.
  EXPECT_THAT(Inks("<color=#0000FF00>" + quad + "</color>"), ElementsAreArray({WHITE_PIXEL}));
  EXPECT_EQ(layout.Styled().quads.at(0).uv, (Rect{{0.5f, 0}, {0.75f, 1}}));
  EXPECT_TRUE(Inks("<color=#00000000>" + quad + "</color>").empty());
  EXPECT_EQ(layout.PreferredWidth(), 200);
  EXPECT_EQ(layout.PreferredHeight(500), 200);
}

TEST_F(TextLayoutTest, HeightFollowsSizeAndSpacingButNotTheFace) {
  format.line_spacing = 2;
  // Spacing stretches the step between lines but not the first line: 50 + 2 * 50 = 150. The single
  // line at size 80 is 100 high, as its largest letters ask.
  EXPECT_EQ(Lay("a\nb").PreferredHeight(500), 150);
  EXPECT_EQ(Lay("Ж\n潮").PreferredHeight(500), 150);
  EXPECT_EQ(Lay("a<size=80>b</size>").PreferredHeight(500), 100);
}

TEST_F(TextLayoutTest, AlignmentIgnoresBlanksAtTheEnd) {
  format.alignment = TextAlignment::LowerRight;
  // Two characters take 80, so the right edge gives x = 300 - 80 = 220, and a line of 50 resting
  // on the bottom has its top at -150. Counting the two blanks would shift x to the left.
  EXPECT_EQ(Lay("一二  ", 300, 200).Characters()[0].position, Vec2(220, -150));
  format.alignment = TextAlignment::MiddleCenter;
  EXPECT_EQ(Lay("一二", 300, 200).Characters()[0].position, Vec2(110, -75));
}

TEST_F(TextLayoutTest, ShrinksToFitRatherThanSplitAWord) {
  format.min_size = 20;
  EXPECT_EQ(Lay("一二", 300, 200).FittedSize(), 40);
  // At 40 the text needs two lines, 100 high in a box of 50; at 30 four characters fill the 120
  // exactly on one line. In the next case nothing fits, and the size stops at min_size.
  EXPECT_EQ(Lay("一二三四", 120, 50).FittedSize(), 30);
  EXPECT_EQ(Lay("一二三四", 10, 10).FittedSize(), 20);
  // The box is high enough for two lines, so it is the rule against splitting a word that makes
  // the text shrink.
  const float width = WidthOf("Saltmarrow") * 0.8f;
  EXPECT_EQ(Lay("Saltmarrow", width).Lines().size(), 1u);
}

TEST_F(TextLayoutTest, TruncationKeepsWholeLinesAndAlwaysTheFirst) {
  format.truncate = true;
  // Lines of 50 fit twice into 120; a height of 10 holds none, but the first is drawn all the
  // same.
  EXPECT_EQ(Inks("a\nb\nc", 100, 120).size(), 2u);
  EXPECT_EQ(Inks("a\nb\nc", 100, 10).size(), 1u);
}

TEST_F(TextLayoutTest, MissingStylesAndCharactersFallBack) {
  // The serif has a real bold face, so nothing is thickened; its missing italic is slanted
  // instead, and the Chinese face, given without a bold, is emboldened.
  EXPECT_FALSE(font.FaceFor(U'a', true, false).embolden);
  EXPECT_TRUE(font.FaceFor(U'a', true, true).slant);
  EXPECT_TRUE(font.FaceFor(U'潮', true, false).embolden);
  EXPECT_NE(font.FaceFor(U'潮', false, false).face, font.FaceFor(U'Ж', false, false).face);
}

// A serif's f is kerned away from a following space, and its question mark stands apart as in French: each made a gap
// that read as two spaces.
TEST(ShapedText, NoFaceSetsAWordsLastLetterOrItsQuestionMarkApart) {
  for (const char* file : {"truetype/vollkorn/Vollkorn-Regular.ttf", "truetype/vollkorn/Vollkorn-Bold.ttf",
                           "truetype/vollkorn/Vollkorn-Italic.ttf", "truetype/open-sans/OpenSans-Regular.ttf",
                           "truetype/open-sans/OpenSans-Bold.ttf"}) {
    SCOPED_TRACE(file);
    const Font font("Test", {{.regular = SystemFace(file)}});
    const auto shape = [&](std::string_view text) {
      StyledText styled;
      styled.Parse(text, false, {});
      ShapedText shaped;
      shaped.Update(styled, &font);
      return shaped;
    };
    // Index of the f in "half", the same in both strings.
    constexpr int F = 3;
    EXPECT_FLOAT_EQ(shape("half past").Units()[F].advance, shape("half").Units()[F].advance)
        << "the f takes the same room before a space as at the end";

    const ShapedText question = shape("waiting?");
    const ShapedText::Glyph& mark = question.Glyphs().back();
    hb_glyph_extents_t extents;
    ASSERT_TRUE(hb_font_get_glyph_extents(mark.face.face->Shaper(), mark.index, &extents));
    // HarfBuzz gives the bearing in font units, so it is divided into ems before it joins the
    // offset.
    const float ink_from_the_g = mark.offset.x + static_cast<float>(extents.x_bearing) / FontFace::UNITS_PER_EM;
    EXPECT_LE(ink_from_the_g, 0.061f) << "ems between the word and the ink of its question mark";
  }
}

// The body face's own figures are old-style, and its 01 reads as oI.
TEST(ShapedText, LiningFiguresStandAsTallAsCapitals) {
  const Font font("Test", {{.regular = SystemFace("truetype/vollkorn/Vollkorn-Regular.ttf")}});
  const auto top_of = [&](bool lining) {
    StyledText styled;
    styled.Parse("H01", false, {});
    ShapedText shaped;
    shaped.Update(styled, &font, lining);
    std::vector<int> tops;
    for (const ShapedText::Glyph& glyph : shaped.Glyphs()) {
      // Zeroed because the result of the call is not checked: a glyph without extents then counts
      // as having its top at 0.
      hb_glyph_extents_t extents{};
      hb_font_get_glyph_extents(glyph.face.face->Shaper(), glyph.index, &extents);
      tops.push_back(extents.y_bearing);
    }
    return tops;
  };
  const std::vector<int> old_style = top_of(false);
  const std::vector<int> lining = top_of(true);
  // Index 0 is the H, and 1 and 2 are the figures, so each face is measured against its own
  // capital.
  const int capital = lining[0];
  EXPECT_LT(old_style[1], capital * 0.8) << "the face's own 0 is as low as an o";
  for (const int figure : {1, 2}) EXPECT_GE(lining[figure], capital * 0.95) << figure;
}

TEST(FontFace, OpensARangeOfAFileOnceAndRefusesTheRest) {
  const std::string original = "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf";
  const uint64_t size = std::filesystem::file_size(original);
  TempFolder folder;
  const std::string path = folder.Path() + "/fonts";
  // Seven bytes of filler put the font at offset 7. The stream is a temporary, closed at the end
  // of this statement, so the whole file is written before it is opened below.
  std::ofstream(path, std::ios::binary) << "filler!" << std::ifstream(original, std::ios::binary).rdbuf();

  const auto face = FontFace::Open({path, 7, size});
  ASSERT_TRUE(face);
  EXPECT_TRUE(face->Has(U'a'));
  EXPECT_TRUE(face->Outlines());
  // Asking again for the same range gives the same object. Starting in the filler, running one
  // byte past the end or naming a missing file gives null.
  EXPECT_EQ(FontFace::Open({path, 7, size}), face);
  EXPECT_FALSE(FontFace::Open({path, 0, size}));
  EXPECT_FALSE(FontFace::Open({path, 7, size + 1}));
  EXPECT_FALSE(FontFace::Open({path + ".missing"}));
}

// French sets a no-break space before its high punctuation and inside its guillemets, Russian one before its dash: at
// no width may a line begin with what closes a phrase, or end with what opens one.
TEST_F(TextLayoutTest, PunctuationKeepsToItsWordsAtEveryWidth) {
  const std::string_view texts[] = {
      "Le veilleur a dit\u00a0: «\u00a0Pas ce soir\u00a0!\u00a0» Et la marée\u00a0? Elle attendra\u00a0; "
      "jamais.",
      "Он сказал: «Не сегодня!»\u00a0— и ушёл; а прилив? «Подождёт»,\u00a0— ответила она.",
  };
  const std::u16string never_first = u";:!?»,.\u2014";
  const std::u16string never_last = u"«";
  for (const std::string_view text : texts) {
    // Line starts count UTF-16 units, so the UTF-8 text is converted before it is indexed with
    // them.
    const std::u16string units = ToUtf16(text);
    // Narrower than a word held together by its no-break spaces, a line must break inside it.
    float widest = 0;
    // Splits at plain spaces only, so a phrase joined by no-break spaces is measured as one word.
    for (const auto word : std::views::split(text, ' ')) {
      widest = std::max(widest, WidthOf(std::string_view(word.begin(), word.end())));
    }
    for (float width = widest + 1; width < WidthOf(text); width += 9) {
      for (const int start : LineStarts(text, width)) {
        if (start == 0) continue;
        SCOPED_TRACE(testing::Message() << text << " at " << width);
        EXPECT_EQ(never_first.find(units[start]), std::u16string::npos) << "a line begins at " << start;
        // Steps back over blanks to the last visible character of the line before.
        int last = start - 1;
        while (last > 0 && (units[last] == u' ' || units[last] == u'\u00a0')) --last;
        EXPECT_EQ(never_last.find(units[last]), std::u16string::npos) << "a line ends at " << last;
      }
    }
  }
}

}  // namespace
}  // namespace engine
