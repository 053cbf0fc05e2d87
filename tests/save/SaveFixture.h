// A started save system over an empty user folder and a story of three letters:
//
//   0001  lw       S1 and A1 rewrite the letter, B1 does not
//   0002  lw, dh   S1 and A1 on each side; the left S1 needs 0001's S1 selected, and falls back to A1
//   0003  dh       S1 and A1 both need 5 reputation, and each falls back to the other; B1 is always there
#pragma once

#include <gmock/gmock.h>

#include <filesystem>

#include "data/DataManager.h"
#include "engine/scene/Scene.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "support/LogWatch.h"
#include "support/TempFolder.h"
#include "text/BuiltContent.h"

class SaveFixture : public testing::Test {
 protected:
  SaveFixture();
  ~SaveFixture() override;

  // Starts the save system again, as a new run of the game would.
  void Restart();
  void Wait(double seconds);
  void ClearFlags();

  // Submits an arrangement that differs for each set of endings.
  PerSide<bool> Submit(std::string_view level_id, const PerSide<std::string>& endings);
  // The same, and waits out its cool-down.
  void Achieve(std::string_view level_id, const PerSide<std::string>& endings);

  std::filesystem::path PathOf(std::string_view name) const;

  LogWatch log;
  TempFolder home;
  engine::Scene scene;
  BuiltContent content{"assets"};  // for the languages
  DataManager data;

 private:
  std::optional<std::string> previous_home_;
};
