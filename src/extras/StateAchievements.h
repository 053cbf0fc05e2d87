// The achievements: every one of the story's, five to a page, with how far along the collecting ones are.
#pragma once

#include <string>
#include <vector>

#include "extras/ExtrasScreen.h"
#include "extras/common/PageIndicators.h"
#include "extras/common/Pager.h"

class AchievementsItem;

class StateAchievements : public ExtrasScreen {
 public:
  static constexpr int ID = STATE_ACHIEVEMENTS;
  static constexpr int ACHIEVEMENTS_ITEM_PER_PAGE = 5;

  using ExtrasScreen::ExtrasScreen;
  ~StateAchievements() override;

  void Init() override;
  void Release() override;
  void EnterState() override;
  void LeftState() override;

  void PageUp() { Turn(-1); }
  void PageDown() { Turn(+1); }
  void ScrollWheelUp() { PageUp(); }
  void ScrollWheelDown() { PageDown(); }
  void ReturnToExtras() { LeaveBy(back_, STATE_EXTRAS); }
  void OnButtonTriggerL1() { PageUp(); }
  void OnButtonTriggerR1() { PageDown(); }

  const std::vector<std::string>& Items() const { return sorted_achievements_items_; }
  const Pager& Pages() const { return pager_; }
  // The rows, of which those past the end of the list are hidden.
  const std::vector<engine::Ref<AchievementsItem>>& Rows() const { return achievements_items_obj_; }

 private:
  void OnDirection(HeldStep step) override;
  void Turn(int pages);
  void InitUIFitting();
  void RefreshItemButtons();
  void FillRows();

  std::vector<std::string> sorted_achievements_items_;
  Pager pager_{ACHIEVEMENTS_ITEM_PER_PAGE};
  PageIndicators page_indicators_;
  std::vector<engine::Ref<AchievementsItem>> achievements_items_obj_;
  engine::Ref<engine::Node> achievements_anchor_;
};
