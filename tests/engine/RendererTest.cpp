/*
 * Draws into a small real window and compares the pixels read back. A test records passes in a
 * draw list, the renderer draws it, and the list is cleared for the next frame; the renderer's
 * statistics then tell how many uploads and draw calls it took. Scene coordinates run upwards from
 * the lower left, while picture rows run downwards, so many expected rows are counted from the
 * other side. The last tests examine the draw list alone.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "SystemFonts.h"
#include "engine/core/Time.h"
#include "engine/font/GlyphAtlas.h"
#include "engine/font/TextLayout.h"
#include "engine/font/TextMesh.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "support/LogWatch.h"

namespace engine {
namespace {

constexpr int SIDE = 128;
constexpr Rect WHOLE{{0, 0}, {SIDE, SIDE}};
constexpr Pixel RED{255, 0, 0, 255};
constexpr Pixel BLUE{0, 0, 255, 255};

Mesh Quad(const Rect& rect) {
  Mesh mesh;
  mesh.AddQuad(rect, {{0, 0}, {1, 1}});
  return mesh;
}

// The halves differ in colour, so a picture drawn upside down cannot pass for the right one.
Picture RedOverBlue() {
  Picture picture(SIDE, SIDE, BLUE);
  picture.Fill(0, 0, SIDE, SIDE / 2, RED);
  return picture;
}

Mesh Glyphs(std::string_view text, const Font& font, float size) {
  TextLayout layout;
  layout.SetText(text, &font, {.size = size, .alignment = TextAlignment::LowerLeft});
  layout.Place(WHOLE);
  Mesh mesh;
  // The quads refer to places in the shared atlas, so they have to be drawn with that atlas's
  // sheet.
  AddGlyphQuads(layout, 1, WHITE_PIXEL, GlyphAtlas::Shared(), mesh);
  return mesh;
}

class RendererTest : public testing::Test {
 protected:
  void SetUp() override {
    Time::UseFakeClock();
    // The renderer is created in the window's context, so that has to be current first.
    window.MakeContextCurrent();
    renderer = Renderer::Create();
    // Asserting here rather than in a constructor lets a failure end the test before its body
    // runs.
    ASSERT_TRUE(renderer);
  }

  void Begin() { list.BeginWindowPass(SIDE, SIDE, BLACK); }

  // Closes the window pass that Begin opened. Passes recorded earlier, such as those into a layer,
  // are still in the list and are drawn along with it.
  Picture Finish() {
    list.EndPass();
    renderer->Draw(list);
    list.Clear();
    return renderer->ReadWindow();
  }

  Picture Show(Texture* texture, const Material* material = nullptr) {
    Begin();
    list.Add(Quad(WHOLE), {}, WHITE, texture, material);
    return Finish();
  }

  LogWatch log;
  // Declared before the renderer, so that it is destroyed after it.
  Window window{"Test", Resolution{SIDE, SIDE}};
  std::unique_ptr<Renderer> renderer;
  DrawList list;
};

TEST_F(RendererTest, PicturesAndClipsStayUprightThroughARenderTexture) {
  const auto texture = Texture::FromEncoded("flag", RedOverBlue().EncodePng());
  EXPECT_EQ(Show(texture.get()), RedOverBlue());

  RenderTexture layer(SIDE, SIDE);
  list.BeginPass(layer, CLEAR);
  // The clip starts 32 above the bottom, so it keeps picture rows 0 to 95 and columns 0 to 99.
  list.PushClip({{0, 32}, {100, SIDE}});
  list.Add(Quad(WHOLE), {}, WHITE.WithAlpha(0.5f), texture.get());
  list.PopClip();
  list.EndPass();
  const Picture shown = Show(&layer);
  // Half of 255 over black gives 128 in an opaque window.
  EXPECT_EQ(shown.At(5, 5), (Pixel{128, 0, 0, 255}));
  EXPECT_EQ(shown.At(5, 95), (Pixel{0, 0, 128, 255}));
  EXPECT_EQ(shown.At(5, 96), BLACK_PIXEL);
  EXPECT_EQ(shown.At(100, 5), BLACK_PIXEL);
  // Read back from the layer itself, the colour is whole again and the half is in alpha.
  EXPECT_EQ(layer.ToPicture().At(5, 5), (Pixel{255, 0, 0, 128}));
}

TEST_F(RendererTest, EdgesHaveNoFringeAndShrunkenDetailAveragesOut) {
  // The clear pixel is green underneath; blending colours without regard to alpha would show green
  // at the middle, where the two meet.
  Picture edge(2, 1, {0, 255, 0, 0});
  edge.At(0, 0) = RED;
  Texture magnified("edge", edge);
  EXPECT_EQ(Show(&magnified).At(SIDE / 2, 5).g, 0);

  Picture lines(SIDE * 4, SIDE * 4, BLACK_PIXEL);
  // One column in four is white and the picture is shrunk to a quarter, so the average is 255 / 4
  // = 64. Picking single pixels would give stripes of 0 and 255.
  for (int x = 0; x < lines.Width(); x += 4) lines.Fill(x, 0, 1, lines.Height(), WHITE_PIXEL);
  Texture minified("lines", lines);
  EXPECT_NEAR(Show(&minified).At(40, 40).r, 64, 3);
}

TEST_F(RendererTest, UploadsATextureOnlyWhenItChanges) {
  Texture film("film", Picture(4, 4, RED));
  Show(&film);
  EXPECT_EQ(Show(&film).At(9, 9), RED);
  EXPECT_EQ(renderer->LastStats().uploads, 0);
  // The size changes along with the pixels, so the old copy cannot simply be overwritten in place.
  film.Update(Picture(8, 2, BLUE));
  EXPECT_EQ(Show(&film).At(9, 9), BLUE);
}

// A picture that no frame has shown for a while gives its copy back once the copies hold more than the budget, and is
// made again, the same, when it is shown again; one still in the list counts as shown though none of it is redrawn.
TEST_F(RendererTest, PicturesLongUnshownAreFreedOverTheBudgetAndComeBackTheSame) {
  const auto page = Texture::FromEncoded("page", RedOverBlue().EncodePng());
  Texture made("made", Picture(4, 4, BLUE));
  const auto show_for = [&](Texture& texture, uint64_t frames) {
    for (uint64_t i = 0; i < frames; ++i) Show(&texture);
  };
  const Picture first = Show(page.get());

  // One frame more than a picture may go unshown.
  show_for(made, Renderer::IDLE_FRAMES + 1);
  EXPECT_EQ(Show(page.get()), first);
  EXPECT_EQ(renderer->LastStats().uploads, 0) << "within the budget, kept";

  // With no budget at all, being idle for long enough is sufficient to be freed.
  renderer->SetPictureBudget(0);
  show_for(made, Renderer::IDLE_FRAMES + 1);
  // Four bytes a pixel for the 4 x 4 picture and its smaller levels of 2 x 2 and 1 x 1, 84 in all.
  EXPECT_EQ(renderer->LastStats().picture_bytes, 4 * (4 * 4 + 2 * 2 + 1)) << "the page's copy is freed";
  EXPECT_EQ(Show(page.get()), first);
  EXPECT_EQ(renderer->LastStats().uploads, 1);
  // Now the roles change: the other picture is left unshown, freed and uploaded anew.
  show_for(*page, Renderer::IDLE_FRAMES + 1);
  EXPECT_EQ(Show(&made).At(9, 9), BLUE);
  EXPECT_EQ(renderer->LastStats().uploads, 1);

  // Drawn in part, away from the picture.
  const DrawList::Box corner{0, 0, 4, 4};
  for (uint64_t i = 0; i <= Renderer::IDLE_FRAMES; ++i) {
    Begin();
    list.Add(Quad({{SIDE / 2.0f, SIDE / 2.0f}, {SIDE, SIDE}}), {}, WHITE, &made);
    list.Add(Quad({{0, 0}, {4, 4}}), {}, WHITE, page.get());
    list.EndPass();
    // Only the corner is redrawn. The quad with the other picture starts at the middle of the
    // window, so none of it is painted, but it is still listed.
    renderer->Draw(list, std::span(&corner, 1));
    list.Clear();
  }
  Show(&made);
  EXPECT_EQ(renderer->LastStats().uploads, 0) << "kept while in the list";
}

// What lies under an opaque picture over the whole window is not drawn; a translucent one, or one turned so that it
// leaves corners, hides nothing.
TEST_F(RendererTest, LayersUnderAnOpaquePictureOverTheWholeWindowAreLeftOut) {
  const auto page = Texture::FromEncoded("page", RedOverBlue().EncodePng());
  Picture veiled = RedOverBlue();
  // One pixel a single step short of opaque is enough to let the layers below count.
  veiled.At(0, 0).a = 254;
  const auto veil = Texture::FromEncoded("veil", veiled.EncodePng());
  Texture green("green", Picture(1, 1, {0, 255, 0, 255}));
  // Two quads below the cover, the cover itself and one tile on top: four calls if all are drawn,
  // two if the lower ones are left out.
  const auto frame = [&](Texture* cover, const Affine& placed) {
    Begin();
    list.Add(Quad({{10, 10}, {40, 40}}), {}, WHITE, &green);
    list.Add(Quad({{0, 0}, {20, 20}}), {}, WHITE, nullptr);
    list.Add(Quad(WHOLE), placed, WHITE, cover);
    list.Add(Quad({{60, 60}, {70, 70}}), {}, WHITE, &green);
    return Finish();
  };
  // Each is drawn once first, so that its pixels are known.
  frame(page.get(), {});
  frame(veil.get(), {});
  struct Case {
    const char* what;
    Texture* cover;
    Affine placed;
    int draw_calls;
  };
  const Case cases[] = {
      {"opaque, over the whole window", page.get(), {}, 2},
      {"with one pixel not quite opaque", veil.get(), {}, 4},
      {"turned", page.get(),
       Affine::From({SIDE / 2, SIDE / 2}, 10, {1.5f, 1.5f}) * Affine{.origin = {-SIDE / 2, -SIDE / 2}}, 4},
      {"short of the top", page.get(), Affine::From({0, 0}, 0, {1, 0.9f}), 4},
  };
  for (const Case& example : cases) {
    const Picture picture = frame(example.cover, example.placed);
    EXPECT_EQ(renderer->LastStats().draw_calls, example.draw_calls) << example.what;
    if (example.draw_calls == 2) {
      Picture expected = RedOverBlue();
      // The tile spans 60 to 70 from the bottom, which is rows 58 to 67 from the top.
      expected.Fill(60, SIDE - 70, 10, 10, {0, 255, 0, 255});
      EXPECT_EQ(picture, expected) << example.what;
    }
  }
}

TEST_F(RendererTest, DamagedAndUnpaintedTexturesDrawNothing) {
  // The file header is intact, so the texture exists and the damage comes out when it is first
  // drawn.
  const auto damaged = Texture::FromEncoded("spoilt", RedOverBlue().EncodePng().replace(45, 4, "junk"));
  RenderTexture unpainted(4, 4);
  // Black is the cleared window: a texture without pixels must not fall back to a plain white
  // quad.
  EXPECT_EQ(Show(damaged.get()).At(9, 9), BLACK_PIXEL);
  EXPECT_EQ(Show(&unpainted).At(9, 9), BLACK_PIXEL);
  EXPECT_EQ(log.Take("damaged"), 1);
}

TEST_F(RendererTest, BlursOnceUntilTheLayerChanges) {
  Texture texture("flag", RedOverBlue());
  RenderTexture layer(SIDE, SIDE);
  // Records the same layer each time, so a second call with an equal radius gives the renderer
  // nothing new to blur.
  const auto show = [&](float radius) {
    list.BeginPass(layer, CLEAR);
    list.Add(Quad(WHOLE), {}, WHITE, &texture);
    list.EndPass({.downsampling = 1, .iterations = 4, .radius = radius, .reference_size = {SIDE, SIDE}});
    return Show(&layer);
  };
  // Four rounds of radius 2 at half size make a deviation of 8 pixels, and 84% of a bell lies below one deviation.
  const Picture blurred = show(2);
  // Row 56 lies 8 pixels, one deviation, inside the red half.
  EXPECT_NEAR(blurred.At(60, SIDE / 2 - 8).r, 0.84 * 255, 12);
  // The top row is 64 pixels from the border, eight deviations, so no blue reaches it.
  EXPECT_EQ(blurred.At(60, 0), RED);
  EXPECT_EQ(show(2), blurred);
  // The single call is the window's own quad; the layer and its blur are reused.
  EXPECT_EQ(renderer->LastStats().draw_calls, 1);
  // The radius is part of what has to match, though the layer's content is the same.
  EXPECT_NE(show(1), blurred);
}

TEST_F(RendererTest, WipesSweepAcrossAndEnd) {
  constexpr float NEVER = -std::numeric_limits<float>::infinity();
  // Each row gives a shader, its settings and the red expected near two opposite corners, which
  // together show the direction of the sweep.
  const struct {
    std::string_view shader;
    float angle, a, b, duration;
    int top_left, bottom_right;
  } cases[] = {
      {"Custom/CG Wipe", 0, 1, 0, 2, 255, 0},       {"Custom/CG Wipe", 0, -1, 1, 2, 0, 255},
      {"Custom/CG Wipe", 0, 1, 0, 0.5f, 255, 255},  {"Custom/CG Wipe", 0, -1, 1, 0, 0, 0},
      {"Custom/CG Wipe", 0, 1, 1, NEVER, 255, 255}, {"Custom/Line Reveal", 180, 0, 0, 2, 0, 255},
      {"Custom/Line Reveal", 270, 0, 0, 2, 255, 0},
  };
  // At one second, a wipe lasting 2 is halfway and the corners differ; those lasting 0.5 or 0 are
  // over and the corners agree.
  Time::BeginFrame(1);
  for (const auto& c : cases) {
    // Names the failing row by its index.
    SCOPED_TRACE(&c - cases);
    Material material("wipe", c.shader);
    material.SetFloat("_Angle", c.angle);
    material.SetFloat("_A", c.a);
    material.SetFloat("_B", c.b);
    material.SetFloat("_T", c.duration);
    const Picture shown = Show(nullptr, &material);
    EXPECT_EQ(shown.At(20, 20).r, c.top_left);
    EXPECT_EQ(shown.At(SIDE - 20, SIDE - 20).r, c.bottom_right);
  }
}

TEST_F(RendererTest, GreyHighlightAndCountdownChangeTheLook) {
  Texture red("red", Picture(1, 1, RED));
  const Material grey("grey", "Grey");
  // Red weighs 0.299 in the usual luma formula: 255 x 0.299 = 76.
  EXPECT_EQ(Show(&red, &grey).At(9, 9), (Pixel{76, 76, 76, 255}));

  const Material highlight("thumbnail", "Custom/Highlight");
  // The keyword is switched on in the copy; the original must go on drawing plain red.
  const auto lit = highlight.Copy();
  lit->EnableKeyword("EFF_ON");
  EXPECT_GT(Show(&red, lit.get()).At(9, 9).g, 20);
  EXPECT_EQ(Show(&red, &highlight).At(9, 9), RED);

  Material countdown("block", "Custom/Countdown");
  countdown.SetColor("_Color", {0, 0, 1, 1});
  EXPECT_EQ(Show(nullptr, &countdown).At(9, 9), BLUE);
  countdown.EnableKeyword("EFF_ON");
  const Picture before = Show(nullptr, &countdown);
  // Nothing but the clock changes between the two pictures, so the difference comes from the
  // animation.
  Time::BeginFrame(0.3);
  EXPECT_NE(Show(nullptr, &countdown), before);
}

TEST_F(RendererTest, RegroupingNeverChangesThePicture) {
  const Font font = MakeTestFont();
  const Mesh word = Glyphs("tide", font, 14);
  const Mesh card = Quad({{0, 0}, {17.5f, 11.5f}});
  Texture red("red", Picture(1, 1, RED));
  Texture blue("blue", Picture(1, 1, BLUE));
  const auto paint = [&](bool keep_order) {
    // A fixed seed gives both runs the same places and textures.
    std::mt19937 random(7);
    Begin();
    for (int i = 0; i < 150; ++i) {
      const Affine place{.origin = {random() % SIDE, random() % SIDE}};
      Texture* textures[] = {&red, &blue, nullptr};
      // Being translucent, overlapping cards show in which order they were drawn.
      list.Add(card, place, WHITE.WithAlpha(0.8f), textures[random() % 3]);
      // A clear sheet over everything leaves nothing that could be moved past it.
      Mesh sheet;
      sheet.AddQuad(WHOLE, {}, Pixel{});
      if (keep_order) list.Add(sheet, {}, WHITE, nullptr);
      list.AddGlyphs(word, place, {0, 1, 0, 1}, GlyphAtlas::Shared().Sheet());
    }
    return Finish();
  };
  const Picture regrouped = paint(false);
  // Kept before the second run, which replaces the statistics.
  const int calls = renderer->LastStats().draw_calls;
  EXPECT_EQ(regrouped, paint(true));
  // The grouped run must need less than a third of the calls.
  EXPECT_LT(calls * 3, renderer->LastStats().draw_calls);
}

TEST(DrawList, AMapOfInterleavedSpritesAndLabelsTakesFewCalls) {
  const Font font = MakeTestFont();
  const Mesh label = Glyphs("0042", font, 20);
  Texture lines("lines", Picture(1, 1));
  Texture blocks("blocks", Picture(1, 1));
  DrawList list;
  list.BeginWindowPass(1920, 1080, BLACK);
  for (int i = 0; i < 200; ++i) {
    // The remainder gives the column and the whole quotient the row. Cells are 96 apart and the
    // quads at most 70 wide, so neighbours do not overlap and quads sharing a texture can be drawn
    // together.
    const Affine cell{.origin = Vec2(i % 20, i / 20) * 96.0f};
    list.Add(Quad({{0, 0}, {70, 70}}), cell, WHITE, &lines);
    list.Add(Quad({{5, 5}, {65, 65}}), cell, WHITE, &blocks);
    list.AddGlyphs(label, cell, WHITE, GlyphAtlas::Shared().Sheet());
  }
  list.EndPass();
  // 600 additions end up in a handful of batches.
  EXPECT_LE(list.Batches().size(), 4u);
}

TEST(DrawList, TheHashChangesExactlyWhenThePictureDoes) {
  Texture texture("film", Picture(1, 1));
  RenderTexture layer(8, 8);
  // Builds a fresh list for each hash, so equal arguments must give equal values from one list to
  // another.
  const auto hash = [&](float x, Color in_layer, float unseen_x) {
    DrawList list;
    list.BeginPass(layer, in_layer);
    list.EndPass();
    list.BeginWindowPass(SIDE, SIDE, BLACK);
    list.Add(Quad(WHOLE), {.origin = {x, 0}}, WHITE, &texture);
    list.Add(Quad(WHOLE), {.origin = {unseen_x, 0}}, WHITE, nullptr);
    list.EndPass();
    return list.Hash();
  };
  const uint64_t first = hash(0, CLEAR, 500);
  // At 500 or 600 the quad is outside the 128-wide window, so its place must not matter, not even
  // when it is no number.
  EXPECT_EQ(hash(0, CLEAR, 600), first);
  EXPECT_EQ(hash(0, CLEAR, std::numeric_limits<float>::quiet_NaN()), first);
  // A shift of a quarter pixel already changes the picture.
  EXPECT_NE(hash(0.25f, CLEAR, 500), first);
  EXPECT_NE(hash(0, WHITE, 500), first);
  // Same texture object with new pixels: the hash has to follow the content and not just the
  // object's identity.
  texture.Update(Picture(1, 1, RED));
  EXPECT_NE(hash(0, CLEAR, 500), first);
}

}  // namespace
}  // namespace engine
