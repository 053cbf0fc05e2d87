// Replaces a file so that, whenever the power goes, either the whole old or the whole new content is on disk.
#pragma once

#include "save/files/Disk.h"

// The new content lies, synced, in PATH.new until Commit renames it over PATH. Both steps throw std::system_error.
class StagedFile {
 public:
  StagedFile(Disk& disk, Disk::Path path, std::span<const uint8_t> bytes);
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile();

  void Commit();

 private:
  void Stage(std::span<const uint8_t> bytes);
  void Discard();

  Disk& disk_;
  Disk::Path path_;
  Disk::Path staged_path_;
  bool committed_ = false;
};
