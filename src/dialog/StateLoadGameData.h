// The blank screen on which a slot that has been read becomes the game in progress.
#pragma once

#include <memory>
#include <optional>

#include "save/records/Roots.h"
#include "shell/StateBase.h"

class PadHandler;

class StateLoadGameData : public StateBase {
 public:
  static constexpr int ID = STATE_LOADGAMEDATA;

  explicit StateLoadGameData(std::string canvas_name);
  ~StateLoadGameData() override;

  // Reads a slot into LoadedData; the caller then changes to this screen. False when it is missing or unreadable.
  bool ReadSlot(int slot);

  void Init() override;
  void EnterState() override;
  float LeaveState() override;
  void Update() override;

  std::optional<GameData> LoadedData;

 private:
  std::unique_ptr<PadHandler> handler_;
};
