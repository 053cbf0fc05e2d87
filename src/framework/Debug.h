// The game's error log. Entries reach the log file through Logger53.
#pragma once

#include <utility>

#include "engine/core/Log.h"

namespace VantorPlatform::Debug {

template <class Message>
void LogError(const Message& message) {
  engine::LogError("{}", message);
}

template <class... Args>
void LogErrorFormat(fmt::format_string<Args...> format, Args&&... args) {
  engine::LogError(format, std::forward<Args>(args)...);
}

}  // namespace VantorPlatform::Debug
