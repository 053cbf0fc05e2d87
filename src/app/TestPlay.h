// A developers' tool that walks every letter on the map through its whole road: both reading modes, the next side,
// the board, a retry and a submission, and back to the map. See docs/testing.md.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

// Shown only in debug mode, on the map and while it runs, so that it covers no other screen's debugging buttons. Its
// button reads "Run", and "Stop" from the first run on until it is clicked again.
class TestPlay : public engine::Component {
 public:
  // What the walk needs of a letter block. It is copied when the walk starts: the map hands its block widgets back to
  // their pool while it is left, and a widget there stands for no letter.
  struct Block {
    std::string name;
    std::string level_id;
    std::string name_code;
  };
  using BlockSource = std::function<std::vector<Block>()>;

  static constexpr int MAX_CLICKS = 500;
  static constexpr double CLICK_INTERVAL = 0.3;
  static constexpr double STEP_TIME = 1;
  static constexpr double READING_TIME = 3;

  TestPlay();

  void OnStart() override;
  void Update() override;

  // Where the walk finds its blocks; the map's, unless a test stands in for it.
  void SetBlockSource(BlockSource source) { blocks_ = std::move(source); }
  bool IsRunning() const { return running_; }
  // The walk has not yet done the last block.
  bool IsWalking() const { return walk_.IsRunning(); }
  void OnButtonClick();

 private:
  engine::Routine Walk(std::vector<Block> blocks);
  engine::Routine ReadUntilText();

  BlockSource blocks_;
  engine::Ref<engine::Node> button_;
  engine::Ref<engine::Text> label_;
  engine::RoutineHandle walk_;
  bool running_ = false;
};
