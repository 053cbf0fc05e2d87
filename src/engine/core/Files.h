// Whole files in and out, as bytes in a string. Any thread may use these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::optional<std::string> ReadFile(const std::string& path);
// Nothing, unread, when the file holds more than `most_bytes`: for files that are small when they are sound, such as
// settings, so that a huge or damaged one costs no memory.
std::optional<std::string> ReadSmallFile(const std::string& path, uintmax_t most_bytes);

// Makes the folder if it is missing. Not safe against a crash half way: saves have a writer of their own.
[[nodiscard]] bool WriteFile(const std::string& path, std::string_view bytes);

bool FileExists(const std::string& path);

}  // namespace engine
