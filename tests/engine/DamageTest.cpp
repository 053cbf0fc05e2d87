/*
 * Feeds pairs of frames to Damage and checks which boxes it asks to have redrawn. Quads makes a
 * painting that fills a draw list, Between shows one painting and then another to a fresh Damage,
 * and Covers and Area measure the boxes that come back. Results are bounded from both sides: what
 * changed must be covered, and the total area must stay small. The exact split into boxes is left
 * open, except where the whole window is expected. Frames of differing age and lines of glyphs are
 * tested the same way.
 */
#include "engine/render/Damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "SystemFonts.h"
#include "engine/font/GlyphAtlas.h"
#include "engine/font/TextLayout.h"
#include "engine/font/TextMesh.h"

namespace engine {
namespace {

using Box = DrawList::Box;

constexpr int WIDTH = 400;
constexpr int HEIGHT = 300;
constexpr Box WINDOW{0, 0, WIDTH, HEIGHT};

Mesh Quad(const Rect& rect) {
  Mesh mesh;
  mesh.AddQuad(rect, {{0, 0}, {1, 1}});
  return mesh;
}

using Painting = std::function<void(DrawList&)>;

// Captures by copy, since the painting is run after the arguments are gone. Quads are added in the
// order given, so later ones lie on top.
Painting Quads(std::vector<std::pair<Rect, Color>> quads, Color clear = BLACK, int width = WIDTH) {
  return [=](DrawList& list) {
    list.BeginWindowPass(width, HEIGHT, clear);
    for (const auto& [rect, colour] : quads) list.Add(Quad(rect), {}, colour, nullptr);
    list.EndPass();
  };
}

// The first update only sets the picture to compare with, and its boxes are dropped. The list must
// be cleared before the second painting, or it would hold both frames.
std::vector<Box> Between(const Painting& before, const Painting& after) {
  Damage damage;
  DrawList list;
  before(list);
  damage.Update(list);
  list.Clear();
  after(list);
  const auto boxes = damage.Update(list);
  return {boxes.begin(), boxes.end()};
}

// Goes pixel by pixel, so several boxes may share the work of covering one area. Boxes are half
// open: left and bottom belong to them, right and top do not.
bool Covers(const std::vector<Box>& boxes, const Box& area) {
  for (int y = area.bottom; y < area.top; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const bool inside = std::ranges::any_of(
          boxes, [&](const Box& box) { return box.left <= x && x < box.right && box.bottom <= y && y < box.top; });
      if (!inside) return false;
    }
  }
  return true;
}

// Overlaps count twice, so a limit on this sum also keeps boxes from needlessly overlapping.
int64_t Area(const std::vector<Box>& boxes) {
  int64_t area = 0;
  for (const Box& box : boxes) area += static_cast<int64_t>(box.right - box.left) * (box.top - box.bottom);
  return area;
}

constexpr Color RED{0.8f, 0.1f, 0.1f, 1};
const Rect SKY{{0, 0}, {WIDTH, HEIGHT}};
const Rect NEAR_CORNER{{10, 10}, {30, 30}};
const Rect BESIDE_IT{{40, 10}, {60, 30}};
const Rect FAR_CORNER{{350, 250}, {380, 280}};
// Shares the square from 20 to 30 in both directions with NEAR_CORNER.
const Rect OVER_NEAR{{20, 20}, {50, 40}};

TEST(Damage, RedrawsWhereMarksAppearedWentMovedOrChangedPlaces) {
  const Color sky{0.2f, 0.3f, 0.4f, 1};
  struct Case {
    const char* what;
    Painting before, after;
    std::vector<Box> must_cover;
    // Leaves room for merging near boxes. The moved square may give one box from 10 to 60 across
    // and 20 high, 1000 pixels, though the two places alone make 800. The far corners may not be
    // merged: their limit of 1300 is just the two squares.
    int64_t at_most;
  };
  const Case cases[] = {
      {"nothing changed", Quads({{SKY, sky}, {NEAR_CORNER, RED}}), Quads({{SKY, sky}, {NEAR_CORNER, RED}}), {}, 0},
      {"a square moved beside itself",
       Quads({{SKY, sky}, {NEAR_CORNER, RED}}),
       Quads({{SKY, sky}, {BESIDE_IT, RED}}),
       {{10, 10, 30, 30}, {40, 10, 60, 30}},
       50 * 20},
      {"a square went",
       Quads({{SKY, sky}, {NEAR_CORNER, RED}, {FAR_CORNER, RED}}),
       Quads({{SKY, sky}, {NEAR_CORNER, RED}}),
       {{350, 250, 380, 280}},
       30 * 30},
      {"a square changed colour",
       Quads({{SKY, sky}, {NEAR_CORNER, RED}}),
       Quads({{SKY, sky}, {NEAR_CORNER, WHITE}}),
       {{10, 10, 30, 30}},
       20 * 20},
      {"two overlapping squares changed places in the order",
       Quads({{SKY, sky}, {NEAR_CORNER, RED}, {OVER_NEAR, WHITE}}),
       Quads({{SKY, sky}, {OVER_NEAR, WHITE}, {NEAR_CORNER, RED}}),
       {{20, 20, 30, 30}},
       30 * 20},
      {"two far corners changed",
       Quads({{SKY, sky}, {NEAR_CORNER, RED}, {FAR_CORNER, RED}}),
       Quads({{SKY, sky}, {NEAR_CORNER, WHITE}, {FAR_CORNER, WHITE}}),
       {{10, 10, 30, 30}, {350, 250, 380, 280}},
       20 * 20 + 30 * 30},
  };
  for (const Case& example : cases) {
    const std::vector<Box> boxes = Between(example.before, example.after);
    for (const Box& box : example.must_cover) EXPECT_TRUE(Covers(boxes, box)) << example.what;
    EXPECT_LE(Area(boxes), example.at_most) << example.what;
  }
}

TEST(Damage, RedrawsTheWholeWindowWhenItsSizeClearOrMostOfItChanged) {
  const Color sky{0.2f, 0.3f, 0.4f, 1};
  const auto whole = [](const std::vector<Box>& boxes) { return boxes == std::vector<Box>{WINDOW}; };
  EXPECT_TRUE(whole(Between(Quads({{NEAR_CORNER, RED}}), Quads({{NEAR_CORNER, RED}}, sky))));
  // The first frame is 200 wide and the second 400, with the same square in both.
  const std::vector<Box> resized = Between(Quads({{NEAR_CORNER, RED}}, BLACK, WIDTH / 2), Quads({{NEAR_CORNER, RED}}));
  EXPECT_TRUE(whole(resized));
  EXPECT_TRUE(whole(Between(Quads({{SKY, sky}}), Quads({{SKY, RED}}))));

  Damage damage;
  DrawList list;
  Quads({{NEAR_CORNER, RED}})(list);
  // With nothing to compare with, all must be drawn. Forget brings that state back, and the third
  // update of the unchanged list shows that one whole redraw is enough to leave it.
  EXPECT_TRUE(damage.IsWhole(damage.Update(list))) << "the first frame";
  damage.Forget();
  EXPECT_TRUE(damage.IsWhole(damage.Update(list))) << "a lost picture";
  EXPECT_TRUE(damage.Update(list).empty());
}

TEST(Damage, ABackBufferFromFramesAgoGetsTheirChangesToo) {
  Damage damage;
  DrawList list;
  const auto frame = [&](const Painting& painting) {
    list.Clear();
    painting(list);
    damage.Update(list);
  };
  // The near corner changes in the second frame and the far one in the third, so each age below
  // has its own answer.
  frame(Quads({{NEAR_CORNER, RED}, {FAR_CORNER, RED}}));
  frame(Quads({{NEAR_CORNER, WHITE}, {FAR_CORNER, RED}}));
  frame(Quads({{NEAR_CORNER, WHITE}, {FAR_CORNER, WHITE}}));
  // Not shown, so not a frame of the back buffer's age.
  frame(Quads({{NEAR_CORNER, WHITE}, {FAR_CORNER, WHITE}}));

  const auto since = [&](int age) {
    const auto boxes = damage.Since(age);
    return std::vector<Box>(boxes.begin(), boxes.end());
  };
  // Age 1 needs the last change only, age 2 the last two. Had the unchanged fourth frame been
  // counted, age 1 would be empty.
  EXPECT_TRUE(Covers(since(1), {350, 250, 380, 280}));
  EXPECT_FALSE(Covers(since(1), {10, 10, 30, 30})) << "that changed a frame earlier";
  EXPECT_TRUE(Covers(since(2), {10, 10, 30, 30}));
  EXPECT_TRUE(Covers(since(2), {350, 250, 380, 280}));
  EXPECT_EQ(since(0), std::vector<Box>{WINDOW}) << "a back buffer of unknown age";
  // One frame beyond the history has lost some changes, so only the whole window will do.
  EXPECT_EQ(since(Damage::HISTORY + 1), std::vector<Box>{WINDOW}) << "older than what is remembered";
}

TEST(Damage, AChangedLetterRedrawsItsGlyphAloneAndAMovedLineItsStrip) {
  const Font font = MakeTestFont();
  const auto text = [&](std::string_view words) {
    TextLayout layout;
    layout.SetText(words, &font, {.size = 24, .alignment = TextAlignment::LowerLeft});
    layout.Place({{20, 100}, {380, 140}});
    Mesh mesh;
    AddGlyphQuads(layout, 1, WHITE_PIXEL, GlyphAtlas::Shared(), mesh);
    return mesh;
  };
  // Both are shaped before either is drawn, so the glyph sheet does not change between them.
  const Mesh before = text("the tide comes in");
  // Only the i becomes an o and the n behind it may shift; everything before them stays in place.
  const Mesh after = text("the tide comes on");
  const auto line = [](const Mesh& mesh, float dx) {
    // Holds the mesh by reference, so both meshes must outlive the paintings made from them.
    return [&mesh, dx](DrawList& list) {
      list.BeginWindowPass(WIDTH, HEIGHT, BLACK);
      list.AddGlyphs(mesh, {.origin = {dx, 0}}, WHITE, GlyphAtlas::Shared().Sheet());
      list.EndPass();
    };
  };
  DrawList whole_line;
  line(before, 0)(whole_line);
  int64_t line_width = 0;
  // The right end of the furthest glyph, used as a width from the window's left edge. The text
  // starts at 20, which more than makes up for the shift by 3 below.
  for (const DrawList::Mark& mark : whole_line.Marks()) line_width = std::max<int64_t>(line_width, mark.box.right);

  const std::vector<Box> letter = Between(line(before, 0), line(after, 0));
  ASSERT_FALSE(letter.empty());
  EXPECT_LT(Area(letter), 40 * 40) << "one glyph of the line";

  const std::vector<Box> moved = Between(line(before, 0), line(before, 3));
  ASSERT_FALSE(moved.empty());
  // Every glyph moved, yet the boxes must stay well below the window's height of 300.
  for (const Box& box : moved) EXPECT_LT(box.top - box.bottom, 60) << "the line's own height, not the window's";
  EXPECT_LT(Area(moved), line_width * 60);
}

}  // namespace
}  // namespace engine
