// The bytes of a content file that is read in place: a bundle or a font. A small file is read into memory, so that
// nothing done to it on disk while the game runs can reach the game; a large one is mapped, so that only what is read
// of it costs memory. An updater that cuts a mapped file short under the running game makes a later read of it fault:
// the fault handler asks MappedFileAt which file that was, and says so instead of crashing unexplained.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class FileContents {
 public:
  // Files from this size on are mapped.
  static constexpr uint64_t MAPPED_FROM_BYTES = uint64_t{4} << 20;

  // Null when the file cannot be opened, is no plain file or cannot be read or mapped. Never blocks on a pipe.
  static std::unique_ptr<const FileContents> Open(const std::string& path);
  FileContents(const FileContents&) = delete;
  FileContents& operator=(const FileContents&) = delete;
  ~FileContents();

  std::string_view Bytes() const { return bytes_; }
  bool IsMapped() const { return mapped_; }

 private:
  FileContents() = default;

  std::string read_;
  std::string_view bytes_;
  bool mapped_ = false;
};

// The path of the mapped file whose bytes lie at the address, or null. Safe in a signal handler: it neither locks nor
// allocates.
const char* MappedFileAt(const void* address);

}  // namespace engine
