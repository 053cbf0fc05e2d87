/*
 * Borrows skeletons from a SpineManager and checks when it replays an animation, fades a figure or
 * passes over one that is gone. Time moves a whole second at a step, and the manager is updated by
 * hand after each frame.
 */
#include "ServicesFixture.h"
#include "engine/skeleton/Skeleton.h"
#include "services/SpineManager.h"

namespace {

using namespace engine;

class Figures : public ServicesFixture {
 protected:
  Figures() { spines.Init(); }

  // With an idle animation of two seconds.
  Skeleton& Borrow(std::string_view name) {
    Skeleton& figure = *spines.GetSpine(name);
    figure.SetData(data.get());
    spines.EnableSpine(&figure, true);
    return figure;
  }
  void Second() {
    Frame(1);
    spines.Update();
  }

  // Declared before data, whose initialiser writes to it.
  std::string error;
  std::unique_ptr<SkeletonData> data = SkeletonData::FromXml(
      "figure", R"(<skeleton><bone name="root"/><animation name="animation" duration="2"/></skeleton>)",
      [](std::string_view) { return nullptr; }, error);
  SpineManager spines;
};

TEST_F(Figures, WithNoPauseKeepLooping) {
  Skeleton& figure = Borrow("sp_lw");
  spines.PlayAnimationRandomly(&figure, 0);
  Second();
  // Leaves the figure with no animation, which the next second has to start again.
  figure.ClearAnimation();
  Second();
  EXPECT_TRUE(spines.IsPlaying(&figure, "animation"));
  EXPECT_TRUE(figure.IsLooping());
}

TEST_F(Figures, RestBetweenOneAndFourPauses) {
  Skeleton& figure = Borrow("sp_zjm");
  spines.PlayAnimationRandomly(&figure, 10);
  for (int replay = 0; replay < 20; ++replay) {
    figure.ClearAnimation();
    int seconds = 0;
    // Three seconds come on top of the pause, so a pause of 10 gives exactly 13 the first time and
    // at most 4 * 10 + 3 = 43 later. The limit of 100 ends the loop if nothing ever plays.
    for (; !figure.CurrentAnimation() && seconds < 100; ++seconds) Second();
    EXPECT_GT(seconds, 12);
    EXPECT_LE(seconds, replay == 0 ? 13 : 43);
  }
}

TEST_F(Figures, GoBackToTheirPoolAndLeaveTheirFadeBehind) {
  Skeleton& figure = Borrow("sp_pi");
  spines.FadeOut(&figure, 2);
  Second();
  spines.DestroySpine(&figure);
  EXPECT_FALSE(figure.IsEnabled());
  ASSERT_EQ(&Borrow("sp_pi"), &figure);
  // A fade left over from the first loan would lower this again.
  figure.SetAlpha(1);
  Second();
  EXPECT_EQ(figure.Alpha(), 1);
}

TEST_F(Figures, ThatAreMissingOrDestroyedAreSkipped) {
  Skeleton* missing = spines.GetSpine("sp_nobody");
  EXPECT_EQ(log.Take("sp_nobody"), 1);
  spines.FadeIn(missing, 1);
  spines.DestroySpine(missing);

  const Ref<Skeleton> figure = &Borrow("sp_dh");
  spines.PlayAnimationRandomly(figure, 0);
  figure->GetNode().DestroyNow();
  Second();
  EXPECT_FALSE(spines.IsPlaying(figure, "animation"));
}

}  // namespace
