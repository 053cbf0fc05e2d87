// One side of one letter on the map: where it stands, and what the save record makes of it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "map/rules/Cell.h"

class LevelBlockV5;
class LevelCharacterBlocksLogicV5;
class LevelConnectingLineV5;

// Letters to treat as unlocked although the save record still has them locked.
using UnlockIds = std::vector<std::string>;

class LevelBlockLogicV5 : public engine::Tracked {
 public:
  enum DecoState { ST_NORMAL, ST_TIME, ST_UPDATE };

  LevelBlockLogicV5(LevelCharacterBlocksLogicV5& character, LevelBlockV5& block, std::string level_id);
  LevelBlockLogicV5(const LevelBlockLogicV5&) = delete;
  // Gives the widget back to its pool.
  ~LevelBlockLogicV5();

  LevelBlockV5& GetBlock() const { return *block_; }
  LevelCharacterBlocksLogicV5& GetCharacter() const { return character_; }
  const std::string& GetDecoratedTitle() const { return title_; }
  // That of the selected ending, "new" before there is one, or empty.
  const std::string& Rank() const { return rank_; }

  // Relative to the column.
  void SetPosition(Cell local);
  int LocalPositionN() const { return local_.n; }
  Cell WorldPosition() const;

  void Refresh(const UnlockIds& unlock_level_ids = {});
  // Enables or disables it by the endings before it, and chains it while another side of its letter is disabled.
  void RefreshEnabled();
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
  bool CanBeRead() const { return is_enabled_ && !is_chained_; }

  void Show();
  void Hide();
  // Leaves the line that leads to it, which is about to be drawn.
  void HideForAnimation();
  bool IsShown() const;

  // `to_view` takes map space to the window's 0..1.
  void Update(const engine::Affine& to_view);

  const std::string level_id_;
  const std::string name_code_;
  const int side_;
  const int rowcount_;
  bool locked_ = true;
  DecoState deco_state_ = ST_NORMAL;
  engine::Ref<LevelConnectingLineV5> FromPreviousBlock;
  engine::Ref<LevelConnectingLineV5> ToBeContinued;

 private:
  void RefreshRank(bool being_unlocked);
  void SetEnabled(bool enabled);
  void SetLit(bool lit);
  bool HasCdJustEnded() const;
  void NotifyCdOver();

  LevelCharacterBlocksLogicV5& character_;
  engine::Ref<LevelBlockV5> block_;
  Cell local_;
  std::string title_;
  std::string rank_;
  std::string cd_start_time_;
  std::string cd_notified_;  // The start of the last cool-down whose end was reported.
  int cd_all_time_ = 0;
  bool is_chained_ = false;
  bool is_starred_ = false;
  bool is_enabled_ = true;
  bool is_lit_ = true;
};
