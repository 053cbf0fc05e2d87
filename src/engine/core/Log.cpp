#include "engine/core/Log.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Listeners {
  std::recursive_mutex mutex;
  std::vector<const LogListener::Callback*> callbacks;
};

// Never destroyed: objects with static lifetime may log, or stop listening, on their way out.
Listeners& TheListeners() {
  static auto* listeners = new Listeners;
  return *listeners;
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
  Listeners& listeners = TheListeners();
  const std::lock_guard lock(listeners.mutex);
  for (const auto* callback : listeners.callbacks) (*callback)(level, message);
}

LogListener::LogListener(Callback callback) : callback_(std::move(callback)) {
  const std::lock_guard lock(TheListeners().mutex);
  TheListeners().callbacks.push_back(&callback_);
}

LogListener::~LogListener() {
  const std::lock_guard lock(TheListeners().mutex);
  std::erase(TheListeners().callbacks, &callback_);
}

}  // namespace engine
