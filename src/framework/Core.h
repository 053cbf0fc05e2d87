// Paths and files in the per-user data folder, where everything the game writes lives. Safe on any thread.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace VantorPlatform {

enum class FileMode { CreateNew, Create, Open, OpenOrCreate, Truncate, Append };
enum class FileAccess { Read, Write, ReadWrite };
// What others may do meanwhile. None is enforced with an advisory lock, which other streams respect.
enum class FileShare { None, Read, Write, ReadWrite };

// An open, buffered file. Every operation reports failure, so that a full disk is never taken for success.
class FileStream {
 public:
  explicit FileStream(std::FILE* file) : file_(file) {}
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;
  ~FileStream() { Close(); }

  bool Write(std::string_view bytes);
  std::optional<std::string> ReadToEnd();
  // Hands what is buffered to the system.
  bool Flush();
  // Waits until what was written is on the disk.
  bool Sync();
  bool Close();
  // For a last write where nothing else may run, such as a handler of a fatal signal; -1 once closed.
  int Descriptor() const { return file_ ? fileno(file_) : -1; }

 private:
  std::FILE* file_;
};

namespace Core {

std::string GetAbsoluteFilePathToUserData(std::string_view relative_path);
// Keeps the user-data folder for this process until it ends, so that two copies of the game never play on the same
// saves. Throws an engine::FatalError naming the folder when another copy has it, or when there is no folder for it.
// A folder that cannot be opened is not refused: the game plays on, and says so when it cannot save.
void ClaimUserData();
bool FileExistsAsUserData(std::string_view relative_path);
// Creates the folder when opening for writing. Null on any failure; only a failed open is logged.
std::unique_ptr<FileStream> GetFileStreamFromUserData(std::string_view relative_path, FileMode mode, FileAccess access,
                                                      FileShare share);
std::string RemoveInvalidCharactersForFilename(std::string_view input);
void SetWindowTitle(std::string_view title);

}  // namespace Core
}  // namespace VantorPlatform
