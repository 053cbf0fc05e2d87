// The story as it ships, loaded over a new game, with no window and no screens.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/scene/Scene.h"
#include "markup/ContentDisplay.h"
#include "support/LogWatch.h"

class RealStory : public testing::Test {
 protected:
  RealStory();
  ~RealStory() override;

  const LevelData& Level(std::string_view level_id) const { return *data_.GetLevelData(level_id); }
  Arrangement InitialOrder(const LevelData& level) const;
  // The ending of each side; empty where no pack holds.
  std::vector<std::string> Judge(const LevelData& level, const Arrangement& order) const;
  // Records the endings as reached and selected, as a submission does.
  void Record(const LevelData& level, const Arrangement& order, const std::vector<std::string>& endings);
  // The lines of a passage or a speech, as they are performed.
  std::vector<ContentDisplay> LinesOf(const DialogContent& content) const;
  static bool HasMarkup(const DialogContent& content);
  static bool ShowsCg(const DialogContent& step);
  static bool IsFilm(std::string_view image_id);

  LogWatch log_;
  engine::Scene scene_;  // holds the bundle manager
  DataManager data_;
};
