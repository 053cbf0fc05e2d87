// The fixture story and a started save system, for the parts of the map that need no window.
#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "data/DataManager.h"
#include "engine/scene/Scene.h"
#include "save/SaveData.h"
#include "support/LogWatch.h"
#include "support/StoryFiles.h"
#include "support/TempFolder.h"
#include "text/BuiltContent.h"

class MapFixture : public testing::Test {
 protected:
  MapFixture();
  ~MapFixture() override;

  // Loads the story again with one asset changed.
  void Patch(const std::string& asset, std::string_view patch);
  void Unlock(std::initializer_list<const char*> level_ids);

  LogWatch log;
  TempFolder home;
  engine::Scene scene;
  BuiltContent content{"assets"};
  StoryFiles files;
  DataManager data;

 private:
  std::optional<std::string> previous_home_;
};
