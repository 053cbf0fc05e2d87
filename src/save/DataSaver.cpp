#include "save/DataSaver.h"

#include <bitset>
#include <future>

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/Core.h"
#include "framework/GameConfig.h"
#include "save/SaveData.h"
#include "save/SaveHooks.h"
#include "save/files/SaveFolder.h"
#include "save/format/RecordChecks.h"
#include "services/Environment.h"

using engine::LogError;

namespace {

constexpr std::string_view PASS_PHRASE_SETTING = "SAVE_PASS_PHRASE";

struct State {
  SaveCipher cipher;
  std::shared_ptr<Disk> disk = std::make_shared<Disk>();
  // An unreadable system file still lies under its own name, and must not be written over.
  bool broken_file_in_place = false;
  // Slots whose file this run has written or found sound, so that a damaged one is set aside before it is replaced.
  std::bitset<SLOT_COUNT> checked_slots;
  bool auto_save_failure_told = false;
  bool system_save_failure_told = false;
  std::vector<std::future<void>> workers;  // each joins its thread when it is destroyed
};

State state;

// A value, so that a worker can take it along and share nothing with the main thread.
SaveFolder Folder() { return {VantorPlatform::Core::GetAbsoluteFilePathToUserData(""), state.cipher, state.disk}; }

// The edge of the save system: whatever goes wrong inside becomes a line in the log.
template <class Work>
bool Attempt(Work work, std::string_view prefix = {}) {
  try {
    work();
    return true;
  } catch (const std::exception& failure) {
    LogError("{}{}", prefix, failure.what());
    return false;
  }
}

void Invoke(const DataSaver::Callback& callback) {
  if (callback) callback();
}

void StartWorker(std::function<void()> work) {
  std::erase_if(state.workers, [](const std::future<void>& worker) {
    return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  // With no thread to be had the list must still get its answer.
  if (!Attempt([&] { state.workers.push_back(std::async(std::launch::async, work)); })) work();
}

void InstallEmptyRecord() {
  DataSaver::data_instance_ = std::make_unique<SaveData>();
  SaveData* record = DataSaver::data_instance_.get();
  if (DataManager* data = DataManager::Instance()) data->SetProgress(record, record);
  Environment::Current().is_story_read = [](std::string_view story_id) { return LiveSave().GetStoryRead(story_id); };
  Environment::Current().unlock_music = [](std::string_view music_id) { LiveSave().UnlockMusicsItem(music_id); };
}

void InstallSystemData(SystemData system) {
  LiveSave().extras_save_ = std::move(system.extras_save_);
  LiveSave().SetOptionsSave(std::move(system.options_save_));
  DataSaver::HasExistingData = true;
}

void SetBrokenFileAside() {
  if (!state.broken_file_in_place) return;
  Folder().SetAside(SaveFolder::SYSTEM_DATA_FILE_NAME);
  state.broken_file_in_place = false;
}

void LogSlotFailure(int index) { LogError("(General) Save Data: Game Data {:02} failed to save!", index); }

void SetDamagedSlotAside(int index) {
  if (state.checked_slots[index]) return;
  if (Folder().SetAsideIfDamaged(index)) DataSaver::SlotSetAsideByLastSave = true;
  state.checked_slots[index] = true;
}

DataSaver::Bytes SealLiveGame() {
  SaveData& save = LiveSave();
  if (save.gameplay_save_) save.gameplay_save_->saved_time_ = SaveTime::Local(engine::Time::UtcNow()).ticks;
  save.WritableExtras();
  return Folder().Seal(GameData{save.gameplay_save_, save.extras_save_});
}

DataSaver::Bytes SealLiveSystem() {
  SaveData& save = LiveSave();
  return Folder().Seal(SystemData{save.extras_save_, save.options_save_});
}

// A slot written with the system file: both are staged before either is replaced, and the system file goes first,
// so that a failure never leaves the slot replaced while the player hears that nothing changed. When nothing was
// replaced, the system file is still tried alone: its collections and options are worth keeping either way.
bool WriteSlotWithSystem(int index, std::span<const uint8_t> game, std::span<const uint8_t> system) {
  const std::string name = SaveFolder::GameFileName(index);
  const SaveFolder::NamedBytes files[] = {{SaveFolder::SYSTEM_DATA_FILE_NAME, system}, {name, game}};
  size_t replaced = 0;
  const bool written = Attempt([&] {
    SetDamagedSlotAside(index);
    SetBrokenFileAside();
    Folder().Replace(files, &replaced);
  });
  if (written) {
    DataSaver::MarkGameDataSaved();
    DataSaver::MarkSystemDataSaved();
    return true;
  }
  LogSlotFailure(index);
  if (replaced > 0) {
    DataSaver::MarkSystemDataSaved();
  } else {
    DataSaver::SaveSystemData(system);
  }
  return false;
}

}  // namespace

std::unique_ptr<SaveData> DataSaver::data_instance_;

SaveData& LiveSave() {
  if (!DataSaver::data_instance_) InstallEmptyRecord();
  return *DataSaver::data_instance_;
}

engine::Routine DataSaver::Initialize() {
  JoinWorkers();
  game_data_dirty_ = system_data_dirty_ = false;
  Initialized = HasExistingData = BrokenSystemData = SlotSetAsideByLastSave = state.broken_file_in_place = false;
  state.checked_slots.reset();
  state.auto_save_failure_told = state.system_save_failure_told = false;
  InstallEmptyRecord();
  // A build without its pass phrase would take every save for damaged and start the player over.
  state.cipher = SaveCipher(GameConfig::Instance().RequireSetting(
      PASS_PHRASE_SETTING, "a text, the pass phrase that the save files are enciphered with"));
  auto load = InitializePlatform();
  co_await load;
}

engine::Routine DataSaver::InitializePlatform() {
  co_await engine::NextFrame{};
  Attempt([] { Folder().RemoveStaged(); });
  SystemData system;
  if (!Folder().Exists(SaveFolder::SYSTEM_DATA_FILE_NAME)) {
    CreateNewDataInstance();
  } else if (Attempt([&] { system = Folder().ReadSystem(); })) {
    InstallSystemData(std::move(system));
  } else {
    HasExistingData = BrokenSystemData = state.broken_file_in_place = true;
    Attempt(SetBrokenFileAside);
    CreateNewDataInstance();
  }
  Initialized = true;
}

void DataSaver::DeInitialize() {
  JoinWorkers();
  state = {};
  data_instance_.reset();
  Environment::Current().is_story_read = nullptr;
  Environment::Current().unlock_music = nullptr;
  PlaySaveAnimationCallback = StopSaveAnimationCallback = nullptr;
  game_data_dirty_ = system_data_dirty_ = false;
  Initialized = HasExistingData = BrokenSystemData = SlotSetAsideByLastSave = false;
}

void DataSaver::CreateNewDataInstance() {
  InstallEmptyRecord();
  data_instance_->Init();
  data_instance_->Update();
}

void DataSaver::UseDisk(std::shared_ptr<Disk> disk) { state.disk = std::move(disk); }

bool DataSaver::Check(int index) { return Folder().Exists(SaveFolder::GameFileName(index)); }

std::optional<GameData> DataSaver::LoadGameData(int index) {
  std::optional<GameData> loaded;
  if (Check(index)) Attempt([&] { loaded = Folder().ReadGame(index); }, "LoadGameData(int) failed: ");
  return loaded;
}

bool DataSaver::LoadGameData(const GameData& gd) {
  // Checking first leaves nothing to undo: neither the merge nor the swap can fail.
  if (!Attempt([&] { save_format::CheckRecords(gd); }, "LoadGameData(GameData) failed: ")) return false;
  gd.gameplay_save_->ForgetMissingLetters();
  SaveData& save = LiveSave();
  save.UpdateExtrasSaveFrom(*gd.extras_save_);
  save.gameplay_save_ = gd.gameplay_save_;
  save.time_elapsed_ = 0;  // a new game leaves it huge, which would end the loaded countdown at once
  return true;
}

void DataSaver::GetInfo(int index, std::function<void(SlotInfo)> callback) {
  StartWorker([folder = Folder(), index, callback = std::move(callback)] {
    SlotInfo info;
    if (folder.Exists(SaveFolder::GameFileName(index))) {
      info.damaged = !Attempt([&] { info = folder.ReadInfo(index); });
    }
    callback(std::move(info));
  });
}

std::shared_ptr<PendingRead<SlotInfo>> DataSaver::GetInfo(int index) {
  auto read = std::make_shared<PendingRead<SlotInfo>>();
  GetInfo(index, [read](SlotInfo info) { read->Finish(std::move(info)); });
  return read;
}

std::shared_ptr<PendingRead<DataSaver::Bytes>> DataSaver::ReadThumbnailFile(int index) {
  auto read = std::make_shared<PendingRead<Bytes>>();
  StartWorker([folder = Folder(), index, read] {
    Bytes picture;
    Attempt([&] { picture = folder.ReadIfPresent(SaveFolder::ShotFileName(index)).value_or(Bytes()); });
    read->Finish(std::move(picture));
  });
  return read;
}

void DataSaver::JoinWorkers() { state.workers.clear(); }

bool DataSaver::SaveGameData(int index, Callback saveGameDataCallback, Callback saveSystemDataCallback) {
  SlotSetAsideByLastSave = false;
  Bytes game;
  Bytes system;
  const bool with_system = system_data_dirty_;
  const bool game_sealed = Attempt([&] { game = SealLiveGame(); });
  const bool system_sealed = with_system && Attempt([&] { system = SealLiveSystem(); });
  bool written = false;
  if (!game_sealed) {
    LogSlotFailure(index);
    if (system_sealed) SaveSystemData(system);
  } else if (with_system && !system_sealed) {
    LogSlotFailure(index);  // the slot alone would be half of a save that the player hears has failed
  } else {
    written = with_system ? WriteSlotWithSystem(index, game, system) : SaveGameData(index, game);
  }
  // The callbacks judge the outcome by the flags, so a failure must show there even if nothing had changed. The
  // system flag is cleared only by a write of the system file.
  if (!written) MarkGameDataModified();
  HasExistingData = true;
  if (with_system) Invoke(saveSystemDataCallback);
  Invoke(StopSaveAnimationCallback);
  Invoke(saveGameDataCallback);
  return written;
}

bool DataSaver::SaveGameData(int index, std::span<const uint8_t> game_data) {
  const bool written = Attempt([&] {
    SetDamagedSlotAside(index);
    Folder().Replace(SaveFolder::GameFileName(index), game_data);
  });
  written ? MarkGameDataSaved() : LogSlotFailure(index);
  return written;
}

bool DataSaver::SaveSystemData(Callback saveSystemDataCallback) {
  Bytes file;
  const bool written = Attempt([&] { file = SealLiveSystem(); }) && SaveSystemData(file);
  if (!written) MarkSystemDataModified();
  // A player told that the auto-save failed already knows that nothing since the last save is kept.
  if (!written && !state.auto_save_failure_told && !std::exchange(state.system_save_failure_told, true)) {
    Invoke(SaveHooks::Current().system_save_failed);
  }
  Invoke(saveSystemDataCallback);
  return written;
}

bool DataSaver::SaveSystemData(std::span<const uint8_t> system_data) {
  return Attempt([&] {
    SetBrokenFileAside();
    Folder().Replace(SaveFolder::SYSTEM_DATA_FILE_NAME, system_data);
    MarkSystemDataSaved();
    state.system_save_failure_told = false;
  });
}

void DataSaver::TryAutoSave() {
  if (!game_data_dirty_) return;
  const auto& is_story_screen = SaveHooks::Current().is_story_screen;
  if (!is_story_screen || !is_story_screen()) Invoke(PlaySaveAnimationCallback);
  if (SaveGameData(AUTO_SAVE_SLOT)) {
    state.auto_save_failure_told = false;
  } else if (!std::exchange(state.auto_save_failure_told, true)) {
    Invoke(SaveHooks::Current().auto_save_failed);
  }
}

void DataSaver::TrySaveSystemData() {
  if (system_data_dirty_) SaveSystemData();
}

bool DataSaver::ClearSaveData() {
  return Attempt([] {
    Folder().Remove(SaveFolder::SYSTEM_DATA_FILE_NAME);
    Initialized = false;
  });
}

std::optional<DataSaver::Bytes> DataSaver::Encrypt(std::span<const uint8_t> contents) {
  return state.cipher.Encrypt(Bytes(contents.begin(), contents.end()));
}

std::optional<DataSaver::Bytes> DataSaver::Decrypt(std::span<const uint8_t> contents) {
  return state.cipher.Decrypt(contents);
}

std::optional<PackedData> DataSaver::LoadPackedData() {
  std::optional<PackedData> packed;
  Attempt([&] { packed = Folder().Pack(); });
  return packed;
}

bool DataSaver::SavePackedData(const PackedData& pd) {
  return Attempt([&] {
    if (pd.system_save_) SetBrokenFileAside();
    if (std::optional<SystemData> system = Folder().Unpack(pd)) InstallSystemData(std::move(*system));
  });
}
