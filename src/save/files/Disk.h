// The single file operations that saving is made of. They are virtual so that a test can fail each one in turn.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

// Every operation throws std::system_error, naming the file, when it fails.
class Disk {
 public:
  using Path = std::filesystem::path;

  virtual ~Disk() = default;

  virtual std::vector<uint8_t> Read(const Path& path);
  // Answers a descriptor for a new, empty file.
  virtual int Create(const Path& path);
  virtual void Write(int descriptor, std::span<const uint8_t> bytes, const Path& path);
  virtual void Sync(int descriptor, const Path& path);
  // The descriptor is gone afterwards, failure or not.
  virtual void Close(int descriptor, const Path& path);
  virtual void Rename(const Path& from, const Path& to);
  virtual void SyncFolder(const Path& folder);
  // A missing file is no failure.
  virtual void Remove(const Path& path);
};
