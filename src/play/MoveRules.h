// Where a moved block lands in its own or another column, whom it pushes aside, and whether the board stays legal.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "data/Arrangement.h"
#include "play/Board.h"

class DataManager;

// The pointer and the pad both report a carry through BeginDrag, any number of Drag steps and EndDrag.
class MoveRules {
 public:
  using ColumnX = std::function<float(int side)>;

  // Column offsets, and how far a narrow (MIN) or wide (MAX) screen moves them.
  static constexpr float BLOCK_OFFSET_SINGLE = 170, BLOCK_OFFSET_SINGLE_MIN = 85, BLOCK_OFFSET_SINGLE_MAX = 170;
  static constexpr float BLOCK_OFFSET_DOUBLE[] = {-340, 340};
  static constexpr float BLOCK_OFFSET_DOUBLE_MIN = 285, BLOCK_OFFSET_DOUBLE_MAX = 350;
  static constexpr float BLOCK_OFFSET_TRIPLE[] = {-540, 540, 0};
  static constexpr float BLOCK_OFFSET_TRIPLE_MIN = 450, BLOCK_OFFSET_TRIPLE_MAX = 560;
  // Halfway between the offsets of neighbouring columns.
  static constexpr float TRIPLE_R_FROM = 270, TRIPLE_M_FROM = -270;

  enum class Drop { Unchanged, Changed, Restored };

  // `fitting` is the screen's fitting factor, -1 for the narrowest and 1 for the widest.
  static float CalculateBlockX(int side, int rowcount, float fitting);
  static int ColumnOfX(float x, int rowcount);
  // Whether every limit of the current level holds on every side.
  static bool CheckLimitBlocks(const DataManager& story, const Arrangement& blocks, int rowcount);

  MoveRules(const DataManager& story, Board& board, ColumnX column_x);

  // Sentences that some ending rewrites; they start to flash once the player first changes the order.
  void SetFlashable(std::set<std::string> ids);
  const std::set<std::string>& Flashable() const { return flashable_; }
  bool IsFlashing() const { return is_flashing_; }
  void StopFlashing();

  void BeginDrag();
  // The moved block's view stands at `current`; a referenced block is one it has just been carried past.
  // Answers whether the order changed.
  bool Drag(const BlockPtr& moved, engine::Vec2 current, const BlockLogic* referenced);
  Drop EndDrag();
  // Back to the order of the drag's start, pushed blocks included.
  void RestoreBlockSequence();
  bool IsLegal() const { return is_legal_; }
  const Arrangement& Snapshot() const { return snapshot_; }
  void ClearSnapshot() { snapshot_ = {}; }

 private:
  bool CheckLimit();
  BlockPtr CheckLimitConflict(int side, const BlockLogic& moved) const;
  BlockPtr CheckLimitCount(int side, const BlockLogic& moved, const BlockLogic& referenced) const;
  bool PushConflict(int side, const BlockPtr& pushed, const BlockLogic& moved, int moved_old_index);
  bool PushCount(int side, const BlockPtr& pushed, const BlockLogic& moved, const BlockLogic& referenced);

  const DataManager& story_;
  Board& board_;
  ColumnX column_x_;
  Arrangement snapshot_;
  bool is_legal_ = true;
  std::set<std::string> flashable_;
  bool is_flashing_ = false;
};
