// A game opened on the board of one letter.
#pragma once

#include <gmock/gmock.h>

#include <filesystem>

#include "data/DataManager.h"
#include "dialog/DialogWatch.h"
#include "driver/GameDriver.h"
#include "framework/Core.h"
#include "letter/StateLetter2.h"
#include "play/BoardView.h"
#include "play/MoveRules.h"
#include "play/PadCursor.h"
#include "play/StatePlay.h"
#include "services/utility/Screen.h"
#include "shell/Game.h"
#include "shell/UIManager.h"

class PlayDriver : public GameDriver {
 public:
  explicit PlayDriver(Controls controls = Controls::Mouse) : PlayDriver(GameSetup{.controls = controls}) {}
  explicit PlayDriver(GameSetup setup) : GameDriver(std::move(setup)) { dialogs.Connect(); }

  StatePlay& Board() const { return Ui().GetState<StatePlay>(); }

  // Enters the board of a letter, as from its first writer's letter, and waits until its blocks have been dealt.
  void OpenBoard(const std::string& level) {
    Settle();
    // The board is entered afresh only from another screen.
    if (State() == STATE_PLAY) GoTo(STATE_MENULEVEL);
    Ui().GetState<StateLetter2>().SetLevelID(level, Data().GetPersonNameCode(level, 0));
    Board().SetLevelID(level);
    GoTo(STATE_PLAY);
    WaitUntil("the blocks", [this] { return !Board().IsEntering(); });
    Wait(0.5);
    SkipTutorials();
  }
  // A short cut to another screen, past the tutorials it starts.
  void GoTo(int state) {
    GameDriver::GoTo(state);
    SkipTutorials();
  }
  // Closes the tutorials that the board starts, as a player who skips them.
  void SkipTutorials() { DialogWatch::SkipAll(*this); }

  BlockPtr Block(std::string_view id) const { return Board().GetBoard().FindSame(id); }
  engine::Node& ViewOf(std::string_view id) const { return *Board().View().ViewNode(*Block(id)); }
  std::string Columns() const {
    std::string text;
    const auto& board = Board().GetBoard();
    for (int side = 0; side < board.RowCount(); ++side) {
      if (side) text += " /";
      for (const BlockPtr& block : board.Column(side)) text += " " + block->SentenceID();
    }
    return text.empty() ? text : text.substr(1);
  }
  // A point in the window at this block's middle, moved by `dy` units of the board.
  engine::Vec2 At(std::string_view id, float dy = 0, std::optional<float> x = {}) const {
    const engine::Node& view = ViewOf(id);
    const engine::Node& area = *view.Parent();
    engine::Vec2 local = view.LocalPosition() + engine::Vec2{0, dy};
    if (x) local.x = *x;
    return area.LocalToWorld().Point(local);
  }
  // Moves a block by mouse or finger to where `to` points.
  void DragBlock(std::string_view id, engine::Vec2 to) {
    Drag(Target(At(id)), Target(to), 20);
    Wait(0.5);
  }
  // Walks the pad's hand to a block: across to its column, then along it.
  void HandTo(std::string_view id) {
    const auto place = [&] { return Board().GetBoard().Find(*Block(id)); };
    for (int i = 0; i < 6 && Board().Hand().Cursor().side != place()->side; ++i) {
      const int side = Board().Hand().Cursor().side;
      // Columns run L, M, R on screen.
      const int x_now = side == 0 ? 0 : side == 2 ? 1 : 2;
      const int x_to = place()->side == 0 ? 0 : place()->side == 2 ? 1 : 2;
      Press(x_to < x_now || Board().GetBoard().RowCount() == 1 ? engine::PadButton::DpadLeft
                                                               : engine::PadButton::DpadRight);
    }
    for (int i = 0; i < 12 && Board().Hand().Cursor() != *place(); ++i) {
      Press(Board().Hand().Cursor().index < place()->index ? engine::PadButton::DpadDown : engine::PadButton::DpadUp);
    }
    ASSERT_EQ(Board().Hand().Cursor(), *place()) << id;
  }
  // Picks a block up with the pad, carries it by these presses, and puts it down.
  void PadCarry(std::string_view id, std::initializer_list<engine::PadButton> steps) {
    HandTo(id);
    Confirm();
    for (const engine::PadButton step : steps) Press(step);
    Confirm();
    Wait(0.5);
  }
  // The middle of a block's column at the height of `id`, moved by `dy`.
  engine::Vec2 InColumn(int side, std::string_view id, float dy) const {
    return At(id, dy,
              MoveRules::CalculateBlockX(side, Board().GetBoard().RowCount(), Utility::GetUIFittingScaleFactor()));
  }
  void Submit() {
    if (UsesPad()) {
      Press(engine::PadButton::FaceUp);
    } else {
      Click("CanvasPlay/CanvasChild/GeneralPlatformControls/Submit");
    }
    Frames(2);
  }

  bool AutoSaved() const {
    return std::filesystem::exists(VantorPlatform::Core::GetAbsoluteFilePathToUserData("gamedata00.aes"));
  }

  DialogWatch dialogs;
};
