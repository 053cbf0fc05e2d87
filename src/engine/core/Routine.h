// Step-wise routines: coroutines that the frame loop resumes once a frame.
//
//   Routine Screen::Open() {
//     co_await NextFrame{};
//     co_await Seconds{0.5};
//     auto load = bundles.LoadAssetAsync<Texture>(...);   // anything with IsDone(), or a pointer to it
//     co_await load;
//     auto fade = FadeIn();                               // another routine
//     co_await fade;
//   }
//
// Operations and routines must be named before they are awaited: g++ 12 frees such temporaries twice, so awaiting one
// does not compile. Take a routine's arguments by value, since they must outlive its caller's frame.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>

#include "engine/core/Ref.h"

namespace engine {

struct NextFrame {};

// Game seconds; always at least until the next frame.
struct Seconds {
  double value;
};

class [[nodiscard]] Routine {
 public:
  class promise_type;

  Routine(Routine&& other) noexcept : coroutine_(std::exchange(other.coroutine_, nullptr)) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine();

  // Runs up to the next wait, if the present one is over. False once the routine has ended. Rethrows what it threw.
  bool Step();

 private:
  explicit Routine(std::coroutine_handle<promise_type> coroutine) : coroutine_(coroutine) {}

  std::coroutine_handle<promise_type> coroutine_;
};

class Routine::promise_type {
 public:
  struct Wait : std::suspend_always {
    bool over = false;
    bool await_ready() const noexcept { return over; }
  };

  Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { thrown_ = std::current_exception(); }

  Wait await_transform(NextFrame) { return {}; }
  Wait await_transform(Seconds delay);
  Wait await_transform(Routine& inner) {
    return WaitUntil([&inner] { return !inner.Step(); });
  }
  template <class Operation>
  requires requires(Operation& operation) { operation.IsDone(); }
  Wait await_transform(Operation& operation) {
    return WaitUntil([&operation] { return operation.IsDone(); });
  }
  template <class Pointer>
  requires requires(Pointer& operation) { operation->IsDone(); }
  Wait await_transform(Pointer& operation) {
    return WaitUntil([&operation] { return !operation || operation->IsDone(); });
  }

 private:
  friend class Routine;

  Wait WaitUntil(std::function<bool()> is_over);

  std::function<bool()> is_over_;
  std::exception_ptr thrown_;
};

// Names a started routine. Dropping the handle leaves the routine running.
class RoutineHandle {
 public:
  RoutineHandle() = default;

  bool IsRunning() const { return running_ != nullptr; }
  bool IsDone() const { return !IsRunning(); }
  // A routine may stop itself; it then runs on to its next wait.
  void Stop();

 private:
  friend RoutineHandle StartRoutine(const Tracked& owner, Routine routine);

  Ref<Tracked> running_;
};

// Runs the routine up to its first wait at once, and from then on once a frame until it ends or the owner is gone.
RoutineHandle StartRoutine(const Tracked& owner, Routine routine);

// For the frame loop.
void ResumeRoutines();
void StopAllRoutines();

}  // namespace engine
