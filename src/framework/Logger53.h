// Copies the log into one file per run under "Logs/" in the user folder. Entries may come from any thread. While the
// file is open, a fatal signal writes what is buffered and a line naming the signal before the program dies.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace VantorPlatform::Logger53 {

inline constexpr std::string_view SubDirectoryOfLogs = "Logs/";
// How many files of earlier runs survive start-up.
inline constexpr int MAX_REPORT = 20;

// Does nothing when called again before Release, even if no file could be opened.
void Init(std::string_view game_name);
void Release();
// Errors are written at once; other entries wait in a buffer until this is called, or at most FLUSH_INTERVAL.
void Flush();
inline constexpr std::chrono::milliseconds FLUSH_INTERVAL{1000};
// Empty before Init.
std::string RelativePathToLogFile();

}  // namespace VantorPlatform::Logger53
