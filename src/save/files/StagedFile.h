// Replaces a file so that, whenever the power goes, either the whole old or the whole new content is on disk.
#pragma once

#include <string>

#include "save/files/Disk.h"

// The new content lies, synced, in a staging file of this process until Commit renames it over PATH. Both steps
// throw std::system_error. The caller syncs the folder after its last commit.
class StagedFile {
 public:
  StagedFile(Disk& disk, Disk::Path path, std::span<const uint8_t> bytes);
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile();

  void Commit();

  // PATH.PID.new: a name of this process's own, so that two copies of the game never write into one file.
  static std::string StagingName(std::string_view name);
  // Whether a file of this name is a staging file of NAME, by any process.
  static bool IsStagingName(std::string_view file_name, std::string_view name);

 private:
  void Stage(std::span<const uint8_t> bytes);
  void Discard();

  Disk& disk_;
  Disk::Path path_;
  Disk::Path staged_path_;
  bool committed_ = false;
};
