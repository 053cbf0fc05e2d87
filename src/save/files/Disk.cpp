/*
 * Wraps the POSIX file calls so that a failure becomes a std::system_error naming the action and
 * the path. To replace a file durably, the steps go in the order Create, Write, Sync, Close,
 * Rename, SyncFolder: the contents must reach the disk before the new name does.
 */
#include "save/files/Disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace {

// Hundreds of times a full slot; anything larger is some other file, and not worth the memory.
constexpr off_t LARGEST_SAVE_FILE = 64 << 20;
// The process's umask narrows this: with 022 the file gets 0644.
constexpr mode_t FILE_MODE = 0666;

// The default argument reads errno at the call, before building the message can change it.
[[noreturn]] void Fail(const char* action, const Disk::Path& path, int error = errno) {
  throw std::system_error(error, std::generic_category(), std::string("cannot ") + action + " " + path.string());
}

// Closes the descriptor on every way out, including a throw. If opening fails, the destructor does
// not run, as there is nothing to close.
class OpenFile {
 public:
  OpenFile(const Disk::Path& path, int flags) : descriptor_(open(path.c_str(), flags | O_CLOEXEC)) {
    if (descriptor_ < 0) Fail("open", path);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { close(descriptor_); }

  int Descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

}  // namespace

std::vector<uint8_t> Disk::Read(const Path& path) {
  const OpenFile file(path, O_RDONLY | O_NONBLOCK);  // a pipe of that name must not hang the game
  struct stat status {};
  if (fstat(file.Descriptor(), &status) != 0) Fail("read", path);
  if (!S_ISREG(status.st_mode)) Fail("read", path, EINVAL);
  if (status.st_size > LARGEST_SAVE_FILE) Fail("read", path, EFBIG);

  std::vector<uint8_t> bytes(static_cast<size_t>(status.st_size));
  for (size_t filled = 0; filled < bytes.size();) {
    const ssize_t count = read(file.Descriptor(), bytes.data() + filled, bytes.size() - filled);
    // The file has become shorter since fstat measured it; without this the loop would never end.
    if (count == 0) Fail("read", path, EIO);
    if (count < 0 && errno != EINTR) Fail("read", path);
    if (count > 0) filled += static_cast<size_t>(count);
  }
  return bytes;
}

int Disk::Create(const Path& path) {
  // Empties an existing file at once. The caller owns the descriptor and must pass it to Close.
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, FILE_MODE);
  if (descriptor < 0) Fail("create", path);
  return descriptor;
}

void Disk::Write(int descriptor, std::span<const uint8_t> bytes, const Path& path) {
  while (!bytes.empty()) {
    const ssize_t count = write(descriptor, bytes.data(), bytes.size());
    if (count < 0 && errno != EINTR) Fail("write", path);
    // A write may take only part: of 10 bytes with 4 accepted, the last 6 go round again.
    if (count > 0) bytes = bytes.subspan(static_cast<size_t>(count));
  }
}

void Disk::Sync(int descriptor, const Path& path) {
  if (fsync(descriptor) != 0) Fail("sync", path);
}

void Disk::Close(int descriptor, const Path& path) {
  // Not retried after EINTR: on Linux the descriptor is already released, and its number may
  // belong to another file.
  if (close(descriptor) != 0 && errno != EINTR) Fail("close", path);
}

void Disk::Rename(const Path& from, const Path& to) {
  // Replaces an existing target in one step, provided both paths are on the same file system.
  if (std::rename(from.c_str(), to.c_str()) != 0) Fail("rename", from);
}

void Disk::SyncFolder(const Path& folder) {
  const OpenFile directory(folder, O_RDONLY | O_DIRECTORY);
  // Some file systems cannot sync a folder at all, and saving must still work on them.
  if (fsync(directory.Descriptor()) != 0 && errno != EINVAL) Fail("sync", folder);
}

void Disk::Remove(const Path& path) {
  // A file that is already gone counts as deleted.
  if (unlink(path.c_str()) != 0 && errno != ENOENT) Fail("delete", path);
}
