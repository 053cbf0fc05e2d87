// The live save record: the one way the screens read and change the player's data. Its operations are listed in its
// three parts: the game in progress, the collections and the options.
//
//   if (!LiveSave().GetLetterRead(level_id, side)) ...
#pragma once

#include "save/CollectionAccess.h"
#include "save/OptionAccess.h"
#include "save/ProgressAccess.h"

class SaveData final : public ProgressAccess, public CollectionAccess, public OptionAccess {
 public:
  SaveData() = default;
  SaveData(const SaveData&) = delete;
  SaveData& operator=(const SaveData&) = delete;
  ~SaveData() override;

  // A new game, empty collections, and the current or default options.
  void Init();
  // Replaces the game in progress with one not yet begun.
  void StartNewGame();
  // Once a frame: the countdown and the play times.
  void Update();

  float time_elapsed_ = 0;  // since the countdown was last advanced
};

// DataSaver::data_instance_; an empty record before start-up has made one. Keep no part of it across frames.
SaveData& LiveSave();
