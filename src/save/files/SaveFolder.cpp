#include "save/files/SaveFolder.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include <list>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "save/files/StagedFile.h"
#include "save/records/GameplaySave.h"

namespace {

constexpr std::string_view GAME_DATA_FILE_NAME = "gamedata{:02}.aes";
constexpr std::string_view GAME_SHOT_FILE_NAME = "gamedata{:02}.png";

}  // namespace

std::string SaveFolder::GameFileName(int slot) { return fmt::format(GAME_DATA_FILE_NAME, slot); }

std::string SaveFolder::ShotFileName(int slot) { return fmt::format(GAME_SHOT_FILE_NAME, slot); }

bool SaveFolder::Exists(std::string_view name) const {
  std::error_code error;
  return std::filesystem::status(folder_ / name, error).type() != std::filesystem::file_type::not_found;
}

std::optional<SaveFolder::Bytes> SaveFolder::ReadIfPresent(std::string_view name) const {
  if (!Exists(name)) return std::nullopt;
  return disk_->Read(folder_ / name);
}

void SaveFolder::Replace(std::span<const NamedBytes> files, size_t* replaced) const {
  if (replaced) *replaced = 0;
  std::filesystem::create_directories(folder_);
  std::list<StagedFile> staged;
  for (const auto& [name, bytes] : files) staged.emplace_back(*disk_, folder_ / name, bytes);
  for (StagedFile& file : staged) {
    file.Commit();
    if (replaced) ++*replaced;
  }
  try {
    disk_->SyncFolder(folder_);
  } catch (const std::system_error& failure) {
    engine::LogError("{}", failure.what());
  }
}

void SaveFolder::RemoveStaged() const {
  std::array<std::string, SLOT_COUNT + 1> names;
  names[0] = SYSTEM_DATA_FILE_NAME;
  for (int slot = 0; slot < SLOT_COUNT; ++slot) names[slot + 1] = GameFileName(slot);
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder_, error), end; !error && entry != end; entry.increment(error)) {
    const std::string file_name = entry->path().filename().string();
    if (std::ranges::any_of(names,
                            [&](const std::string& name) { return StagedFile::IsStagingName(file_name, name); })) {
      disk_->Remove(entry->path());
    }
  }
}

void SaveFolder::Remove(std::string_view name) const { disk_->Remove(folder_ / name); }

std::string SaveFolder::SetAside(std::string_view name) const {
  if (!Exists(name)) return {};
  std::string aside = fmt::format("{}.broken", name);
  for (int number = 2; std::filesystem::exists(folder_ / aside); ++number) {
    aside = fmt::format("{}.broken{}", name, number);
  }
  disk_->Rename(folder_ / name, folder_ / aside);
  return aside;
}

SaveFolder::Bytes SaveFolder::Encipher(Bytes plain) const {
  std::optional<Bytes> file = cipher_.Encrypt(std::move(plain));
  if (!file) throw std::runtime_error("the save data cannot be enciphered");
  return std::move(*file);
}

template <class Decode>
auto SaveFolder::Open(std::string_view name, ByteView file, Decode decode) const {
  try {
    const std::optional<Bytes> plain = cipher_.Decrypt(file);
    if (!plain) throw std::runtime_error("it cannot be deciphered");
    return decode(*plain);
  } catch (const std::runtime_error& failure) {
    throw std::runtime_error(fmt::format("{} is unreadable: {}", name, failure.what()));
  }
}

bool SaveFolder::SetAsideIfDamaged(int slot) const {
  const std::string name = GameFileName(slot);
  std::string failure;
  try {
    const std::optional<Bytes> file = ReadIfPresent(name);
    if (!file) return false;
    Open(name, *file, DecodeGameData);
    return false;
  } catch (const std::system_error& unreadable) {
    // Too many open files or a failing disk say nothing of the file, which may hold a sound game: the save fails and
    // the file stays. What is no save by its kind or its size is no game, and may still be moved out of the way.
    if (unreadable.code() != std::errc::invalid_argument && unreadable.code() != std::errc::file_too_large) throw;
    failure = unreadable.what();
  } catch (const std::runtime_error& undecodable) {
    failure = undecodable.what();
  }
  engine::LogError("{}; it is kept as {}", failure, SetAside(name));
  return true;
}

GameData SaveFolder::ReadGame(int slot) const {
  const std::string name = GameFileName(slot);
  return Open(name, disk_->Read(folder_ / name), DecodeGameData);
}

SystemData SaveFolder::ReadSystem() const {
  return Open(SYSTEM_DATA_FILE_NAME, disk_->Read(folder_ / SYSTEM_DATA_FILE_NAME), DecodeSystemData);
}

SlotInfo SaveFolder::ReadInfo(int slot) const {
  const auto [game, extras] = ReadGame(slot);
  SaveTime saved_time{game->saved_time_};
  if (saved_time.ticks == 0 || !saved_time.IsValid()) {
    const auto written = std::filesystem::last_write_time(folder_ / GameFileName(slot));
    saved_time = SaveTime::Local(std::chrono::file_clock::to_sys(written));
  }
  return {saved_time, static_cast<int>(game->PlaySeconds), game->Ending, extras->ScreenshotType,
          std::move(extras->ScreenshotData)};
}

PackedData SaveFolder::Pack() const {
  PackedData packed;
  packed.system_save_ = ReadIfPresent(SYSTEM_DATA_FILE_NAME);
  for (int slot = 0; slot < SLOT_COUNT; ++slot) packed.gameplay_saves_[slot] = ReadIfPresent(GameFileName(slot));
  return packed;
}

std::optional<SystemData> SaveFolder::Unpack(const PackedData& packed) const {
  std::array<std::string, SLOT_COUNT> names;
  std::vector<NamedBytes> files;
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    const PackedData::File& file = packed.gameplay_saves_[slot];
    if (!file) continue;
    names[slot] = GameFileName(slot);
    Open(names[slot], *file, DecodeGameData);
    files.push_back({names[slot], *file});
  }
  std::optional<SystemData> system;
  if (packed.system_save_) {
    system = Open(SYSTEM_DATA_FILE_NAME, *packed.system_save_, DecodeSystemData);
    files.push_back({SYSTEM_DATA_FILE_NAME, *packed.system_save_});
  }
  Replace(files);
  return system;
}
