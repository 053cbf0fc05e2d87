// Drawing only what changed must show the same picture as drawing everything: a new game played from the opening
// pages through the title, its first scene and the map to a letter and its board, with the fades between and the
// window resized on the way, each frame drawn both ways by the real renderer.
#include <gmock/gmock.h>

#include <fmt/format.h>

#include <cstdlib>
#include <vector>

#include "engine/render/Damage.h"
#include "engine/render/Renderer.h"
#include "journeys/StoryPlayer.h"
#include "shell/UIManager.h"

namespace {

class DrawnBothWays {
 public:
  explicit DrawnBothWays(engine::Application& app) : app_(app) {}

  void Frame() {
    app_.StartRenderer();
    app_.Ui().Paint();
    const engine::DrawList& list = app_.Ui().GetDrawList();
    const auto changed = damage_.Update(list);
    boxes_.assign(changed.begin(), changed.end());
    engine::Renderer& renderer = *engine::Renderer::Current();
    if (boxes_.empty() || damage_.IsWhole(boxes_)) {
      renderer.Draw(list);
      return;
    }
    // Over the last frame's picture, as a back buffer that the driver keeps would hold it.
    renderer.Draw(list, boxes_);
    const engine::Picture in_part = renderer.ReadWindow();
    renderer.Draw(list);
    const engine::Picture whole = renderer.ReadWindow();
    ++partial_frames_;
    partial_pixels_ += damage_.Pixels(boxes_);
    whole_pixels_ += static_cast<int64_t>(whole.Width()) * whole.Height();
    if (in_part == whole) return;
    int differing = 0;
    std::string first;
    for (int y = 0; y < whole.Height(); ++y) {
      for (int x = 0; x < whole.Width(); ++x) {
        if (in_part.At(x, y) == whole.At(x, y)) continue;
        if (differing++ == 0) first = fmt::format("({}, {}) from the top left", x, y);
      }
    }
    EXPECT_EQ(differing, 0) << fmt::format("On screen {}, the first at {}", Ui().CurrentState(), first);
  }

  int PartialFrames() const { return partial_frames_; }
  double ShareRedrawn() const { return static_cast<double>(partial_pixels_) / static_cast<double>(whole_pixels_); }

 private:
  engine::Application& app_;
  engine::Damage damage_;
  std::vector<engine::DrawList::Box> boxes_;
  int partial_frames_ = 0;
  int64_t partial_pixels_ = 0;
  int64_t whole_pixels_ = 0;
};

TEST(Journey, FramesDrawnInPartShowWhatWholeFramesShow) {
  // The software rasteriser's fast path for plain pictures is taken or not by each tile of the window, from what the
  // tile holds, and shades a step apart from the usual one; a change in one corner of a tile can move a pixel of
  // another corner by that step. Players cannot see it, but this compares exactly.
  setenv("LP_PERF", "no_rast_linear", 1);
  StoryPlayer game({.fixture = "", .size = {960, 540}});
  DrawnBothWays drawn(game.App());
  game.after_frame = [&] { drawn.Frame(); };

  // The opening pages' arrow, the title's marquee and waves, and the fades into the new game's first scene.
  game.Frames(90);
  game.StartNewGame();
  game.PlayUntil("the map",
                 [&] { return game.State() == UIManager::STATE_MENULEVEL && !Ui().IsChangingState() && !game.Act(); });
  game.Frames(60);
  game.ResizeWindow({800, 600});
  game.Frames(30);
  game.MoveTo(engine::Vec2{400, 300});
  game.Drag(engine::Vec2{400, 300}, engine::Vec2{300, 250}, 20);
  game.ResizeWindow({960, 540});
  game.PlayUntil("a letter", [&] { return game.State() == UIManager::STATE_LETTER && !Ui().IsChangingState(); });
  game.Frames(120);
  game.PlayUntil("the board", [&] { return game.State() == UIManager::STATE_PLAY && !Ui().IsChangingState(); });
  game.Frames(120);
  game.after_frame = {};

  fmt::print("{} frames drawn in part, redrawing {:.1f} % of the window\n", drawn.PartialFrames(),
             100 * drawn.ShareRedrawn());
  EXPECT_GT(drawn.PartialFrames(), 300) << "most frames change only a part of the window";
  EXPECT_LT(drawn.ShareRedrawn(), 0.25) << "drawing in part redraws a small share of the window";
}

}  // namespace
