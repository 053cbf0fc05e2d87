// Slides the achievements that were just earned in at the edge of the screen, one after another.
#pragma once

#include <deque>
#include <string>

#include "engine/core/Routine.h"

namespace engine {
class Node;
}

class AchievementToast : public engine::Tracked {
 public:
  explicit AchievementToast(engine::Node& toast);

  void Add(std::string id) { achievement_messages_.push_back(std::move(id)); }
  bool IsBusy() const { return showing_.IsRunning() || !achievement_messages_.empty(); }
  void Update();

 private:
  engine::Routine ShowAchievementMessage(std::string id);
  void Fill(const std::string& id);

  engine::Ref<engine::Node> toast_;
  std::deque<std::string> achievement_messages_;
  engine::RoutineHandle showing_;
};
