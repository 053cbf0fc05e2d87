// One side of one letter on the map: its widget, where it stands, and what the save record makes of it.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "map/grid/BlockRules.h"
#include "map/rules/Cell.h"

namespace engine {
class Image;
class Text;
class CanvasGroup;
}  // namespace engine

class LevelConnectingLineV5;
class StateMenuLevel2;

class LevelBlockLogicV5 : public engine::Tracked {
 public:
  // Dimmed blocks stay faintly visible; their lines vanish.
  static constexpr float DIM_ALPHA = 0.1f;

  LevelBlockLogicV5(StateMenuLevel2& map, int grid_index, engine::Node& widget);
  LevelBlockLogicV5(const LevelBlockLogicV5&) = delete;
  // Gives the widget back to its pool.
  ~LevelBlockLogicV5();

  engine::Node& Widget() const { return *widget_; }
  int GridIndex() const { return grid_index_; }
  // The column it stands in, by its index.
  int GetCharacter() const;
  const std::string& GetDecoratedTitle() const { return look_.title; }
  // That of the selected ending, "new" before there is one, or empty.
  const std::string& Rank() const { return look_.rank; }
  const BlockLook& Look() const { return look_; }

  Cell WorldPosition() const;
  int WorldPositionM() const { return WorldPosition().m; }
  int WorldPositionN() const { return WorldPosition().n; }
  engine::Vec2 Centre() const { return WorldPosition().Centre(); }
  void PlaceWidget();

  void Refresh(const UnlockIds& unlock_level_ids = {});
  void SetChains(bool chained);
  void SetStar(bool starred);
  void Enable() { SetEnabled(true); }
  void Disable() { SetEnabled(false); }
  void Lit() { SetLit(true); }
  void Dim() { SetLit(false); }
  bool IsChained() const { return is_chained_; }
  bool IsStarred() const { return is_starred_; }
  bool IsEnabled() const { return is_enabled_; }
  bool IsLit() const { return is_lit_; }
  bool IsLocked() const { return look_.locked; }
  bool CanBeRead() const { return is_enabled_ && !is_chained_; }

  void Show();
  void Hide();
  // Leaves the line that leads to it, which is about to be drawn.
  void HideForAnimation();
  bool IsShown() const;
  // Far outside the view a shown block is not drawn at all.
  void SetInView(bool in_view);

  // Once a frame: a cool-down that has run out is reported once.
  void LogicUpdate();
  // The cool-down is over: the letter may be played again, which the map shows at once.
  void NotifyCdOver();

  const std::string level_id_;
  const std::string name_code_;
  const int side_;
  const int rowcount_;
  engine::Ref<LevelConnectingLineV5> FromPreviousBlock;
  engine::Ref<LevelConnectingLineV5> ToBeContinued;

 private:
  void SetEnabled(bool enabled);
  void SetLit(bool lit);
  void Paint();
  // The window in a person's colour, darkened on a side that cannot be read yet; its title in what stands out.
  void SetWindowColor(engine::Color colour);
  void Apply();

  StateMenuLevel2& map_;
  const int grid_index_;
  engine::Ref<engine::Node> widget_;
  engine::Ref<engine::Image> image_;
  engine::Ref<engine::Text> title_;
  engine::Ref<engine::Node> rank_badge_;
  engine::Ref<engine::Node> star_;
  engine::Ref<engine::Node> chains_;
  engine::Ref<engine::CanvasGroup> group_;
  BlockLook look_;
  std::string cd_notified_;  // the start of the last cool-down whose end was reported
  bool is_chained_ = false;
  bool is_starred_ = false;
  bool is_enabled_ = true;
  bool is_lit_ = true;
  bool shown_ = false;
  bool in_view_ = true;
};
