// The engine log. Any thread may write; listeners (the log file, the tests) hear one line at a time.
#pragma once

#include <fmt/core.h>

#include <functional>
#include <stdexcept>
#include <string_view>

namespace engine {

// An exception is an error that stopped what was under way.
enum class LogLevel { Info, Warning, Error, Exception };

void Log(LogLevel level, std::string_view message);

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

// Hears the log for as long as it lives. The callback runs under the log's lock, on the thread that logged.
class LogListener {
 public:
  using Callback = std::function<void(LogLevel, std::string_view)>;

  explicit LogListener(Callback callback);
  LogListener(const LogListener&) = delete;
  LogListener& operator=(const LogListener&) = delete;
  ~LogListener();

 private:
  Callback callback_;
};

// Something that the game cannot start with: malformed content, no display. The text is shown to the person, so it
// names the file, the place and what was expected. The program's entry point catches it and exits non-zero.
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
