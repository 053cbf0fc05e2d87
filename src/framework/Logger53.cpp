#include "framework/Logger53.h"

#include <execinfo.h>
#include <fmt/chrono.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "engine/core/FileContents.h"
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
  // Writes the buffered entries at least every FLUSH_INTERVAL, so that a kill or a hang loses no more than that.
  std::jthread flusher;
  // Last, so that it stops listening before the file goes.
  std::optional<engine::LogListener> listener;
} state;

float SecondsSinceStart() { return static_cast<float>(engine::Time::Real()); }

// A quit asked for from outside (SIGINT, SIGTERM) is the engine's to handle; these end the program, the last three
// by their default action from outside: a closed terminal, a quit key, a stray signal.
constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGHUP, SIGQUIT, SIGUSR1};
constexpr int FATAL_SIGNAL_COUNT = std::size(FATAL_SIGNALS);
// Their names as the C library gives them, kept here since it may allocate for them.
constexpr std::string_view FATAL_SIGNAL_NAMES[] = {
    "Segmentation fault",   "Bus error", "Illegal instruction", "Floating point exception", "Aborted", "Hangup", "Quit",
    "User defined signal 1"};
static_assert(std::size(FATAL_SIGNAL_NAMES) == FATAL_SIGNAL_COUNT);
// What each did before, which it does again once the log is written: a sanitizer's report, or the default end.
struct sigaction earlier_actions[FATAL_SIGNAL_COUNT];
bool watching = false;

void WriteAll(int descriptor, std::string_view text) {
  while (!text.empty()) {
    const ssize_t count = write(descriptor, text.data(), text.size());
    if (count <= 0) return;
    text.remove_prefix(static_cast<size_t>(count));
  }
}

// What the fault handler writes with: a signal may come at any moment, in the middle of malloc too, so nothing there
// allocates or takes a lock that the interrupted code may hold. Text is gathered in a fixed buffer, cut at its end.
class SignalLine {
 public:
  SignalLine& operator<<(std::string_view text) {
    const size_t count = std::min(text.size(), sizeof text_ - length_);
    std::memcpy(text_ + length_, text.data(), count);
    length_ += count;
    return *this;
  }
  SignalLine& operator<<(unsigned long number) {
    char digits[24];
    char* first = std::end(digits);
    do *--first = static_cast<char>('0' + number % 10);
    while ((number /= 10) != 0);
    return *this << std::string_view(first, static_cast<size_t>(std::end(digits) - first));
  }
  // Seconds as the log writes them elsewhere, to the millisecond: "0", "1.5", "12.034".
  SignalLine& Seconds(double seconds) {
    const auto milliseconds = static_cast<unsigned long>(std::max(seconds, 0.0) * 1000 + 0.5);
    *this << milliseconds / 1000;
    const unsigned long rest = milliseconds % 1000;
    if (rest != 0) {
      char decimals[] = {'.', static_cast<char>('0' + rest / 100), static_cast<char>('0' + rest / 10 % 10),
                         static_cast<char>('0' + rest % 10)};
      size_t count = std::size(decimals);
      while (decimals[count - 1] == '0') --count;
      *this << std::string_view(decimals, count);
    }
    return *this;
  }
  std::string_view Text() const { return {text_, length_}; }

 private:
  char text_[1280];
  size_t length_ = 0;
};

// A content file that was cut short or rewritten under the running game, read where it was mapped: no fault of the
// game's, so it ends as a refusal does, with the file named on standard error and in the log, and no crash.
[[noreturn]] void EndForChangedFile(const char* path) {
  SignalLine text;
  text << "The game cannot go on: " << std::string_view(path)
       << " was cut short or changed on disk while the game ran. Start the game again once it is whole.\n";
  WriteAll(STDERR_FILENO, text.Text());
  if (state.file) {
    if (state.file_mutex.try_lock()) state.file->Flush();
    SignalLine stamp;
    stamp << "[Exception][";
    stamp.Seconds(SecondsSinceStart()) << "] ";
    WriteAll(state.file->Descriptor(), stamp.Text());
    WriteAll(state.file->Descriptor(), text.Text());
    fsync(state.file->Descriptor());
  }
  _exit(EXIT_FAILURE);
}

std::string_view SignalName(int signal) {
  for (int i = 0; i < FATAL_SIGNAL_COUNT; ++i) {
    if (FATAL_SIGNALS[i] == signal) return FATAL_SIGNAL_NAMES[i];
  }
  return "Unknown signal";
}

// Writes what it can: the buffer, when no other thread is in the middle of an entry, and a line naming the signal.
// Then the signal does what it would have done.
void OnFatalSignal(int signal, siginfo_t* info, void*) {
  if (const char* changed = signal == SIGBUS && info ? engine::MappedFileAt(info->si_addr) : nullptr) {
    EndForChangedFile(changed);
  }
  for (int i = 0; i < FATAL_SIGNAL_COUNT; ++i) {
    if (FATAL_SIGNALS[i] == signal) sigaction(signal, &earlier_actions[i], nullptr);
  }
  const bool locked = state.file_mutex.try_lock();
  if (state.file) {
    if (locked) state.file->Flush();
    SignalLine line;
    line << "[Exception][";
    line.Seconds(SecondsSinceStart()) << "] Fatal signal " << static_cast<unsigned long>(signal) << " ("
                                      << SignalName(signal) << "),";
    const int descriptor = state.file->Descriptor();
    WriteAll(descriptor, line.Text());
    constexpr int MAX_FRAMES = 32;
    void* frames[MAX_FRAMES];
    backtrace_symbols_fd(frames, backtrace(frames, MAX_FRAMES), descriptor);
    WriteAll(descriptor, "\n");
    fsync(descriptor);
  }
  raise(signal);
}

void WatchFatalSignals(bool watch) {
  if (std::exchange(watching, watch) == watch) return;
  if (watch) {
    // The first backtrace loads the unwinder, which allocates: done here, it is never first in the handler.
    void* frame;
    backtrace(&frame, 1);
  }
  for (int i = 0; i < FATAL_SIGNAL_COUNT; ++i) {
    if (!watch) {
      sigaction(FATAL_SIGNALS[i], &earlier_actions[i], nullptr);
      continue;
    }
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_SIGINFO;
    sigaction(FATAL_SIGNALS[i], &action, &earlier_actions[i]);
  }
}

void FlushEveryInterval(std::stop_token stop) {
  std::mutex mutex;
  std::condition_variable_any wake;
  std::unique_lock lock(mutex);
  while (!stop.stop_requested()) {
    wake.wait_for(lock, stop, FLUSH_INTERVAL, [] { return false; });
    Flush();
  }
}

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
  state.flusher = std::jthread(FlushEveryInterval);
  WatchFatalSignals(true);
}

void Release() {
  WatchFatalSignals(false);
  state.flusher = {};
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
