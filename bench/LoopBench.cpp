// The program's own frame loop in a window: what a still picture costs, and how evenly moving frames come.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/Application.h"
#include "engine/SystemFonts.h"
#include "engine/platform/Os.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// The loop starts resting once the picture has stood still for a second, so the still figure is taken after that.
constexpr Seconds SETTLING{1.5};
constexpr Seconds MEASURED{4};
constexpr int PER_ROW = 50;
constexpr int ROWS = 40;
constexpr Vec2 SPACING{36, 26};

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Notes the start of every frame in which it runs, and ends the loop when the time is up.
class FrameClock : public Component {
 public:
  void Update() override {
    const auto now = Clock::now();
    if (starts.empty() || now - starts.front() < SETTLING) {
      cpu_after_settling = ProcessCpuSeconds();
      settled = now;
    }
    starts.push_back(now);
    if (mover) mover->SetAnchoredPosition({std::fmod(static_cast<float>(starts.size()), SPACING.x), 0});
    if (now - settled >= MEASURED) Os::RequestQuit(true);
  }

  Node* mover = nullptr;
  std::vector<Clock::time_point> starts;
  Clock::time_point settled;
  double cpu_after_settling = 0;
};

// Rows of pictures and labels, as many as the argument; with `moving`, one of them moves in every frame, so every frame
// is drawn.
void RunLoop(benchmark::State& state, bool moving) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Font font = MakeTestFont();
  Texture atlas("atlas", Picture(8, 8, {200, 180, 150, 255}));
  Sprite sprite("sprite", &atlas);
  for (auto _ : state) {
    Application application("Benchmark", Resolution{1920, 1080});
    Node& canvas = application.GetScene().Root().AddChild("Canvas");
    canvas.Add<Canvas>();
    for (int i = 0; i < state.range(0); ++i) {
      Node& widget = canvas.AddChild("Widget");
      widget.SetSize({30, 20});
      widget.SetAnchoredPosition(Vec2(i % PER_ROW - PER_ROW / 2, i / PER_ROW - ROWS / 2) * SPACING);
      if (i % 4 == 0) {
        auto& label = widget.Add<Text>();
        label.SetFont(&font);
        label.SetFontSize(6);
        label.SetText("Saltmarrow");
      } else {
        widget.Add<Image>().SetSprite(&sprite);
      }
    }
    auto& clock = canvas.Add<FrameClock>();
    if (moving && state.range(0) > 0) clock.mover = &canvas.Child(0);

    application.Run();

    const Seconds wall = Clock::now() - clock.settled;
    const double cpu = ProcessCpuSeconds() - clock.cpu_after_settling;
    std::vector<double> intervals;
    for (size_t i = 1; i < clock.starts.size(); ++i) {
      if (clock.starts[i - 1] >= clock.settled)
        intervals.push_back(Seconds(clock.starts[i] - clock.starts[i - 1]).count());
    }
    std::ranges::sort(intervals);
    state.SetIterationTime(wall.count());
    state.counters["core_percent"] = 100 * cpu / wall.count();
    if (moving && !intervals.empty()) {
      double sum = 0;
      for (const double interval : intervals) sum += interval;
      state.counters["frames_a_second"] = static_cast<double>(intervals.size()) / sum;
      state.counters["median_frame_ms"] = 1000 * intervals[intervals.size() / 2];
      state.counters["slowest_1%_ms"] = 1000 * intervals[intervals.size() * 99 / 100];
    }
  }
}
// Aims: a still picture takes under 2% of a core, whatever it shows; moving frames come at the display's rate, which
// the offscreen driver gives as 60 a second, though it has no vertical sync to wait for.
BENCHMARK_CAPTURE(RunLoop, still, false)
    ->Arg(0)
    ->Arg(200)
    ->Arg(2000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(RunLoop, moving, true)->Arg(200)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace engine
