/*
 * Checks the easing curves by their numbers, then the tweens that apply them to widgets, nodes,
 * skeletons and materials. A test adds tweens with a target value, a length and perhaps a delay,
 * steps the clock with Frame, which also updates the manager, and compares the target on the way
 * or at the end. The completed field counts callbacks that ran, so a tween that was removed or
 * lost its target must leave it unchanged.
 */
#include "ServicesFixture.h"
#include "engine/render/Material.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

TEST(Easing, EveryCurveRunsFromItsStartToItsEnd) {
  for (int number = 0; number <= static_cast<int>(Ease::EaseOutInBounce); ++number) {
    SCOPED_TRACE(number);
    const auto ease = static_cast<Ease>(number);
    // The start is 10, the change 1 and the length 2. The tolerance is wide because an exponential
    // curve can end 0.001 short.
    EXPECT_NEAR(Equations::ChangeFloat(0, 10, 1, 2, ease), 10, 0.002);
    EXPECT_NEAR(Equations::ChangeFloat(2, 10, 1, 2, ease), 11, 0.002);
  }
  // A number that names no curve gives zero, not the start value.
  EXPECT_EQ(Equations::ChangeFloat(1, 10, 1, 2, static_cast<Ease>(41)), 0);
  EXPECT_EQ(Equations::ChangeVector(1, {1, 1, 1}, {1, 1, 1}, 2, static_cast<Ease>(-1)), Vec3(0, 0, 0));
}

TEST(Easing, MatchesThePublishedEquations) {
  const struct {
    Equations::Curve curve;
    float t, expected;
  } CASES[] = {
      {Equations::EaseInCubic, 0.5f, 0.125f},        {Equations::EaseOutQuart, 0.5f, 0.9375f},
      {Equations::EaseInOutQuint, 0.25f, 0.015625f}, {Equations::EaseOutInQuad, 0.25f, 0.375f},
      {Equations::EaseOutSine, 0.5f, 0.707107f},     {Equations::EaseInExpo, 1, 0.999f},
      {Equations::EaseOutExpo, 0.5f, 0.969719f},     {Equations::EaseInOutExpo, 0.75f, 0.984867f},
      {Equations::EaseOutCirc, 0.5f, 0.866025f},     {Equations::EaseOutElastic, 0.15f, 1.353553f},
      {Equations::EaseInElastic, 0.85f, -0.353553f}, {Equations::EaseInOutElastic, 0.6125f, 1.105112f},
      {Equations::EaseInBack, 0.5f, -0.087698f},     {Equations::EaseInOutBack, 0.25f, -0.099682f},
      {Equations::EaseOutBounce, 0.5f, 0.765625f},   {Equations::EaseInOutBounce, 0.25f, 0.117188f},
  };
  for (const auto& [curve, t, expected] : CASES) {
    // A length of 4 makes the curve divide by it. EaseOutInQuad at 0.25 is half way through its
    // first half: 0.75 of 0.5 is 0.375.
    EXPECT_NEAR(curve(t * 4, 0, 1, 4), expected, 1e-5) << static_cast<int>(curve.ease);
  }
}

class Tweens : public ServicesFixture {
 protected:
  std::function<void()> Count() {
    return [this] { ++completed; };
  }

  Image& image = Make<Image>();
  int completed = 0;
};

TEST_F(Tweens, StartFromWhereTheTargetIsWhenTheDelayEnds) {
  Node& node = image.GetNode();
  tweens.AddTweenPosition(node, {100, 0}, 1, 0.5f)->onComplete = Count();
  Frame(0.5);
  // Moved after the delay but before the first step, which reads the start: a quarter of the way
  // is then 20 + 80 / 4 = 40.
  node.SetAnchoredPosition({20, 0});
  Frame(0.25);
  EXPECT_EQ(node.AnchoredPosition(), Vec2(40, 0));
  Frame(1);
  Frame(1);
  EXPECT_EQ(node.AnchoredPosition(), Vec2(100, 0));
  EXPECT_EQ(completed, 1);
}

TEST_F(Tweens, OfNoLengthStillWaitForTheNextFrame) {
  tweens.AddTweenAlpha(image, 0, 0);
  // This is still the frame in which the tween was added, so nothing may change yet.
  tweens.Update();
  EXPECT_EQ(image.Alpha(), 1);
  Frame();
  EXPECT_EQ(image.Alpha(), 0);
}

TEST_F(Tweens, GiveWayToOverlappingOnesButNotToQueuedOnes) {
  tweens.AddTweenAlpha(image, 0, 1)->onComplete = [] { ADD_FAILURE() << "superseded"; };
  tweens.AddTweenColor(image, BLACK, "", 1)->onComplete = Count();
  Frame(0.5);
  // The delays queue these two instead of replacing the colour, which has half a second to go. The
  // second begins as the first ends, at 0.2 + 0.1, and the 100 frames below last about 1.56
  // seconds, past its end at 1.3.
  tweens.AddTweenAlpha(image, 1, 0.1f, 0.2f)->onComplete = Count();
  tweens.AddTweenAlpha(image, 0.25f, 1, 0.3f)->onComplete = Count();
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_EQ(completed, 3);
  EXPECT_EQ(image.GetColor(), BLACK.WithAlpha(0.25f));
}

TEST_F(Tweens, ReachEachKindOfTarget) {
  auto& skeleton = Make<Skeleton>();
  auto& group = Make<CanvasGroup>();
  auto& counter = Make<Text>();
  Node& node = image.GetNode();
  Material material("Paper", "Custom/Decoration");
  log.TakeAll();
  counter.SetText("x10");
  node.SetRotation(45);

  tweens.AddTweenColor(image, CLEAR, "", 1);
  tweens.AddTweenColor(skeleton, CLEAR, "", 1);
  tweens.AddTweenColor(material, BLACK, "", 1);
  // Another property of the same material, so it runs beside the tween above.
  tweens.AddTweenColor(material, {1, 0, 0, 1}, "_Glow", 1);
  tweens.AddTweenAlpha(group, 0, 1);
  tweens.AddTweenNum(counter, 21, 1, 0, Ease::Linear, "x");
  tweens.AddTweenSize(node, {10, 20}, 1);
  tweens.AddTweenScale(node, {3, 3}, 1);
  tweens.AddTweenRotation(node, 180, 1);
  tweens.AddTweenAlpha(node, 0, 1);
  Frame(0.5);

  // An image keeps its alpha as its colour clears, whereas the skeleton's goes along.
  EXPECT_EQ(image.GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(skeleton.GetColor(), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(material.GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(material.GetColor("_Glow"), (Color{1, 0.5f, 0.5f, 1}));
  EXPECT_EQ(group.Alpha(), 0.5f);
  // 10 + 11 / 2 = 15.5 is shown as a whole number.
  EXPECT_EQ(counter.GetText(), "x16");
  EXPECT_EQ(node.SizeDelta(), Vec2(5, 10));
  EXPECT_EQ(node.Scale(), Vec2(2, 2));
  // Rotation runs from 0 and not from the 45 set above, so half way is 90.
  EXPECT_EQ(node.Rotation(), 90);

  // A late last frame still ends exactly where it was sent.
  Frame(0.75);
  EXPECT_EQ(counter.GetText(), "x21");
  EXPECT_EQ(node.Rotation(), 180);
}

TEST_F(Tweens, EndSilentlyWithTheirTargetAndLeaveTheHandleUsable) {
  TweenHandle fade = tweens.AddTweenAlpha(image, 0, 1);
  fade->onComplete = Count();
  // The cast picks the overload for images. Even with no target a handle comes back that can be
  // written to.
  tweens.AddTweenAlpha(static_cast<Image*>(nullptr), 0, 0)->onComplete = Count();
  Frame(0.5);
  image.GetNode().DestroyNow();
  Frame(1);
  EXPECT_TRUE(fade->ended);
  EXPECT_EQ(completed, 0);
}

TEST_F(Tweens, CallbacksMayAddRemoveAndDestroy) {
  auto& removed = Make<Image>();
  auto& destroyed = Make<Image>();
  auto& added = Make<Image>();
  tweens.AddTweenAlpha(image, 0, 0)->onComplete = [&] {
    // All three tweens are due in this frame, and this callback has to run before the other two
    // take their turn, so neither may complete.
    tweens.RemoveTweens(removed);
    destroyed.GetNode().DestroyNow();
    image.GetNode().DestroyNow();
    tweens.AddTweenAlpha(added, 0, 0);
  };
  tweens.AddTweenAlpha(removed, 0, 0)->onComplete = Count();
  tweens.AddTweenAlpha(destroyed, 0, 0)->onComplete = Count();
  Frame();
  EXPECT_EQ(added.Alpha(), 1);
  Frame();
  EXPECT_EQ(added.Alpha(), 0);
  EXPECT_EQ(removed.Alpha(), 1);
  EXPECT_EQ(completed, 0);
}

}  // namespace
