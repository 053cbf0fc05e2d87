// One side of one letter on the map: where it stands, and what the save record makes of it. Its widget draws it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "map/grid/BlockRules.h"
#include "map/rules/Cell.h"

class LevelBlockV5;
class LevelConnectingLineV5;
class StateMenuLevel2;

class LevelBlockLogicV5 : public engine::Tracked {
 public:
  LevelBlockLogicV5(StateMenuLevel2& map, int grid_index, engine::Node& widget);
  LevelBlockLogicV5(const LevelBlockLogicV5&) = delete;
  // Gives the widget back to its pool.
  ~LevelBlockLogicV5();

  LevelBlockV5& GetBlock() const { return *block_; }
  engine::Node& Widget() const;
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

  // Once a frame: the widget watches the cool-down.
  void Update();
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
  void Apply();

  StateMenuLevel2& map_;
  const int grid_index_;
  std::unique_ptr<LevelBlockV5> block_;
  BlockLook look_;
  bool is_chained_ = false;
  bool is_starred_ = false;
  bool is_enabled_ = true;
  bool is_lit_ = true;
  bool shown_ = false;
  bool in_view_ = true;
};
