/*
 * Reads and writes whole files, reporting failure through the return value. Reading measures the
 * file first, so the limit is checked before memory is taken.
 */
#include "engine/core/Files.h"

#include <filesystem>
#include <fstream>

namespace engine {

std::optional<std::string> ReadFile(const std::string& path) { return ReadSmallFile(path, UINTMAX_MAX); }

std::optional<std::string> ReadSmallFile(const std::string& path, uintmax_t most_bytes) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > most_bytes) return std::nullopt;
  std::string bytes(size, '\0');
  std::ifstream file(path, std::ios::binary);
  // Fails if the file has shrunk since it was measured; an empty file succeeds with an empty
  // string.
  if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
}

bool WriteFile(const std::string& path, std::string_view bytes) {
  std::error_code ignored;
  // An error here is ignored because a missing folder makes the write itself fail.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is buffered, so a full disk shows up in the check below.
  file.close();
  return !file.fail();
}

bool FileExists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

}  // namespace engine
