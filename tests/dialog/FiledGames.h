// Slots written through the save system, as earlier games would have left them.
#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

#include "dialog/SaveLoadListManager.h"
#include "driver/GameDriver.h"
#include "engine/render/Picture.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"

struct FiledGame {
  int slot = 1;
  int reputation = 0;
  double play_seconds = 0;
  EEnding ending = ENDING_NONE;
  SaveThumbnailMode mode = SaveThumbnailMode::Screenshot;
  std::optional<engine::Picture> thumbnail = {};
};

// Leaves the live game as the last one filed.
inline void File(const FiledGame& game) {
  SaveData& save = LiveSave();
  save.StartNewGame();
  save.SetRep(game.reputation);
  save.gameplay_save_->PlaySeconds = game.play_seconds;
  save.SetEnding(game.ending);
  ExtrasSave& extras = save.WritableExtras();
  extras.ScreenshotType = game.mode;
  extras.ScreenshotData.reset();
  if (game.thumbnail) {
    const std::string png = game.thumbnail->EncodePng();
    extras.ScreenshotData.emplace(png.begin(), png.end());
  }
  DataSaver::SaveGameData(game.slot);
}

// Something to tell one thumbnail from another: bands of two colours.
inline engine::Picture Banded(engine::Pixel top, engine::Pixel bottom, int width = 260, int height = 146) {
  engine::Picture picture(width, height, top);
  picture.Fill(0, height / 2, width, height - height / 2, bottom);
  return picture;
}

// The slots are read on workers, which a fake clock does not wait for.
inline void WaitForSlots(GameDriver& game) {
  constexpr auto PATIENCE = std::chrono::seconds(20);
  const auto until = std::chrono::steady_clock::now() + PATIENCE;
  while (!SaveLoadList().IsOpened() || SaveLoadList().IsOpening()) {
    if (std::chrono::steady_clock::now() > until) throw std::runtime_error("the save list never finished opening");
    game.Frames();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}
