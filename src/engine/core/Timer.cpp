/*
 * Keeps pending calls in one vector sorted by due time, and makes those at the front once they are
 * due. A call whose owner reference has become null is dropped unmade. Timer passes its own
 * `owner_` as the owner, so expiring the references to that cancels its call.
 */
#include "engine/core/Timer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Time.h"

namespace engine {
namespace {

struct Call : Tracked {
  Ref<const Tracked> owner;
  double due = 0;
  std::uint64_t asked_in_frame = 0;
  std::function<void()> callback;
};

// Earliest first; calls due at the same moment keep the order in which they were asked for.
std::vector<std::unique_ptr<Call>> calls;

Call* Schedule(const Tracked& owner, double seconds, std::function<void()> callback) {
  auto call = std::make_unique<Call>();
  call->owner = &owner;
  // A negative delay counts as zero, so no new call is due before the present moment.
  call->due = Time::Now() + (seconds > 0 ? seconds : 0);
  call->asked_in_frame = Time::Frame();
  call->callback = std::move(callback);
  // Lands behind equals: a new 2 among 1, 2, 2, 3 goes just before the 3.
  const auto place = std::ranges::upper_bound(calls, call->due, {}, &Call::due);
  return calls.insert(place, std::move(call))->get();
}

}  // namespace

void After(const Tracked& owner, double seconds, std::function<void()> callback) {
  Schedule(owner, seconds, std::move(callback));
}

void Timer::Start(double seconds, std::function<void()> callback) {
  Cancel();
  pending_ = Schedule(owner_, seconds, std::move(callback));
}

void Timer::Cancel() {
  owner_.ExpireRefs();
  pending_ = nullptr;
}

void RunDueTimers() {
  std::erase_if(calls, [](const auto& call) { return !call->owner; });
  // Stopping at a call from this frame passes over no older due one, since it is due no earlier
  // than now and stands behind its equals.
  while (!calls.empty() && calls.front()->due <= Time::Now() && calls.front()->asked_in_frame != Time::Frame()) {
    const auto call = std::move(calls.front());
    // Removed before the callback runs, because that may schedule calls and so move the vector's
    // elements.
    calls.erase(calls.begin());
    call->ExpireRefs();
    if (call->owner && call->callback) call->callback();
  }
}

void CancelAllTimers() { std::exchange(calls, {}); }

}  // namespace engine
