/*
 * Opens boards by level id and shoots them at set moments: under a tutorial, while being arranged,
 * after an answer, with two or three sides, and with a slip held in the wrong place. Each route
 * sets the level id before it enters STATE_PLAY, waits for IsEntering to end, and then either
 * leaves the tutorial up or skips it through DialogWatch. The fixture repeats its tests for mouse,
 * touch and pad, while the drag test has a Gallery of its own.
 */
#include "dialog/DialogWatch.h"
#include "gallery/Gallery.h"
#include "play/BoardView.h"
#include "play/StatePlay.h"
#include "save/SaveData.h"
#include "shell/Game.h"
#include "shell/UIManager.h"

namespace {

class PlayGallery : public testing::TestWithParam<Controls> {
 protected:
  StatePlay& Board() { return Ui().GetState<StatePlay>(); }
  void Open(const std::string& level) {
    game.Settle();
    // Leaving for the level menu first makes the later GoTo a real change of state, so a test can
    // open one board after another.
    if (game.State() == UIManager::STATE_PLAY) {
      game.GoTo(UIManager::STATE_MENULEVEL);
      DialogWatch::SkipAll(game);
    }
    Board().SetLevelID(level);
    game.GoTo(UIManager::STATE_PLAY);
    game.WaitUntil("the blocks", [this] { return !Board().IsEntering(); });
    DialogWatch::SkipAll(game);
    game.Wait(0.6);
  }
  // Gives a block's place in world space: its view's local position is moved by dy, x is replaced
  // if given, and the parent's transform maps the result, because local positions are relative to
  // the parent. The id must name a block on the open board, as the lookups are dereferenced at
  // once.
  engine::Vec2 At(std::string_view id, float dy = 0, std::optional<float> x = {}) {
    const engine::Node& view = *Board().View().ViewNode(*Board().GetBoard().FindSame(id));
    engine::Vec2 local = view.LocalPosition() + engine::Vec2{0, dy};
    if (x) local.x = *x;
    return view.Parent()->LocalToWorld().Point(local);
  }

  Gallery game{GetParam()};
};
INSTANTIATE_TEST_SUITE_P(, PlayGallery, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

// The first board's tutorial, over the sentences it speaks of.
TEST_P(PlayGallery, ATutorialOverTheBoard) {
  // Open is not used here, because its SkipAll would clear away the tutorial that the shot is for.
  Board().SetLevelID("0001");
  game.GoTo(UIManager::STATE_PLAY);
  game.WaitUntil("the blocks", [this] { return !Board().IsEntering(); });
  game.Wait(2);
  game.Shoot("board-tutorial");
}

// The tutorials of the first two-writer boards, a moment in and once their lines are out.
TEST_P(PlayGallery, ATutorialOverTheTwoWriterBoards) {
  for (const char* level : {"0006", "0026"}) {
    if (game.State() == UIManager::STATE_PLAY) {
      DialogWatch::SkipAll(game);
      game.GoTo(UIManager::STATE_MENULEVEL);
      DialogWatch::SkipAll(game);
    }
    // The marks are cleared before the board opens, so that these tutorials count as unread when
    // it does.
    for (const char* id : {"TUTORIAL06", "TUTORIAL06B", "TUTORIAL07", "TUTORIAL07B"}) Save().ClearTutorialRead(id);
    Board().SetLevelID(level);
    game.GoTo(UIManager::STATE_PLAY);
    game.WaitUntil("the blocks", [this] { return !Board().IsEntering(); });
    game.Wait(2);
    game.Shoot(std::string("board-tutorial-") + level);
    game.Wait(4);
    game.Shoot(std::string("board-tutorial-") + level + "-later");
  }
}

TEST_P(PlayGallery, Stages) {
  Open("0001");
  game.Shoot("board-arranging");
  if (game.UsesPad()) {
    game.Confirm();
    game.Press(engine::PadButton::DpadDown);
    game.Wait(0.4);
    game.Shoot("board-hand-holding");
    game.Confirm();
    game.Wait(0.5);
    game.Press(engine::PadButton::FaceUp);
  } else {
    game.Drag(Driver::Target(At("L2")), Driver::Target(At("L3", -40)), 20);
    game.Wait(0.5);
    game.Click("CanvasPlay/CanvasChild/GeneralPlatformControls/Submit");
  }
  game.Wait(2);
  game.Shoot("board-cool-down");
  game.WaitForState(UIManager::STATE_ENDING, 12);
  // The rank is recorded and EndingIds emptied before the second Open, so the board is entered
  // with both in place.
  Save().SetLastRankCheckedAndNewRep("0001", true, 0);
  Board().EndingIds.reset();
  Open("0001");
  game.Shoot("board-result");
}

TEST_P(PlayGallery, TwoAndThreeSides) {
  Open("0006");
  game.Shoot("board-two-sides");
  Open("0048");
  game.Shoot("board-three-sides");
}

// A move that breaks the letter's rules turns the shadow red while the slip is held.
TEST(PlayGalleryDrag, RedShadow) {
  Gallery game;
  StatePlay& board = Ui().GetState<StatePlay>();
  board.SetLevelID("0048");
  game.GoTo(UIManager::STATE_PLAY);
  game.WaitUntil("the blocks", [&] { return !board.IsEntering(); });
  DialogWatch::SkipAll(game);
  game.Wait(0.6);
  // L3 must stay on the left; carried into the middle column it breaks that.
  const BlockPtr moved = board.GetBoard().FindSame("L3");
  ASSERT_TRUE(moved && moved->IsMovable());
  const engine::Node& view = *board.View().ViewNode(*moved);
  const engine::Vec2 from = view.Parent()->LocalToWorld().Point(view.LocalPosition());
  const engine::Vec2 to = view.Parent()->LocalToWorld().Point({0, view.LocalPosition().y - 60});
  game.Down(from);
  game.GlideTo(to, 20);
  game.Wait(0.4);
  EXPECT_FALSE(board.IsLegal());
  game.Shoot("board-drag-red-shadow");
  game.Up();
}

}  // namespace
