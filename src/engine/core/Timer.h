// One-shot calls after a delay in game seconds. None is made in the frame that asked for it, however short the delay.
#pragma once

#include <functional>

#include "engine/core/Ref.h"

namespace engine {

// Calls back once, unless the owner is gone by then.
void After(const Tracked& owner, double seconds, std::function<void()> callback);

// A pending call that can be replaced or cancelled, and that ends with this handle. A copy is idle.
class Timer {
 public:
  Timer() = default;
  Timer(const Timer&) {}
  Timer& operator=(const Timer&) = delete;

  // Replaces the pending call, if any. The timer is no longer active while its callback runs.
  void Start(double seconds, std::function<void()> callback);
  void Cancel();
  bool IsActive() const { return pending_ != nullptr; }

 private:
  Tracked owner_;
  Ref<Tracked> pending_;
};

// For the frame loop: makes the calls that are due, earliest first.
void RunDueTimers();
void CancelAllTimers();

}  // namespace engine
