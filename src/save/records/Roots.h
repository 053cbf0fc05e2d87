// What a slot and the system file each hold. A root shares its parts with the live record rather than copying them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class GameplaySave;
struct ExtrasSave;
struct OptionsSave;

// Slot 0 is the auto-save; the player saves to 1 to 10.
inline constexpr int AUTO_SAVE_SLOT = 0;
inline constexpr int SLOT_COUNT = 11;

struct GameData {
  std::shared_ptr<GameplaySave> gameplay_save_;
  std::shared_ptr<ExtrasSave> extras_save_;
};

struct SystemData {
  std::shared_ptr<ExtrasSave> extras_save_;
  std::shared_ptr<OptionsSave> options_save_;
};

// Every save file as it lies on disk, still enciphered; absent where there is no such file.
struct PackedData {
  using File = std::optional<std::vector<uint8_t>>;

  std::array<File, SLOT_COUNT> gameplay_saves_;
  File system_save_;
};
