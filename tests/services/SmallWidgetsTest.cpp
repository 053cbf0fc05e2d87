/*
 * Drives small interface widgets through built scenes and the fake clock. A test makes its nodes
 * from markup, calls the widget or its pointer handlers, advances time with Frame, and reads
 * positions, sprites, text or a mesh. The length of each step decides how far a movement has come,
 * so the expected values follow from it. The blur test is the exception and only calls a plain
 * function.
 */
#include <cmath>

#include "ContentFixture.h"
#include "engine/platform/Display.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "services/CursorManager.h"
#include "services/widgets/ButtonBookmarkAnimation.h"
#include "services/widgets/ButtonOffsetMatcher.h"
#include "services/widgets/CameraEffectGaussianBlur.h"
#include "services/widgets/SpriteSheet4Image.h"
#include "services/widgets/UILineRenderer.h"

namespace {

using namespace engine;

using SmallWidgets = ContentFixture;

TEST(BlurStrength, PicksHalvingsAndRounds) {
  // whole_radius is the strength divided by two for each halving: 9 with two halvings gives 9 / 4
  // = 2.25, and 200 with four gives 12.5. The growth has an end, as 100000 gets the same answer as
  // 200.
  const struct {
    int v, halvings, rounds;
    float whole_radius;
  } CASES[] = {{0, 0, 0, 0},     {1, 0, 1, 1},        {2, 1, 1, 1},          {5, 1, 3, 2.5f}, {6, 1, 4, 3},
               {7, 2, 2, 1.75f}, {9, 2, 3, 2.25f},    {10, 2, 2, 2.5f},      {20, 2, 7, 5},   {22, 3, 2, 2.75f},
               {64, 4, 4, 4},    {200, 4, 40, 12.5f}, {100000, 4, 40, 12.5f}};
  for (const auto& [v, halvings, rounds, whole_radius] : CASES) {
    SCOPED_TRACE(v);
    const Blur blur = CameraEffectGaussianBlur::BlurOfStrength(v);
    EXPECT_EQ(blur.downsampling, halvings);
    EXPECT_EQ(blur.iterations, rounds);
    // Repeated blurs add up by the square root of their number, so a strength of 20 reaches its
    // radius of 5 by seven rounds of 5 / sqrt(7), about 1.89.
    EXPECT_NEAR(blur.radius * std::sqrt(rounds), whole_radius, 1e-5);
  }
}

// The system's arrow shows exactly under the pad; under the mouse the game's own pointer shows only while a screen
// asks for it, and never beside the system's.
TEST_F(SmallWidgets, TheDesktopNeverShowsTwoPointers) {
  Node& canvas = Build(R"(<Node name="CanvasCursor"><CursorManager image="Cursor" texture="kit/flag"/>
                            <RawImage name="Cursor" active="false"/></Node>)");
  auto& cursor = canvas.Require<CursorManager>();
  const auto pointers = [&] {
    // A whole second lets a pointer finish fading. Both showing would read as ourssystem and fail.
    Frame(1);
    const auto& picture = canvas.Require<RawImage>("Cursor");
    return std::string(picture.GetNode().IsActive() && picture.Alpha() > 0 ? "ours" : "") +
           (Display::IsSystemCursorShown() ? "system" : "");
  };
  cursor.Init();
  EXPECT_EQ(pointers(), "");
  cursor.ShowCustomCursor(true);
  EXPECT_EQ(pointers(), "ours");
  Environment::Current().joystick_mode = true;
  cursor.RecheckCustomCursor();
  EXPECT_EQ(pointers(), "system");
  cursor.ShowCustomCursor(false);
  EXPECT_EQ(pointers(), "system");
  Environment::Current().joystick_mode = false;
  cursor.RecheckCustomCursor();
  EXPECT_EQ(pointers(), "");
  cursor.ShowCustomCursor(true);
  EXPECT_EQ(pointers(), "ours");

  GameConfig::Instance().PLATFORM = PlatformProfile::MOBILE;
  cursor.RecheckCustomCursor();
  cursor.ShowCustomCursor(false);
  EXPECT_EQ(pointers(), "");
}

TEST_F(SmallWidgets, ALabelFollowsThePointerAndRestsWhileItsBookmarkSlides) {
  const Node& original = Build(R"(<Node name="Button">
      <ButtonOffsetMatcher item="Label" highlighted="50,0" pressed="0,-4"/>
      <ButtonBookmarkAnimation start="0,10" end="0,50" duration="2"/>
      <Node name="Label" pos="100,0"/></Node>)");
  // A copy, so that the matcher has to move the copy's own label and not the original's.
  Node& button = scene.Root().Instantiate(original);
  auto& matcher = button.Require<ButtonOffsetMatcher>();
  const Node& label = button.Require("Label");

  matcher.OnPointerEnter({});
  Frame(0.25);
  EXPECT_EQ(label.AnchoredPosition(), Vec2(125, 0));
  matcher.OnPointerDown({});
  Frame(1);
  // Offsets count from the resting place at 100, not from the 125 reached so far.
  EXPECT_EQ(label.AnchoredPosition(), Vec2(100, -4));
  matcher.OnPointerExit({});
  matcher.OnPointerUp({});
  Frame(1);
  EXPECT_EQ(label.AnchoredPosition(), Vec2(100, 0));

  matcher.OnPointerDown({});
  button.Require<ButtonBookmarkAnimation>().StartAnimation();
  matcher.OnPointerUp({});
  Frame(1);
  // Half the time covers a quarter of the way, 10 + 40 / 4 = 20, and the label keeps its pressed
  // place although the pointer is up.
  EXPECT_EQ(button.AnchoredPosition(), Vec2(0, 20));
  EXPECT_EQ(label.AnchoredPosition(), Vec2(100, -4));
  Frame(1);
  EXPECT_EQ(button.AnchoredPosition(), Vec2(0, 50));
}

TEST_F(SmallWidgets, ASpriteCycleGoesOnWhereItStopped) {
  Node& node = Build(R"(<Image name="Lamp">
      <SpriteSheet4Image interval="0.5" sprites="kit/flag kit/shapes@square kit/shapes@inset"/></Image>)");
  auto& cycle = node.Require<SpriteSheet4Image>();
  const auto shown = [&] { return node.Require<Image>().GetSprite()->Name(); };
  cycle.Play();
  Frame(0.5);
  node.SetActive(false);
  Frame(0.5);
  EXPECT_EQ(shown(), "square");
  node.SetActive(true);
  cycle.Play();
  Frame(0.5);
  // The cycle went on with inset and then wrapped round to flag; a fresh start would have shown
  // square.
  EXPECT_EQ(shown(), "flag");

  cycle.sprites.clear();
  Frame(0.5);
  EXPECT_EQ(log.Take("list of sprites"), 1);
}

// Its first reading counts from the start of the game, not from when the counter was made.
TEST_F(SmallWidgets, TheFrameRateFirstCountsFromTheStart) {
  GameConfig::Instance().RELEASE_ON = false;
  Frame(4);
  Node& node = Build(R"(<Text name="Rate"><FPS/></Text>)");
  const auto shown = [&] { return node.Require<Text>().GetText(); };
  Frame();
  // One or two frames in over four seconds make less than one a second; counted from the making of
  // the widget it would be about 64.
  EXPECT_EQ(shown(), "0");
  for (int frame = 0; frame < 65; ++frame) Frame();
  EXPECT_EQ(shown(), "64");
}

TEST_F(SmallWidgets, ALineLeavesOutItsGaps) {
  Node& node = Build(R"(<UILineRenderer name="Line" size="100,100" thickness="2" points="0,0 1,0 1,1 0,1" gaps="1">
      <RelativePositionAsUV1/></UILineRenderer>)");
  const Mesh& mesh = node.Require<UILineRenderer>().GetMesh();
  // Each segment has four vertices and two triangles. The gap is the segment from the second point
  // to the third, so 4 to 7 are left out.
  EXPECT_THAT(mesh.indices, testing::ElementsAre(0, 1, 2, 1, 3, 2, 8, 9, 10, 9, 11, 10));
  // The point 1,0 lies at 50,-50 from the centre and the thickness adds 2 upwards, which is 0.02
  // of the height of 100.
  EXPECT_EQ(mesh.vertices[2].position, Vec2(50, -48));
  EXPECT_EQ(mesh.vertices[2].uv1, Vec2(1, 0.02f));
}

}  // namespace
