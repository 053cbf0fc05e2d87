// A board over the fixture story and a fresh game, with no window: every block is 100 units tall.
#pragma once

#include <gmock/gmock.h>

#include "data/DataManager.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scene.h"
#include "play/Board.h"
#include "play/MoveRules.h"
#include "play/Submission.h"
#include "save/SaveData.h"
#include "support/LogWatch.h"
#include "support/StoryFiles.h"
#include "text/BuiltContent.h"

// "L1 L2/R1" is an order of two columns.
inline Arrangement Order(std::string_view text) {
  Arrangement order;
  size_t side = 0;
  for (const std::string_view column : engine::Split(text, '/')) {
    for (const std::string_view id : engine::Split(column, ' ')) {
      if (!id.empty()) order.at(side).emplace_back(id);
    }
    ++side;
  }
  return order;
}

class BoardFixture : public testing::Test {
 protected:
  static constexpr float BLOCK_HEIGHT = 100;

  BoardFixture() {
    data.Init(files);
    save.Init();
    save.StartNewGame();
    data.SetProgress(&save, &save);
  }

  void Open(std::string_view level) {
    data.SetLevelID(level);
    Show(level, Board::InitialOrder(data, data.GetRowCount(level)));
  }
  void Show(std::string_view level, const Arrangement& ids) {
    data.SetLevelID(level);
    board.SetRowCount(data.GetRowCount(level));
    board.ConvertSequenceSaveToBlockLogicLists(data, ids, false);
    Layout();
  }
  void Layout() {
    board.ForEach([](BlockLogic& block, Board::Place) { block.SetHeight(BLOCK_HEIGHT); });
    board.Layout(ColumnX());
  }
  MoveRules::ColumnX ColumnX() const {
    return [this](int side) { return MoveRules::CalculateBlockX(side, board.RowCount(), 0); };
  }
  BlockPtr Block(std::string_view id) const { return board.FindSame(id); }
  // Carries a block by `dy` units (down is negative) into the column at `x`, in steps as a pointer would.
  MoveRules::Drop Carry(std::string_view id, float dy, std::optional<float> x = {}) {
    const BlockPtr block = Block(id);
    rules.BeginDrag();
    const engine::Vec2 start = block->FixedPos();
    const engine::Vec2 end{x.value_or(start.x), start.y + dy};
    constexpr int STEPS = 8;
    for (int step = 1; step <= STEPS; ++step) rules.Drag(block, start + (end - start) * (step / float(STEPS)), nullptr);
    return rules.EndDrag();
  }
  std::string Ids() const {
    std::string text;
    for (int side = 0; side < board.RowCount(); ++side) {
      if (side) text += " /";
      for (const BlockPtr& block : board.Column(side)) text += " " + block->SentenceID();
    }
    return text.substr(1);
  }

  LogWatch log;
  engine::Scene scene;
  BuiltContent content{"assets"};  // for the languages
  StoryFiles files;
  DataManager data;
  SaveData save;
  Board board;
  MoveRules rules{data, board, ColumnX()};
};
