/*
 * Collects error and exception messages from the engine's log under a mutex until a test takes
 * them; those left at destruction become test failures.
 */
#include "support/LogWatch.h"

#include <gtest/gtest.h>

#include "engine/core/Strings.h"

LogWatch::LogWatch()
    : listener_([this](engine::LogLevel level, std::string_view message) {
        const std::lock_guard lock(mutex_);
        if (level == engine::LogLevel::Error || level == engine::LogLevel::Exception) errors_.emplace_back(message);
      }) {}

int LogWatch::Take(std::string_view part) {
  const std::lock_guard lock(mutex_);
  return static_cast<int>(std::erase_if(errors_, [&](const auto& error) { return engine::Contains(error, part); }));
}

std::vector<std::string> LogWatch::TakeAll() {
  const std::lock_guard lock(mutex_);
  return std::exchange(errors_, {});
}

void LogWatch::FailOnErrors() {
  // TakeAll empties the list, so a later call does not report the same errors twice.
  for (const auto& error : TakeAll()) ADD_FAILURE() << "Error in the log: " << error;
}
