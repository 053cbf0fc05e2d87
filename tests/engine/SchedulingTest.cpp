/*
 * Checks timers, coroutines and signals on a fake clock whose frame length the test chooses.
 * Callbacks and routines push numbers into marks, so the expected list shows what ran and in which
 * order. Time moves only through Frame, which advances the clock before it runs the scene.
 */
#include <gmock/gmock.h>

#include <limits>

#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"
#include "engine/core/Timer.h"
#include "engine/scene/Scene.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class Scheduling : public testing::Test {
 protected:
  Scheduling() { Time::UseFakeClock(); }

  void Frame(double seconds = 0.1) {
    Time::BeginFrame(seconds);
    scene.RunFrame();
  }
  auto Note(int mark) {
    return [this, mark] { marks.push_back(mark); };
  }

  Scene scene;
  Tracked owner;
  std::vector<int> marks;
};

TEST_F(Scheduling, TimersFireInOrderAndNeverInTheFrameThatAskedForThem) {
  After(owner, 0.08, Note(2));
  // Started second but due first: order follows the due time, not the order of the calls.
  After(owner, 0.02, [&] {
    marks.push_back(1);
    After(owner, std::numeric_limits<float>::denorm_min(), Note(3));
  });
  Frame();
  EXPECT_THAT(marks, ElementsAre(1, 2));
  // A frame of no length is enough for the tiny delay, so what held the timer back was the frame
  // it was started in.
  Frame(0);
  EXPECT_THAT(marks, ElementsAre(1, 2, 3));
}

TEST_F(Scheduling, ATimerIsReplacedCancelledOrEndsWithItsOwner) {
  Timer replaced, cancelled;
  replaced.Start(0.05, Note(1));
  // Starting again drops the pending callback, so mark 1 never appears. The timer already counts
  // as inactive inside its own callback, and cancelling there still stops one due later in the
  // same frame.
  replaced.Start(0.05, [&] {
    marks.push_back(2);
    EXPECT_FALSE(replaced.IsActive());
    cancelled.Cancel();
  });
  cancelled.Start(0.06, Note(3));
  {
    Timer dropped;
    Tracked gone;
    dropped.Start(0, Note(4));
    After(gone, 0, Note(5));
  }
  EXPECT_TRUE(replaced.IsActive());
  Frame();
  EXPECT_THAT(marks, ElementsAre(2));
}

struct Operation {
  bool done = false;
  bool IsDone() const { return done; }
};

Routine Inner(std::vector<int>& marks) {
  marks.push_back(1);
  co_await Seconds{0.15};
  marks.push_back(2);
}

Routine Outer(std::vector<int>& marks, Operation& operation) {
  auto inner = Inner(marks);
  co_await inner;
  marks.push_back(3);
  co_await operation;
  marks.push_back(4);
  co_await NextFrame{};
  marks.push_back(5);
}

TEST_F(Scheduling, ARoutineWaitsForDelaysRoutinesOperationsAndFrames) {
  Operation operation;
  const RoutineHandle handle = StartRoutine(owner, Outer(marks, operation));
  // At 0.1 s the 0.15 s delay is still running; at 0.2 s Inner ends and Outer goes on in the same
  // frame, then waits on the operation through the third.
  Frame();
  EXPECT_THAT(marks, ElementsAre(1));
  Frame();
  Frame();
  EXPECT_THAT(marks, ElementsAre(1, 2, 3));
  operation.done = true;
  Frame();
  EXPECT_THAT(marks, ElementsAre(1, 2, 3, 4));
  EXPECT_TRUE(handle.IsRunning());
  Frame();
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Scheduling, ARoutineEndsWhenStoppedOrOrphaned) {
  StartRoutine(owner, Inner(marks)).Stop();
  // The temporary owner dies at the end of this statement, after the routine has run to its first
  // wait.
  StartRoutine(Tracked(), Inner(marks));
  Frame(1);
  EXPECT_THAT(marks, ElementsAre(1, 1));
}

TEST_F(Scheduling, ASignalSurvivesWhatItsCallbacksDoToIt) {
  auto signal = std::make_unique<Signal<>>();
  Tracked second;
  signal->Connect(owner, [&] { signal->Disconnect(second); });
  signal->Connect(second, Note(1));
  signal->Connect(owner, Note(2));
  signal->Connect(owner, [&] { signal.reset(); });
  signal->Connect(owner, Note(3));
  signal->Emit();
  // Mark 1 was disconnected before its turn, and mark 3 is skipped because the signal was
  // destroyed during the emit.
  EXPECT_THAT(marks, ElementsAre(2));
}

}  // namespace
