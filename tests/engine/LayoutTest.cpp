/*
 * Loads small widget trees and compares the boxes that canvases, grids and stacks give their
 * children with sums done by hand. Box reads a node's place from its parent's top left corner, so
 * that the numbers run the way the layouts fill. Each test then changes something and checks what
 * is laid out anew, and when.
 */
#include "WidgetFixture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

class LayoutTest : public WidgetFixture {
 protected:
  // Left, top (downwards), width and height within its parent.
  Vec4 Box(std::string_view path) {
    const Node& node = At(path);
    const Rect box = node.LocalToParent().Bounds(node.LocalRect());
    const Rect parent = node.Parent()->LocalRect();
    return {box.min.x - parent.min.x, parent.max.y - box.max.y, box.Width(), box.Height()};
  }
};

TEST_F(LayoutTest, ACanvasFollowsTheWindowItsMatchAndTheZoom) {
  Load(R"(<Camera name="Camera" node-tag="MainCamera"/>
          <Canvas name="Canvas"><Canvas name="Inner" size="10"/><AspectFitter name="Fit" mode="contain"/></Canvas>)");
  scene.Root().SetSize({720, 540});
  Step();
  // The window's height of 540 maps to 1080 units, a scale of 0.5, so the width is 720 / 0.5 =
  // 1440. With a match of 0 the width rules instead: 1920 units, and 540 * 1920 / 720 = 1440 high.
  EXPECT_EQ(At("Canvas").Size(), Vec2(1440, 1080));
  EXPECT_EQ(At("Canvas").WorldRect(), scene.Root().LocalRect());
  EXPECT_EQ(At("Inner").WorldRect().Size(), Vec2(5, 5));
  EXPECT_EQ(At("Fit").Size(), Vec2(1440, 810));

  The<Canvas>("Canvas").SetMatch(0);
  EXPECT_EQ(At("Canvas").Size(), Vec2(1920, 1440));
  Camera::Main()->SetZoom(0.5f);
  Step();
  EXPECT_EQ(At("Canvas").WorldRect(), Rect::FromSize({180, 135}, {360, 270}));
}

TEST_F(LayoutTest, AGridSkipsWhatIsHiddenAndLeavesChildrenAloneUntilSomethingChanges) {
  Show(R"(<GridLayout name="Grid" size="230,0" cell="100,50" spacing="10" padding="5"><ContentFitter height="true"/>
            <Node name="A"/><Node name="B" active="false"/><Node name="Frame"><LayoutElement ignored="true"/></Node>
            <Node name="C"/><Node name="D"/>
          </GridLayout>)");
  // Two columns fit: 5 + 100 + 10 + 100 + 5 = 220 of 230. B and Frame take no cell, so C is second
  // and D starts the next row at 5 + 50 + 10 = 65.
  EXPECT_EQ(Box("C"), Vec4(115, 5, 100, 50));
  EXPECT_EQ(Box("D"), Vec4(5, 65, 100, 50));
  EXPECT_EQ(At("Grid").Size().y, 120);

  At("C").SetAnchoredPosition({1, 2});
  // A step without changes must not undo the position set by hand; showing B then does.
  Step();
  EXPECT_EQ(At("C").AnchoredPosition(), Vec2(1, 2));
  At("B").SetActive(true);
  UpdateLayouts();
  EXPECT_EQ(Box("C"), Vec4(5, 65, 100, 50));
  The<GridLayout>("Grid").SetRows(3);
  UpdateLayouts();
  // Three rows fill by columns, so C is third in the first: 5 + 2 * 60 = 125.
  EXPECT_EQ(Box("C"), Vec4(5, 125, 100, 50));
}

TEST_F(LayoutTest, NestedStacksSettleInOneForcedPassEvenWhileHidden) {
  Show(R"(<StackLayout name="List" active="false" size="300,0" spacing="10" child-width="fill" child-height="preferred">
            <ContentFitter height="true"/>
            <StackLayout name="Row" direction="horizontal" align="left">
              <Node name="Icon" size="40,60"/><Node name="Label" size="0,20"><LayoutElement flexible="1"/></Node>
            </StackLayout>
            <LayoutElement name="Footer" height="30"/>
          </StackLayout>)");
  UpdateLayouts(At("List"));
  // The icon's height of 60 sets the row's, the label takes the remaining 300 - 40 and is centred
  // at (60 - 20) / 2. The footer follows at 60 + 10.
  EXPECT_EQ(Box("Label"), Vec4(40, 20, 260, 20));
  EXPECT_EQ(Box("Footer"), Vec4(0, 70, 300, 30));

  At("Icon").SetHeight(100);
  UpdateLayouts(At("List"));
  EXPECT_EQ(At("List").Size().y, 140);
}

}  // namespace
}  // namespace engine
