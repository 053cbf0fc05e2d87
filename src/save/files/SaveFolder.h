// The save files in one folder: their names, and the road between records and enciphered bytes on disk.
// A failed operation throws. It holds no changing state, so a copy may be used on any thread.
#pragma once

#include <memory>
#include <string>

#include "save/SlotInfo.h"
#include "save/files/Disk.h"
#include "save/files/SaveCipher.h"
#include "save/format/SaveCodec.h"

class SaveFolder {
 public:
  using Bytes = std::vector<uint8_t>;
  using ByteView = std::span<const uint8_t>;

  static constexpr std::string_view SYSTEM_DATA_FILE_NAME = "systemdata.aes";
  static std::string GameFileName(int slot);
  // Only ever read, for a slot that has no thumbnail of its own.
  static std::string ShotFileName(int slot);

  SaveFolder(Disk::Path folder, SaveCipher cipher, std::shared_ptr<Disk> disk)
      : folder_(std::move(folder)), cipher_(cipher), disk_(std::move(disk)) {}

  // Never throws. A file that cannot even be looked for counts as present, so that it is not taken for a fresh start.
  bool Exists(std::string_view name) const;
  std::optional<Bytes> ReadIfPresent(std::string_view name) const;
  struct NamedBytes {
    std::string_view name;
    ByteView bytes;
  };
  // Stages every file before it replaces the first, then replaces them in the order given. A failure before the
  // first replacement changes nothing; a folder that cannot be synced afterwards is logged, since every file is in
  // place by then. `replaced`, when given, counts the files replaced, also when a later one fails.
  void Replace(std::span<const NamedBytes> files, size_t* replaced = nullptr) const;
  void Replace(std::string_view name, ByteView bytes) const { Replace({{NamedBytes{name, bytes}}}); }
  // Removes what writers that were killed left half-written. Only while no other copy of the game uses the folder.
  void RemoveStaged() const;
  void Remove(std::string_view name) const;
  // Renames the file to NAME.broken, or NAME.broken2 and so on when that is taken, and answers the new name.
  std::string SetAside(std::string_view name) const;
  // Sets the slot's file aside when it is there and its bytes hold no game, or it is too large or no file to be a save.
  // Answers whether it did. Throws, leaving the file alone, when it cannot be opened or read.
  bool SetAsideIfDamaged(int slot) const;

  // The bytes of a file that holds these records.
  Bytes Seal(const GameData& game) const { return Encipher(EncodeSave(game)); }
  Bytes Seal(const SystemData& system) const { return Encipher(EncodeSave(system)); }
  GameData ReadGame(int slot) const;
  SystemData ReadSystem() const;
  SlotInfo ReadInfo(int slot) const;

  PackedData Pack() const;
  // Checks and stages every file before it replaces the first. Answers what the system file holds, if there is one.
  std::optional<SystemData> Unpack(const PackedData& packed) const;

 private:
  Bytes Encipher(Bytes plain) const;
  template <class Decode>
  auto Open(std::string_view name, ByteView file, Decode decode) const;

  Disk::Path folder_;
  SaveCipher cipher_;
  std::shared_ptr<Disk> disk_;
};
