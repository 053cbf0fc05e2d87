// How far the player has come with each kind of achievement.
#pragma once

#include <optional>

class DataManager;
struct AchievementsData;

struct AchievementProgress {
  float completed = 0;
  float total = 0;
};

// Nothing while there is nothing to record: the deed is not done, or there is nothing to count.
std::optional<AchievementProgress> MeasureAchievement(const DataManager& data, const AchievementsData& achievement);
