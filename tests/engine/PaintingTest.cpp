/*
 * Builds widget trees and checks what is painted, either as the list of quads or as pixels of a
 * photograph. The quad tests need no window; those that take a photograph first make a window, its
 * context and a renderer, in that order. The fixture's 40 by 20 texture and sprite serve most
 * tests, and ReadFigure turns a piece of XML into a figure whose only known picture is that
 * sprite. Sizes and places are worked out from these numbers.
 */
#include <algorithm>
#include <cstdlib>

#include "WidgetFixture.h"
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

Rect Square(float side) { return {Vec2(-side / 2), Vec2(side / 2)}; }

class PaintingTest : public WidgetFixture {
 protected:
  std::unique_ptr<SkeletonData> ReadFigure(const std::string& body) {
    const auto find = [&](std::string_view name) { return name == "part" ? &sprite : nullptr; };
    return SkeletonData::FromXml("figure", "<skeleton>\n" + body + "</skeleton>", find, error);
  }

  Texture texture{"texture", Picture(40, 20)};
  // Points to texture, which must therefore be declared first and destroyed last.
  Sprite sprite{"sprite", &texture};
  std::string error;
};

TEST_F(PaintingTest, GraphicsAreSortedFadedAndCulled) {
  Load(R"(<Canvas name="Overlay" overlay="true" order="-5"><Image name="E" size="50"/></Canvas>
          <Canvas name="High" order="2"><CanvasGroup alpha="0.5"/>
            <Image name="D" size="40"><CanvasGroup alpha="0.5"/></Image>
            <Canvas name="Sunk" order="0"><Image name="A" size="10"/></Canvas>
            <Image name="Away" pos="3000,0" size="10"/><Image name="Clear" size="10" color="clear"/>
            <Mask name="Mask" size="10"><Image name="Clipped" pos="50,0" size="10"/></Mask>
          </Canvas>
          <Canvas name="Low" order="1"><Image name="C" size="30" order="2"/><Image name="B" size="20"/></Canvas>
          <Image name="OffCanvas" size="10"/>)");
  // Sorted by order first: A has 0, B 1, D and C both 2 with D earlier in the tree, and the
  // overlay last in spite of its -5. Missing are the image outside the view, the clear one, the
  // one its mask cuts away wholly and the one without a canvas.
  EXPECT_THAT(Quads(), ElementsAre(Square(10), Square(20), Square(40), Square(30), Square(50)));
  // Four points a quad make point 8 the first of D, the third quad. Its two groups multiply: 0.5 *
  // 0.5 * 255 is 63.75, rounded to 64.
  EXPECT_EQ(ui.GetDrawList().Points()[8].color.a, 64);

  // Nothing has changed since the last painting, so there is nothing to paint again until a colour
  // is set.
  EXPECT_FALSE(ui.Paint());
  The<Image>("B").SetColor(BLACK);
  EXPECT_TRUE(ui.Paint());
}

TEST_F(PaintingTest, AnImageIsSlicedTiledOrKeptInShape) {
  Show(R"(<Image name="Image" size="100"/>)");
  auto& image = The<Image>("Image");
  Sprite framed("framed", &texture, {{0, 0}, {40, 20}}, {8, 4, 8, 4}, 2);
  image.SetSprite(&framed);
  ASSERT_EQ(Quads().size(), 9u);
  // At two pixels per unit the borders of 8 and 4 pixels become 4 and 2 units, which leaves 92 by
  // 96 for the middle.
  EXPECT_EQ(Quads()[4], (Rect{{-46, -48}, {46, 48}}));
  At("Image").SetWidth(4);
  // Borders of 4 on both sides do not fit a width of 4 and shrink to 2 each. The height has room,
  // so the corner stays 2 high.
  EXPECT_EQ(Quads()[0], (Rect{{-2, -50}, {0, -48}}));

  At("Image").SetWidth(100);
  image.SetSprite(&sprite);
  image.SetPreserveAspect(true);
  EXPECT_THAT(Quads(), ElementsAre(Rect{{-50, -25}, {50, 25}}));
  image.SetType(Image::Type::Tiled);
  // Tiles of 40 by 20 need three columns and five rows to fill 100 by 100. The last column is cut
  // to 20 units, from 30 to 50.
  ASSERT_EQ(Quads().size(), 15u);
  EXPECT_EQ(Quads().back(), (Rect{{30, 30}, {50, 50}}));
}

// An outline with a clear middle, as the map's drifting squares are, looks the same drawn as a frame of strips.
TEST_F(PaintingTest, AHollowImageLeavesOutOnlyItsClearMiddle) {
  Window window("Test", Resolution{64, 64});
  window.MakeContextCurrent();
  const auto renderer = Renderer::Create();
  // The outline ends 2 + 3 = 5 pixels in from the edge. The hollow of 0.125 keeps strips of 64 *
  // 0.125 = 8 pixels, so the outline lies wholly inside them with some clear pixels to spare for
  // filtering.
  constexpr int SIDE = 64, RING = 2, STROKE = 3;
  Picture ring(SIDE, SIDE);
  ring.Fill(RING, RING, SIDE - 2 * RING, SIDE - 2 * RING, {201, 162, 75, 128});
  ring.Fill(RING + STROKE, RING + STROKE, SIDE - 2 * (RING + STROKE), SIDE - 2 * (RING + STROKE), {});
  Texture outline("outline", ring);
  Sprite square("square", &outline);
  Load(R"(<Canvas name="Plain">
            <Image name="Large" size="900" rotation="30" type="simple"/>
            <Image name="Small" pos="700,300" size="90" rotation="-20" type="simple"/>
          </Canvas>
          <Canvas name="Hollow" active="false">
            <Image name="Large" size="900" rotation="30" type="simple" hollow="0.125"/>
            <Image name="Small" pos="700,300" size="90" rotation="-20" type="simple" hollow="0.125"/>
          </Canvas>)");
  // Large and small squares, both rotated, have the picture scaled up and down and its edges cross
  // the pixel grid.
  for (const char* name : {"Plain/Large", "Plain/Small", "Hollow/Large", "Hollow/Small"}) {
    The<Image>(name).SetSprite(&square);
  }
  const Picture whole = Photograph({960, 540});
  EXPECT_EQ(Quads().size(), 2u);
  At("Plain").SetActive(false);
  At("Hollow").SetActive(true);
  Step();
  EXPECT_EQ(Quads().size(), 8u) << "four strips in place of each quad";
  const Picture hollow = Photograph({960, 540});
  // The strips interpolate the picture's coordinates from other corners, so an edge pixel may land one step apart.
  int most = 0;
  for (int y = 0; y < whole.Height(); ++y) {
    for (int x = 0; x < whole.Width(); ++x) {
      const Pixel a = whole.At(x, y), b = hollow.At(x, y);
      // The greatest difference in any channel of any pixel, so one wrong spot cannot vanish in an
      // average.
      most = std::max({most, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
    }
  }
  EXPECT_LE(most, 1);
}

TEST_F(PaintingTest, ATrimmedSpriteKeepsItsPlaceAndDrawsNothingOnceUnloaded) {
  struct Trimmed : Image {
    // The trims are left, bottom, right and top. The 40 by 20 sprite with them makes a full 50 by
    // 50, from -25 to 25; taking 10 off the left and 30 off the top gives the rectangle expected
    // below.
    Vec4 TrimOf(const Sprite&) const override { return {10, 0, 0, 30}; }
  };
  Show(R"(<Node name="Image" anchor="fill"/>)");
  At("Image").SetAnchors({0.5f, 0.5f}, {1, 1});
  auto& image = At("Image").Add<Trimmed>();
  image.SetSprite(&sprite);
  image.SetNativeSize();
  EXPECT_THAT(Quads(), ElementsAre(Rect{{-15, -25}, {25, -5}}));
  // Ends all references to the sprite while the object itself still exists; the image must notice
  // and paint nothing.
  sprite.ExpireRefs();
  EXPECT_THAT(Quads(), IsEmpty());
}

TEST_F(PaintingTest, ACloneHasItsOwnMaterial) {
  Show(R"(<Image name="Image"/>)");
  The<Image>("Image").OwnMaterial().SetFloat("_Value", 1);
  // The clone starts with the value set on the original, and only a later change tells whether the
  // two share one material.
  auto& clone = At("Canvas").Instantiate(At("Image")).Require<Image>();
  EXPECT_EQ(clone.GetMaterial()->GetFloat("_Value"), 1);
  clone.OwnMaterial().SetFloat("_Value", 2);
  EXPECT_EQ(The<Image>("Image").GetMaterial()->GetFloat("_Value"), 1);
}

TEST_F(PaintingTest, APhotographShowsFilmedCanvasesMasksAndShadowsButNoOverlay) {
  Window window("Test", Resolution{64, 64});
  window.MakeContextCurrent();
  const auto renderer = Renderer::Create();
  Load(R"(<Camera name="Camera" background="#0000ff"/>
          <Canvas name="Filmed" camera="../Camera"><Image name="Top" anchor="0,0.5,1,1" color="#ff0000"/></Canvas>
          <Canvas name="Canvas">
            <Mask name="Left" anchor="0,0,0.5,1"><RawImage name="Film" size="4000,1080"/></Mask>
            <Image name="Card" pos="480,0" size="400"><Shadow color="#00ff00" offset="200,-200"/></Image>
          </Canvas>
          <Canvas name="Overlay" overlay="true"><Image name="Veil" anchor="fill"/></Canvas>)");
  // The first camera paints into this texture, and the raw image shows it on the second canvas.
  RenderTexture film(96, 54);
  The<Camera>("Camera").SetTarget(&film);
  The<RawImage>("Film").SetTexture(&film);

  const Picture photograph = Photograph({192, 108});
  // The photograph is a tenth of the canvas, with rows from the top. The film shows red above
  // blue, and its mask ends at column 96, so column 100 is black although the film is 4000 units
  // wide.
  EXPECT_EQ(photograph.At(20, 10), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(photograph.At(20, 100), (Pixel{0, 0, 255, 255}));
  EXPECT_EQ(photograph.At(100, 10), BLACK_PIXEL);
  // The card spans columns 124 to 164 and rows 34 to 74, and its shadow lies 20 further right and
  // down. This point is in both, so the card must be on top; the next is in the shadow only. The
  // white veil would have covered them all.
  EXPECT_EQ(photograph.At(155, 65), WHITE_PIXEL);
  EXPECT_EQ(photograph.At(175, 85), (Pixel{0, 255, 0, 255}));
}

TEST_F(PaintingTest, AFigurePlaysLoopsAndHoldsItsLastPose) {
  const auto data = ReadFigure(R"(
      <bone name="arm" pos="100,0" scale="2"><bone name="hand" pos="10,0" sprite="part" pivot="0,0"/></bone>
      <animation name="wave"><track bone="arm" y="0:0 2:100" ease="linear"/></animation>
      <animation name="vanish" duration="3"><track bone="hand" sprite="0:part 1:none"/></animation>)");
  ASSERT_TRUE(data) << error;
  Show(R"(<Skeleton name="Figure"/>)");
  auto& figure = The<Skeleton>("Figure");
  figure.SetData(data.get());
  // The arm's scale of 2 applies to the hand's offset and picture: 100 + 2 * 10 = 120, and 40 by
  // 20 becomes 80 by 40. With its pivot at 0,0 the picture starts there.
  EXPECT_THAT(Quads(), ElementsAre(Rect{{120, 0}, {200, 40}}));

  // 150 steps are 2.5 seconds of a two-second wave that rises by 100. Looping, it is 0.5 seconds
  // into the second round, at 25; otherwise it stays at 100.
  for (const auto& [loop, height] : {std::pair{true, 25}, {false, 100}}) {
    figure.SetAnimation("wave", loop);
    Step(150);
    EXPECT_NEAR(Quads().at(0).min.y, height, 0.01);
  }
  figure.SetAnimation("vanish", false);
  figure.SetAnimation("misspelt", false);
  EXPECT_EQ(log.Take("misspelt"), 1);
  // An unknown name is logged and leaves the current animation playing, here the one with a
  // duration of 3.
  EXPECT_EQ(figure.CurrentAnimation()->duration, 3);
  // Just past one second, when the track takes the hand's picture away, though the animation goes
  // on.
  Step(70);
  EXPECT_THAT(Quads(), IsEmpty());
}

TEST_F(PaintingTest, AMalformedFigureNamesItsLine) {
  const auto track = [](const std::string& attributes) {
    return "<bone name='a'/><animation name='b'><track " + attributes + "/></animation>";
  };
  // In turn: an unknown picture, a bone named twice, an unclosed tag, a track for an unknown bone,
  // times that run backwards, a track without keys and an unknown attribute.
  for (const std::string& body : {std::string("<bone sprite='lost'/>"), std::string("<bone name='a'/><bone name='a'/>"),
                                  std::string("<bone>"), track("bone='z' x='0:0'"), track("bone='a' x='1:0 0:1'"),
                                  track("bone='a' x=''"), track("bone='a' spin='0:0'")}) {
    EXPECT_FALSE(ReadFigure(body)) << body;
    // The exchange empties error, so a message left from one case cannot satisfy the next.
    EXPECT_THAT(std::exchange(error, {}), HasSubstr("figure:2")) << body;
  }
}

}  // namespace
}  // namespace engine
