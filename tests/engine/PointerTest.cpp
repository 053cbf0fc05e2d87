/*
 * Drives a simulated pointer over widgets built from markup and compares the events that come out,
 * in order. Handlers named in the markup leave a word each, and Heard returns the words gathered
 * since it was last called. Points are relative to the middle of the screen, with y upwards. The
 * scroll tests add a view, its content and a bar, and check positions as well.
 */
#include "WidgetFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

using PointerTest = WidgetFixture;

constexpr char EVERY_EVENT[] = R"(<HitArea name="Area" size="200"><PointerEvents enter="enter" exit="exit" down="down"
    up="up" click="click" potential-drag="potential" begin-drag="begin" drag="drag" end-drag="end"/></HitArea>)";

TEST_F(PointerTest, APressRunsInOrderAndASmallWobbleIsNoDrag) {
  Show(EVERY_EVENT);
  Press({0, 0});
  MoveTo({4, 0});
  EXPECT_EQ(Heard(), "enter down potential");
  // Far enough for a drag but still inside the area, which reaches 100 each way, so the release
  // also clicks.
  MoveTo({30, 0});
  Step(3);
  Release();
  EXPECT_EQ(Heard(), "begin drag up click end");

  Press({0, 0});
  // Outside the area: the exit comes first and the release gives no click, though the drag still
  // ends properly.
  MoveTo({500, 0});
  Release();
  EXPECT_EQ(Heard(), "down potential exit begin drag up end");
}

TEST_F(PointerTest, ARestingPointerNoticesWhatMovesUnderIt) {
  Show(EVERY_EVENT);
  MoveTo({0, 0});
  for (const bool painted : {true, false}) {
    for (const float x : {500.0f, 0.0f}) {
      At("Area").SetAnchoredPosition({x, 0});
      // Without a paint the hit test has to notice the new position by itself.
      if (painted) ui.Paint();
      Step();
    }
  }
  EXPECT_EQ(Heard(), "enter exit enter exit enter");
}

TEST_F(PointerTest, AFingerHoversOnlyWhileItIsDown) {
  Show(EVERY_EVENT);
  pointer.touch = true;
  Click({0, 0});
  Step(2);
  // A lifted finger is nowhere, so the exit follows without any movement.
  EXPECT_EQ(Heard(), "enter down potential up click exit");
}

TEST_F(PointerTest, ASecondButtonCannotBreakIntoAPress) {
  Show(EVERY_EVENT);
  Press({0, 0});
  Press({0, 0}, PointerButton::Right);
  Release();
  EXPECT_EQ(Heard(), "enter down potential up click");
}

TEST_F(PointerTest, TheTopmostTargetIsHit) {
  // Ghost, Open and Flat lie over everything else in the front canvas's way, but none may take a
  // hit: two are told to ignore the pointer and the third is scaled to nothing.
  Load(R"(<Canvas name="Front" order="2">
            <Image name="Ghost" anchor="fill" pointer="false"/>
            <CanvasGroup name="Group" blocks-pointer="false"><Image name="Open" size="4000"/></CanvasGroup>
            <Image name="Flat" size="4000" scale="0"/>
            <Image name="Diamond" size="100" rotation="45"/>
            <Mask name="Window" pos="300,0" size="100"><Image name="Clipped" size="300"/></Mask>
          </Canvas>
          <Canvas name="Back" order="1"><Image name="Under" anchor="fill"/><Image name="Over" anchor="fill"/></Canvas>)");
  // The turned diamond reaches 70.7 along the axes, so 65 is inside, while (48, 48) would hit only
  // the unturned square. The mask ends at 350, so 360 falls through to the back canvas, where the
  // later sibling wins.
  const std::pair<Vec2, std::string> cases[] = {
      {{0, 65}, "Diamond"}, {{48, 48}, "Over"}, {{340, 0}, "Clipped"}, {{360, 0}, "Over"}};
  for (const auto& [point, name] : cases) EXPECT_EQ(ui.HitTest(CENTER + point)->Name(), name);
}

TEST_F(PointerTest, AHandlerMayDestroyItsOwnNode) {
  Show(EVERY_EVENT);
  // The node goes while its event is being delivered, before its own word for down is heard; the
  // move and release then have no target.
  The<PointerEvents>("Area").down.Connect(*this, [&](const PointerEvent&) { At("Area").DestroyNow(); });
  Press({0, 0});
  MoveTo({50, 0});
  Release();
  EXPECT_EQ(Heard(), "enter");
}

TEST_F(PointerTest, AButtonTintsAndTakesOnlyLeftClicksWhileInteractable) {
  Show(R"(<CanvasGroup name="Group"><PointerEvents click="behind"/>
            <Image name="Ok" size="100"><Button click="ok" arg="7"/><Image name="Label" size="50"/></Image>
          </CanvasGroup>)");
  auto& button = The<Button>("Ok");
  // Lands on the label, which passes the press up to the button around it.
  Press({0, 0});
  Step(10);
  EXPECT_EQ(button.Target()->Tint(), button.tints.pressed);
  Release();
  Click({0, 0}, PointerButton::Right);
  // The right click is swallowed: neither the button nor the handler behind it hears it.
  EXPECT_EQ(Heard(), "ok7");

  The<CanvasGroup>("Group").SetInteractable(false);
  Click({0, 0});
  Step(10);
  // A button that cannot be used still blocks the click from what lies behind.
  EXPECT_EQ(Heard(), "");
  EXPECT_EQ(button.Target()->Tint(), button.tints.disabled);

  // Disabled as a component, it no longer takes part: the click goes through and the tint is
  // reset.
  button.SetEnabled(false);
  Click({0, 0});
  EXPECT_EQ(Heard(), "behind");
  EXPECT_EQ(button.Target()->Tint(), WHITE);
}

class ScrollTest : public WidgetFixture {
 protected:
  // A view 400 high over content 2000 high: it scrolls from 0 to 1600.
  ScrollTest() {
    Show(R"(<ScrollView name="View" size="400"><Mask/>
              <Image name="Content" anchor="top-edge" pivot="top" size="0,2000"><Button click="row"/></Image>
            </ScrollView>
            <Image name="Bar" pos="300,0" size="20,400"><Scrollbar view="../View" handle="Handle"/>
              <Image name="Handle"/>
            </Image>)");
  }

  ScrollView& View() { return The<ScrollView>("View"); }

  void Drag(float distance) {
    Press({0, 0});
    // The first move uses up the drag threshold in the direction of travel, so the content then
    // moves by exactly the distance. The button stays down; the caller releases.
    const float grip = std::copysign(DRAG_THRESHOLD, distance);
    for (int i = 0; i <= 10; ++i) MoveTo({i, grip + distance * i / 10});
  }
};

TEST_F(ScrollTest, ADragOnARowScrollsWithoutClickingAndCoastsOn) {
  Drag(100);
  EXPECT_EQ(View().Position(), Vec2(0, 100));
  Release();
  // The drag belongs to the view and not to the row, so the row loses its click.
  EXPECT_EQ(Heard(), "");
  Step(300);
  EXPECT_GT(View().Position().y, 200);
  EXPECT_EQ(View().Velocity(), Vec2(0, 0));
  Click({0, 0});
  EXPECT_EQ(Heard(), "row");
}

TEST_F(ScrollTest, EachKindOfEdgeAnswersAPullPastTheEnd) {
  Drag(-100);
  // The default edge gives way only in part and springs back to exactly 0 after the release.
  EXPECT_THAT(View().Position().y, testing::AllOf(testing::Lt(-20), testing::Gt(-80)));
  Release();
  Step(60);
  EXPECT_EQ(View().Position().y, 0);

  View().SetEdges(ScrollView::Edges::Clamped);
  Drag(-100);
  EXPECT_EQ(View().Position().y, 0);
  Release();

  View().SetEdges(ScrollView::Edges::Free);
  View().SetPosition({0, -300});
  Step(60);
  EXPECT_EQ(View().Position().y, -300);
}

TEST_F(ScrollTest, TheWheelStopsAtTheEndOfScaledContentAndEveryMoveIsReportedOnce) {
  std::vector<float> reports;
  View().moved.Connect(*this, [&](Vec2 fraction) { reports.push_back(fraction.y); });
  At("Content").SetAnchoredPosition({0, 800});
  Step(5);
  // The content is now 1000 high, which leaves 600 to scroll.
  At("Content").SetScale(Vec2{1, 0.5f});
  pointer.wheel = {0, -100};
  MoveTo({0, 100});
  Step(5);
  EXPECT_EQ(View().Position().y, 600);
  // The fraction runs from 1 at the top to 0 at the end: 1 - 800 / 1600 = 0.5, then 1 - 600 / 600
  // = 0.
  EXPECT_THAT(reports, testing::ElementsAre(0.5f, 0));
}

TEST_F(ScrollTest, ForwardedDragsMoveItOnlyWhileItIsEnabled) {
  // Sits nearer to the pointer than the view and takes the drags itself, so the view moves only by
  // what is handed on.
  auto& events = At("Content").Add<PointerEvents>();
  events.begin_drag.Connect(*this, [&](const PointerEvent& event) { View().OnBeginDrag(event); });
  events.drag.Connect(*this, [&](const PointerEvent& event) { View().OnDrag(event); });
  Drag(100);
  View().SetEnabled(false);
  MoveTo({0, 150});
  EXPECT_EQ(View().Position().y, 100);
}

TEST_F(ScrollTest, TheBarFollowsAndDrivesTheView) {
  EXPECT_NEAR(At("Handle").WorldRect().max.y, CENTER.y + 200, 0.01);
  // The view shows a fifth of its content, so the handle takes a fifth of the bar: 400 x 400 /
  // 2000 = 80.
  EXPECT_NEAR(At("Handle").Size().y, 80, 0.01);
  Press({300, 160});
  // The handle can travel 400 - 80 = 320. Pulled down by 160 it is halfway, at 800 of 1600.
  MoveTo({300, 0});
  Release();
  EXPECT_NEAR(View().Position().y, 800, 0.01);
  // Shorter than the view, so there is nothing to scroll: the handle hides and the position
  // returns to 0.
  At("Content").SetHeight(100);
  Step(60);
  EXPECT_FALSE(At("Handle").IsActive());
  EXPECT_EQ(View().Position().y, 0);
}

}  // namespace
}  // namespace engine
