/*
 * Drives the Text widget on an inactive node, changing its properties and reading either its
 * layout or the quads it writes to a draw list. Each glyph or icon gives four points, so counts
 * and indices in the tests go in fours. Glyphs come from the shared atlas, whose contents carry
 * over from one draw to the next.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SystemFonts.h"
#include "engine/font/GlyphAtlas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

class TextTest : public testing::Test {
 protected:
  // Widgets must be registered before the XML names one. The 120 wide box holds three of the four
  // characters at size 40, which gives two lines.
  TextTest() {
    RegisterWidgets();
    node = BuildNode("test", R"(<Text name="Label" size="120,200" font-size="40" text="一二三四" active="false"/>)");
    text = node->Get<Text>();
    text->SetFont(font.get());
  }

  // The origin is deliberately off the pixel grid, so whole positions can only come from rounding.
  // Read the returned points before the next Draw, which clears the list.
  std::span<const DrawList::Point> Draw(float scale = 1) {
    list.Clear();
    list.BeginWindowPass(2000, 2000, BLACK);
    text->Draw(list, Affine::From({1000.3f, 1000.6f}, 0, Vec2(scale)), WHITE);
    list.EndPass();
    return list.Points();
  }

  // Of the first glyph: 1 when it was rasterised for the size at which it is drawn.
  float PixelsPerTexel(float scale) {
    const auto points = Draw(scale);
    return (points[2].position.x - points[0].position.x) / (points[2].uv.x - points[0].uv.x);
  }

  std::unique_ptr<Font> font = std::make_unique<Font>(MakeTestFont());
  std::unique_ptr<Node> node;
  Text* text = nullptr;
  DrawList list;
};

TEST_F(TextTest, TheLayoutFollowsEveryChangeWhileHidden) {
  EXPECT_EQ(text->Lines().size(), 2u);
  // Coordinates start at the centre of the 120 by 200 box, so its top left corner is (-60, 100).
  EXPECT_EQ(text->Characters()[0].position, Vec2(-60, 100));
  EXPECT_EQ(text->PreferredHeight(), 100);
  node->SetWidth(text->PreferredWidth());
  EXPECT_EQ(text->Lines().size(), 1u);
  EXPECT_EQ(text->PreferredHeight(), 50);
  text->SetFontSize(80);
  // The box is now 160 wide and holds two characters of 80 per line: two lines of 100.
  EXPECT_EQ(text->PreferredHeight(), 200);
  text->SetText("一");
  EXPECT_EQ(text->PreferredWidth(), 80);
}

TEST_F(TextTest, GlyphsLieOnWholePixelsAtAnyScale) {
  for (const float scale : {0.6667f, 0.7f, 2.0f}) {
    Draw(scale);
    EXPECT_NEAR(PixelsPerTexel(scale), 1, 0.001) << scale;
    for (const DrawList::Point& point : list.Points()) {
      EXPECT_NEAR(point.position.x, std::round(point.position.x), 0.01);
      EXPECT_NEAR(point.position.y, std::round(point.position.y), 0.01);
    }
  }
}

TEST_F(TextTest, AZoomStretchesGlyphsAndSharpensThemAtRest) {
  Draw(1);
  // The two calls differ because each one draws: the first stretches glyphs made for scale 1, the
  // second finds the scale unchanged and uses sharp ones.
  EXPECT_NEAR(PixelsPerTexel(1.05f), 1.05, 0.001);
  EXPECT_NEAR(PixelsPerTexel(1.05f), 1, 0.001);
}

TEST_F(TextTest, DrawsAgainAfterTheAtlasStartsAfresh) {
  Draw();
  GlyphAtlas::Shared().Clear();
  EXPECT_EQ(Draw().size(), 16u);
  EXPECT_GT(GlyphAtlas::Shared().Sheet().UsedHeight(), 0);
}

TEST_F(TextTest, AnUnloadedFontGivesWayToTheDefault) {
  Draw();
  // The widget does not keep the font alive; it reports null and draws nothing until a default is
  // set.
  font.reset();
  EXPECT_EQ(text->GetFont(), nullptr);
  EXPECT_TRUE(Draw().empty());
  Font fallback = MakeTestFont();
  Font::SetDefault(&fallback);
  EXPECT_EQ(Draw().size(), 16u);
}

TEST_F(TextTest, IconsKeepTheirColoursButFadeWithTheText) {
  Texture sheet("sheet", Picture(1, 1));
  text->OwnMaterial().SetTexture("_IconTex", &sheet);
  text->SetText("<color=#0000FF00><quad size=34 /></color><color=#00ff00>一</color>二");
  text->SetColor({1, 0, 0, 0.5f});
  const auto points = Draw();
  ASSERT_EQ(points.size(), 12u);
  EXPECT_EQ(list.Batches()[0].texture, &sheet);
  // The icon ignores the tag's blue and the text's red, taking just the text's alpha of 0.5. A tag
  // replaces the text's colour but is still faded by it, and the untagged character stays red.
  EXPECT_EQ(points[0].color, (Pixel{255, 255, 255, 128}));
  EXPECT_EQ(points[4].color, (Pixel{0, 255, 0, 128}));
  EXPECT_EQ(points[8].color, (Pixel{255, 0, 0, 128}));
  text->OwnMaterial().SetColor("_Color", CLEAR);
  EXPECT_TRUE(Draw().empty());
}

}  // namespace
}  // namespace engine
