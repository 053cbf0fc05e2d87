/*
 * Starts, replaces and ticks the live record, and withdraws it from the data manager when it is
 * destroyed.
 */
#include "save/SaveData.h"

#include <limits>

#include "data/DataManager.h"
#include "engine/core/Time.h"

namespace {

constexpr float COUNTDOWN_STEP_SECONDS = 0.1f;

}  // namespace

SaveData::~SaveData() {
  DataManager* data = DataManager::Instance();
  // Only if the manager still refers to this record; one registered since then stays.
  if (data && &data->Progress() == this) data->SetProgress(nullptr, nullptr);
}

void SaveData::Init() {
  StartNewGame();
  extras_save_ = std::make_shared<ExtrasSave>();
  // The clone is taken from the old record before the new one replaces it, so the player's options
  // survive.
  SetOptionsSave(std::make_shared<OptionsSave>(GetCurrentOptionsClone()));
}

void SaveData::StartNewGame() {
  gameplay_save_ = std::make_shared<GameplaySave>();
  // Makes the first Update advance the countdown at once.
  time_elapsed_ = std::numeric_limits<float>::max();
}

void SaveData::Update() {
  const float frame = engine::Time::Delta();
  if (gameplay_save_) {
    time_elapsed_ += frame;
    // Passes on the time actually gathered: frames of 0.03 s add up to 0.12 before a step is made.
    if (time_elapsed_ > COUNTDOWN_STEP_SECONDS) gameplay_save_->Update(std::exchange(time_elapsed_, 0.0f));
    gameplay_save_->PlaySeconds += frame;
  }
  if (extras_save_) extras_save_->PlaySeconds += frame;
}
