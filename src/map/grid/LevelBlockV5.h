// What the player sees of one side of a letter on the map: its slip of paper, with its rank, border, chains and star,
// painted as its block decides, and the clicks and the pointer that it hands back to the block.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "map/rules/Cell.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

class LevelBlockLogicV5;

class LevelBlockV5 : public engine::Tracked {
 public:
  // The block's decoration as the widget keeps it: only a running cool-down asks anything of it.
  enum DecoState { ST_NORMAL, ST_CD, ST_UPDATED };
  // Dimmed blocks stay faintly visible.
  static constexpr float DIM_ALPHA = 0.1f;

  // `widget` is the pooled object, or a stand-in when the pool had none.
  explicit LevelBlockV5(engine::Node& widget);
  LevelBlockV5(const LevelBlockV5&) = delete;
  // Gives the widget back to its pool.
  ~LevelBlockV5();

  // Its clicks and the pointer reach this block; null lets go of it.
  void SetLogic(LevelBlockLogicV5* logic);
  LevelBlockLogicV5* BlockLogic() const { return block_logic_.Get(); }
  engine::Node& GetNode() const { return *this_transform_; }

  // "new", the rank of the chosen ending, "?" or nothing.
  void SetRank(const std::string& rank);
  // The window in its person's colour, darkened with its rank and border on a side that cannot be read yet.
  void Refresh();
  void SetChains(bool chained);
  void SetStar(bool starred);
  void Enable() { Refresh(); }
  void Disable() { Refresh(); }
  void Lit();
  void Dim();
  void Show();
  void Hide();
  // Centred on its cell of the map.
  void SetPosition(Cell world);
  // Once a frame: a cool-down that has run out is reported once.
  void LogicUpdate();

  DecoState deco_state_ = ST_NORMAL;

 private:
  void SetWindowColor(engine::Color colour);

  engine::Ref<LevelBlockLogicV5> block_logic_;
  engine::Ref<engine::Node> this_transform_;
  engine::Ref<engine::CanvasGroup> this_canvas_group_;
  engine::Ref<engine::Image> img_window_;
  engine::Ref<engine::Image> img_rank_or_new_;
  engine::Ref<engine::Image> img_border_;
  engine::Ref<engine::Node> img_chains_;
  engine::Ref<engine::Node> img_star_;
  engine::Color window_color_;  // before a side that cannot be read yet darkens it
  std::string cd_notified_;     // the start of the last cool-down whose end was reported
};
