#include "framework/Core.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unicode/utf8.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Display.h"
#include "engine/platform/Os.h"
#include "framework/Debug.h"

namespace VantorPlatform {
namespace {

int OpenFlags(FileMode mode, FileAccess access) {
  const int flags = O_CLOEXEC | (access == FileAccess::Read    ? O_RDONLY
                                 : access == FileAccess::Write ? O_WRONLY
                                                               : O_RDWR);
  switch (mode) {
    case FileMode::CreateNew: return flags | O_CREAT | O_EXCL;
    case FileMode::Create:
    case FileMode::OpenOrCreate: return flags | O_CREAT;
    case FileMode::Append: return flags | O_CREAT | O_APPEND;
    default: return flags;
  }
}

// A file system without locks is no reason to refuse the file.
bool Lock(int descriptor, FileShare share) {
  return flock(descriptor, LOCK_NB | (share == FileShare::None ? LOCK_EX : LOCK_SH)) == 0 || errno != EWOULDBLOCK;
}

std::FILE* OpenFile(const std::string& path, FileMode mode, FileAccess access, FileShare share) {
  constexpr mode_t ANYONE_THE_UMASK_ALLOWS = 0666;
  const int descriptor = open(path.c_str(), OpenFlags(mode, access), ANYONE_THE_UMASK_ALLOWS);
  if (descriptor < 0) return nullptr;
  // Emptied only after the lock is won, so that a refused open destroys nothing.
  const bool ready = Lock(descriptor, share) && (mode != FileMode::Create || ftruncate(descriptor, 0) == 0);
  const char* stream_mode = access == FileAccess::Read ? "rb" : access == FileAccess::Write ? "wb" : "r+b";
  std::FILE* file = ready ? fdopen(descriptor, stream_mode) : nullptr;
  if (!file) close(descriptor);
  return file;
}

// Malformed text, lone surrogates included, decodes to a negative value.
bool MayStandInFilename(UChar32 c) {
  constexpr std::string_view RESERVED = "\"*/:<>?\\|";
  const bool is_control = c < 0x20 || (c >= 0x7F && c < 0xA0);
  const bool is_reserved = c < 0x7F && RESERVED.find(static_cast<char>(c)) != RESERVED.npos;
  return !is_control && !is_reserved && !U_IS_UNICODE_NONCHAR(c);
}

}  // namespace

bool FileStream::Write(std::string_view bytes) {
  return file_ && (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size());
}

std::optional<std::string> FileStream::ReadToEnd() {
  if (!file_) return std::nullopt;
  std::string bytes;
  char chunk[BUFSIZ];
  while (const std::size_t count = std::fread(chunk, 1, sizeof chunk, file_)) bytes.append(chunk, count);
  if (std::ferror(file_)) return std::nullopt;
  return bytes;
}

bool FileStream::Flush() { return file_ && std::fflush(file_) == 0; }

bool FileStream::Sync() { return Flush() && fsync(fileno(file_)) == 0; }

bool FileStream::Close() { return !file_ || std::fclose(std::exchange(file_, nullptr)) == 0; }

std::string Core::GetAbsoluteFilePathToUserData(std::string_view relative_path) {
  std::string path(relative_path);
  std::ranges::replace(path, '\\', '/');
  path.erase(0, path.find_first_not_of('/'));
  return engine::Os::UserFolder() + "/" + path;
}

void Core::ClaimUserData() {
  static int claimed = -1;
  if (claimed >= 0) return;
  const std::string folder = engine::Os::UserFolder();
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    close(descriptor);
    throw engine::FatalError(
        fmt::format("Another copy of the game is already running on the saves in {}. Close it "
                    "first: two copies would write over each other's games.",
                    folder));
  }
  claimed = descriptor;  // held open, and so locked, until the process ends
}

bool Core::FileExistsAsUserData(std::string_view relative_path) {
  return engine::FileExists(GetAbsoluteFilePathToUserData(relative_path));
}

std::unique_ptr<FileStream> Core::GetFileStreamFromUserData(std::string_view relative_path, FileMode mode,
                                                            FileAccess access, FileShare share) {
  if (mode == FileMode::Truncate) return nullptr;
  const std::string path = GetAbsoluteFilePathToUserData(relative_path);
  if (mode == FileMode::Open && !engine::FileExists(path)) return nullptr;

  const auto folder = std::filesystem::path(path).parent_path();
  std::error_code reported_by_the_open;
  if (access != FileAccess::Read) {
    std::filesystem::create_directories(folder, reported_by_the_open);
  } else if (!std::filesystem::is_directory(folder, reported_by_the_open)) {
    return nullptr;
  }

  if (std::FILE* file = OpenFile(path, mode, access, share)) return std::make_unique<FileStream>(file);
  Debug::LogErrorFormat("In GetFileStream(), failed to open local file <{}> from user data.", relative_path);
  return nullptr;
}

std::string Core::RemoveInvalidCharactersForFilename(std::string_view input) {
  std::string name;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(input.data());
  for (std::size_t next = 0; next < input.size();) {
    const std::size_t start = next;
    UChar32 character = 0;
    U8_NEXT(bytes, next, input.size(), character);
    if (MayStandInFilename(character)) name.append(input, start, next - start);
  }
  return name;
}

void Core::SetWindowTitle(std::string_view title) { engine::Display::SetTitle(std::string(title)); }

}  // namespace VantorPlatform
