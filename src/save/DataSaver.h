// The save system: it owns the live record, knows what has changed, and reads and writes the system file and the
// slots. All of it runs on the main thread, except the reads said to run on a worker. Nothing here throws: a failure
// is logged and answered, and a failed write leaves the old file in place and the data marked modified.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Routine.h"
#include "save/records/Roots.h"

class Disk;
class SaveData;
struct SlotInfo;
template <class T>
class PendingRead;

class DataSaver {
 public:
  using Bytes = std::vector<uint8_t>;
  using Callback = std::function<void()>;
  using SaveLoadAnimationDelegate = std::function<void()>;

  static constexpr int GENERAL_GAME_DATA_COUNT = SLOT_COUNT - 1;

  DataSaver() = delete;

  // Start-up: derives the key and, a frame later, reads the system file. The data manager must exist. Throws an
  // engine::FatalError, before any file is read, when the build's pass phrase is missing.
  static engine::Routine Initialize();
  static engine::Routine InitializePlatform();
  // At quit and reset: joins the workers, drops the live record and the callbacks, and clears every flag.
  static void DeInitialize();
  static void CreateNewDataInstance();

  static void MarkGameDataModified() { game_data_dirty_ = true; }
  static bool CheckGameDataModified() { return game_data_dirty_; }
  static void MarkGameDataSaved() { game_data_dirty_ = false; }
  static void MarkSystemDataModified() { system_data_dirty_ = true; }
  static bool CheckSystemDataModified() { return system_data_dirty_; }
  static void MarkSystemDataSaved() { system_data_dirty_ = false; }

  // Whether the slot has a file.
  static bool Check(int index);
  // Reads a slot for the load screen, changing nothing. Empty when it is missing or unreadable.
  static std::optional<GameData> LoadGameData(int index);
  // Makes it the game in progress and merges its collections into the live ones.
  static bool LoadGameData(const GameData& gd);

  // Reads a slot's summary on a worker, which also runs the callback.
  static void GetInfo(int index, std::function<void(SlotInfo)> callback);
  // The same for a routine:  auto read = DataSaver::GetInfo(slot);  co_await read;  Show(read->Result());
  static std::shared_ptr<PendingRead<SlotInfo>> GetInfo(int index);
  // Reads, on a worker, the picture file that stands in for a slot's own thumbnail. Empty when there is none.
  static std::shared_ptr<PendingRead<Bytes>> ReadThumbnailFile(int index);
  static void JoinWorkers();

  // Writes the slot, then the system file if it is modified; only then is there a system callback. The callbacks run
  // before it returns, whatever the outcome. Answers whether everything was written.
  static bool SaveGameData(int index, Callback saveGameDataCallback = {}, Callback saveSystemDataCallback = {});
  static bool SaveSystemData(Callback saveSystemDataCallback = {});
  // The file steps of the two above, for bytes that are already enciphered.
  static bool SaveGameData(int index, std::span<const uint8_t> game_data);
  static bool SaveSystemData(std::span<const uint8_t> system_data);
  // Each writes only if its data is modified.
  static void TryAutoSave();
  static void TrySaveSystemData();
  // Deletes the system file and clears Initialized. The slots stay.
  static bool ClearSaveData();

  static std::optional<Bytes> Encrypt(std::span<const uint8_t> contents);
  static std::optional<Bytes> Decrypt(std::span<const uint8_t> contents);

  // Empty when a file exists but cannot be read.
  static std::optional<PackedData> LoadPackedData();
  // Puts the files back and takes over their collections and options. Unless all are readable, nothing is replaced.
  static bool SavePackedData(const PackedData& pd);

  // Sends the file operations through `disk` until DeInitialize.
  static void UseDisk(std::shared_ptr<Disk> disk);

  static std::unique_ptr<SaveData> data_instance_;  // see LiveSave()
  static inline bool Initialized = false;
  // There was a system file at start-up, or a slot has been written since.
  static inline bool HasExistingData = false;
  // The system file was unreadable at start-up and has been set aside. The title screen reports and clears it.
  static inline bool BrokenSystemData = false;
  // The last save of a slot with its callbacks found the slot's old file damaged and set it aside, so that the slot
  // is empty if the new file could not be written.
  static inline bool SlotSetAsideByLastSave = false;
  static inline SaveLoadAnimationDelegate PlaySaveAnimationCallback;
  static inline SaveLoadAnimationDelegate StopSaveAnimationCallback;

 private:
  static inline bool game_data_dirty_ = false;
  static inline bool system_data_dirty_ = false;
};
