#include "framework/Logger53.h"

#include <execinfo.h>
#include <fmt/chrono.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/Time.h"
#include "framework/Core.h"
#include "framework/Debug.h"

namespace VantorPlatform::Logger53 {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

struct State {
  bool has_initialized = false;
  std::string relative_path;
  std::mutex file_mutex;
  std::unique_ptr<FileStream> file;
  // Last, so that it stops listening before the file goes.
  std::optional<engine::LogListener> listener;
} state;

float SecondsSinceStart() { return static_cast<float>(engine::Time::Real()); }

// One frame a line, as module and offset: addr2line turns them into source lines.
std::string StackTrace() {
  constexpr int MAX_FRAMES = 16;
  void* frames[MAX_FRAMES];
  const int count = backtrace(frames, MAX_FRAMES);
  const std::unique_ptr<char*, void (*)(void*)> names(backtrace_symbols(frames, count), std::free);
  std::string trace;
  for (int i = 0; names && i < count; ++i) trace += fmt::format("{}{}", i ? "\n" : "", names.get()[i]);
  return trace;
}

// Failures go unreported: the log is where they would go.
void LogCallback(LogLevel level, std::string_view message) {
  const std::lock_guard lock(state.file_mutex);
  if (!state.file) return;
  if (level == LogLevel::Error || level == LogLevel::Exception) {
    const char* type = level == LogLevel::Error ? "Error" : "Exception";
    state.file->Write(fmt::format("[{0}][{1}] {2},{3}\n", type, SecondsSinceStart(), message, StackTrace()));
    state.file->Flush();
  } else {
    const char* type = level == LogLevel::Warning ? "Warning" : "Log";
    state.file->Write(fmt::format("[{0}][{1}] {2}\r\n\n", type, SecondsSinceStart(), message));
  }
}

void DeleteOldLogs(const fs::path& folder, int reserved_count) {
  std::error_code error;
  std::vector<std::pair<fs::file_time_type, fs::path>> logs;
  for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
    if (entry->path().native().ends_with(".log")) logs.emplace_back(entry->last_write_time(error), entry->path());
  }
  std::ranges::sort(logs);
  for (int i = 0; i < std::ssize(logs) - reserved_count; ++i) fs::remove(logs[i].second, error);
}

std::string LocalTimeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(engine::Time::UtcNow());
  return fmt::format("{:%Y_%m_%d_%H_%M_%S}", fmt::localtime(now));
}

}  // namespace

void Init(std::string_view game_name) {
  if (std::exchange(state.has_initialized, true)) return;
  DeleteOldLogs(Core::GetAbsoluteFilePathToUserData(SubDirectoryOfLogs), MAX_REPORT);

  state.relative_path = fmt::format("{0}{1}_{2}.log", SubDirectoryOfLogs, game_name, LocalTimeStamp());
  auto file =
      Core::GetFileStreamFromUserData(state.relative_path, FileMode::Create, FileAccess::ReadWrite, FileShare::Read);
  if (!file) {
    Debug::LogErrorFormat("Failed to get FileStream for log file <{0}>", state.relative_path);
    return;
  }
  {
    const std::lock_guard lock(state.file_mutex);
    state.file = std::move(file);
  }
  state.listener.emplace(LogCallback);
}

void Release() {
  state.listener.reset();
  state.has_initialized = false;
  const std::lock_guard lock(state.file_mutex);
  if (state.file) state.file->Write(fmt::format("[Log][{0}] Logger53 released.\n", SecondsSinceStart()));
  state.file.reset();
}

void Flush() {
  const std::lock_guard lock(state.file_mutex);
  if (state.file) state.file->Flush();
}

std::string RelativePathToLogFile() { return state.relative_path; }

}  // namespace VantorPlatform::Logger53
