// The container of a bundle: a file of named entries, read whole or mapped (FileContents.h).
// tools/content/bundle.py writes it and gives its layout.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FileContents.h"

namespace engine {

enum class EntryKind : uint32_t {
  Text = 1,
  Picture,
  Sprite,
  TrimTable,
  Material,
  Font,
  Sound,
  Skeleton,
  Scene,
  Manifest,
};

// Its views point into the archive's bytes.
struct ArchiveEntry {
  EntryKind kind;
  std::string_view name;
  std::string_view properties;  // lines of name=value
  std::string_view data;
  uint32_t checksum;

  // Reads all of the data, so it is left until the entry is wanted.
  bool IsIntact() const;
  // Empty when absent.
  std::string_view Property(std::string_view property) const;
};

// Never changes once open, so any thread may read it.
class Archive {
 public:
  // Null when there is no such file; null with an error in the log when it is not a whole archive.
  static std::shared_ptr<const Archive> Open(const std::string& path, uint64_t offset);
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
  ~Archive();

  const std::string& Path() const { return path_; }
  const ArchiveEntry* Find(std::string_view name, EntryKind kind) const;
  // In name order.
  std::span<const ArchiveEntry> StartingWith(std::string_view prefix) const;

 private:
  explicit Archive(std::string path) : path_(std::move(path)) {}

  bool ReadIndex(uint64_t offset);

  std::string path_;
  std::unique_ptr<const FileContents> contents_;
  std::vector<ArchiveEntry> entries_;
};

}  // namespace engine
