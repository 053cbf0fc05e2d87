/*
 * Keeps started coroutines in one list and advances each at most once a frame. StartRoutine adds
 * an entry and runs it to its first wait; ResumeRoutines steps the live entries not yet stepped in
 * this frame, then drops the dead ones. An entry is dead once either of its two references is
 * null, whether the owner went, the handle stopped it or the coroutine ended.
 */
#include "engine/core/Routine.h"

#include <cstdint>
#include <list>

#include "engine/core/Time.h"

namespace engine {
namespace {

struct Running {
  Running(const Tracked& owner, Routine routine) : owner(&owner), routine(std::move(routine)) {}

  bool IsLive() const { return owner && not_stopped; }

  void Step() {
    stepped_in_frame = Time::Frame();
    // Clears `not_stopped` and the handle's reference together, so a finished routine looks just
    // like a stopped one.
    if (!routine.Step()) token.ExpireRefs();
  }

  Ref<const Tracked> owner;
  Routine routine;
  Tracked token;
  Ref<Tracked> not_stopped = &token;
  std::uint64_t stepped_in_frame = 0;
};

// A list, so that a routine can start others while it is being walked. Only ResumeRoutines and StopAllRoutines remove
// entries, and neither is called from inside a routine.
std::list<Running> routines;

}  // namespace

Routine::~Routine() {
  if (coroutine_) coroutine_.destroy();
}

bool Routine::Step() {
  if (!coroutine_ || coroutine_.done()) return false;
  promise_type& promise = coroutine_.promise();
  if (promise.is_over_ && !promise.is_over_()) return true;
  // Cleared before resuming, because the coroutine may set its next condition while it runs.
  promise.is_over_ = nullptr;
  coroutine_.resume();
  if (promise.thrown_) std::rethrow_exception(std::exchange(promise.thrown_, nullptr));
  return !coroutine_.done();
}

Routine::promise_type::Wait Routine::promise_type::await_transform(Seconds delay) {
  is_over_ = [due = Time::Now() + delay.value] { return !(Time::Now() < due); };
  return {};
}

Routine::promise_type::Wait Routine::promise_type::WaitUntil(std::function<bool()> is_over) {
  // A condition that already holds does not suspend the coroutine at all.
  if (is_over()) return {.over = true};
  is_over_ = std::move(is_over);
  return {};
}

void RoutineHandle::Stop() {
  if (running_) running_->ExpireRefs();
}

RoutineHandle StartRoutine(const Tracked& owner, Routine routine) {
  Running& running = routines.emplace_back(owner, std::move(routine));
  RoutineHandle handle;
  handle.running_ = running.not_stopped;
  running.Step();
  return handle;
}

void ResumeRoutines() {
  for (Running& running : routines) {
    if (running.IsLive() && running.stepped_in_frame != Time::Frame()) running.Step();
  }
  routines.remove_if([](const Running& running) { return !running.IsLive(); });
}

// The list is already empty when the old entries are destroyed, so destructors in the coroutine
// frames never see it half cleared.
void StopAllRoutines() { std::exchange(routines, {}); }

}  // namespace engine
