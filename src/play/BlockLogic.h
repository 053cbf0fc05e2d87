// One sentence block of the board: which sentence, what kind, and where the last layout put it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/LevelData.h"
#include "engine/core/Math.h"

class BlockLogic {
 public:
  static constexpr int NO_VIEW = -1;

  BlockLogic() = default;
  BlockLogic(std::string id, SentenceType type) : id_(std::move(id)), type_(type) {}

  const std::string& SentenceID() const { return id_; }
  // Answers whether anything changed, so that a caller rebuilds the text only then.
  bool SetSentenceID(const std::string& id, bool show_red_hints);
  bool ShowsRedHints() const { return show_red_hints_; }

  SentenceType Type() const { return type_; }
  void SetType(SentenceType type) { type_ = type; }
  bool IsMovable() const { return type_ == SentenceType::Repositionable; }
  // A sentence that an ending appended; it counts in the order but takes no room on the board.
  bool IsLogical() const { return IsLogicalId(id_); }
  static bool IsLogicalId(std::string_view id) { return !id.empty() && (id[0] == 'a' || id[0] == 'A'); }

  bool IsFlashing() const { return is_flashing_; }
  void SetFlashing(bool flashing) { is_flashing_ = flashing; }
  // The text of a rewritten sentence fades in while the cool-down runs.
  bool InCd() const { return in_cd_; }
  void SetInCd(bool in_cd) {
    in_cd_ = in_cd;
    if (in_cd) is_flashing_ = false;
  }

  // Filled in by the layout; a logical block takes no height.
  engine::Vec2 FixedPos() const { return fixed_pos_; }
  void SetFixedPos(engine::Vec2 pos) { fixed_pos_ = pos; }
  float Height() const { return IsLogical() ? 0 : height_; }
  void SetHeight(float height) { height_ = height; }
  // The index of the view in the board's pool.
  int Block() const { return view_; }
  void SetBlock(int view) { view_ = view; }
  bool HasView() const { return view_ != NO_VIEW; }

 private:
  std::string id_;
  SentenceType type_ = SentenceType::Unknown;
  bool show_red_hints_ = false;
  bool is_flashing_ = false;
  bool in_cd_ = false;
  engine::Vec2 fixed_pos_{};
  float height_ = 0;
  int view_ = NO_VIEW;
};

// Blocks are shared so that a copy of the board taken before an ending removes some keeps them alive.
using BlockPtr = std::shared_ptr<BlockLogic>;
using BlockColumn = std::vector<BlockPtr>;
