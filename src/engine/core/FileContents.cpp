/*
 * Loads a file as one view of bytes, either copied into a string or mapped, depending on its size.
 * Mapped files are also entered in a fixed table of slots, which MappedFileAt searches by address.
 * Writers to the table take a mutex; the search relies on atomics alone, so it can run while a
 * fault is being handled.
 */
#include "engine/core/FileContents.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

// The mapped files, for the fault handler. A handful are mapped at a time (the music's bundle, the Chinese and Japanese
// faces); one past the last slot is not named, and still faults as before.
struct Mapping {
  // Null marks a free slot; size and path mean something only while this is set.
  std::atomic<const char*> start = nullptr;
  std::atomic<size_t> size = 0;
  std::array<char, 1024> path{};
};

std::array<Mapping, 32> mappings;
std::mutex mappings_mutex;

void Remember(const char* start, size_t size, const std::string& path) {
  const std::lock_guard lock(mappings_mutex);
  for (Mapping& mapping : mappings) {
    if (mapping.start.load(std::memory_order_acquire)) continue;
    // A path over 1023 bytes is cut to leave room for the terminator.
    const size_t length = std::min(path.size(), mapping.path.size() - 1);
    std::memcpy(mapping.path.data(), path.data(), length);
    mapping.path[length] = '\0';
    mapping.size.store(size, std::memory_order_relaxed);
    // Stored last, with release, so that a reader who sees the address also sees the size and path
    // written before it.
    mapping.start.store(start, std::memory_order_release);
    return;
  }
}

void Forget(const char* start) {
  const std::lock_guard lock(mappings_mutex);
  for (Mapping& mapping : mappings) {
    if (mapping.start.load(std::memory_order_acquire) == start) mapping.start.store(nullptr, std::memory_order_release);
  }
}

class OpenFile {
 public:
  // Without O_NONBLOCK, opening a pipe would wait for a writer before Open could find that it is
  // no regular file.
  explicit OpenFile(const std::string& path) : descriptor_(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  int Descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

// Fills the string up to the size it came with, carrying on after short reads and interrupted
// calls. False means a real read error.
bool ReadWhole(int descriptor, std::string& bytes) {
  for (size_t filled = 0; filled < bytes.size();) {
    const ssize_t count = read(descriptor, bytes.data() + filled, bytes.size() - filled);
    if (count < 0 && errno == EINTR) continue;
    // Cut short since it was measured: what is there is read, and the readers find it truncated.
    if (count == 0) bytes.resize(filled);
    if (count <= 0) return count == 0;
    filled += static_cast<size_t>(count);
  }
  return true;
}

}  // namespace

std::unique_ptr<const FileContents> FileContents::Open(const std::string& path) {
  const OpenFile file(path);
  struct stat status {};
  if (file.Descriptor() < 0 || fstat(file.Descriptor(), &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
  std::unique_ptr<FileContents> contents(new FileContents);
  const auto size = static_cast<uint64_t>(status.st_size);
  // An empty file takes this branch too, which matters because mmap refuses a length of zero.
  if (size < MAPPED_FROM_BYTES) {
    contents->read_.resize(size);
    if (!ReadWhole(file.Descriptor(), contents->read_)) return nullptr;
    // Set after reading, as ReadWhole may have shortened the string. The view stays good because
    // the object is on the heap and cannot be copied.
    contents->bytes_ = contents->read_;
    return contents;
  }
  // The mapping outlasts the descriptor, which closes when this function returns.
  const void* start = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.Descriptor(), 0);
  if (start == MAP_FAILED) return nullptr;
  contents->bytes_ = {static_cast<const char*>(start), size};
  contents->mapped_ = true;
  Remember(contents->bytes_.data(), size, path);
  return contents;
}

FileContents::~FileContents() {
  if (!mapped_) return;
  // Must come before munmap: once the range is free, another thread could map a file at the same
  // address, and its entry would be erased instead.
  Forget(bytes_.data());
  munmap(const_cast<char*>(bytes_.data()), bytes_.size());
}

const char* MappedFileAt(const void* address) {
  const auto* byte = static_cast<const char*>(address);
  for (const Mapping& mapping : mappings) {
    const char* start = mapping.start.load(std::memory_order_acquire);
    if (start && byte >= start && byte < start + mapping.size.load(std::memory_order_relaxed)) {
      return mapping.path.data();
    }
  }
  return nullptr;
}

}  // namespace engine
