// A 720p film played in real time at 60 frames a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/SampleAssets.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/video/VideoPlayer.h"

namespace engine {
namespace {

constexpr std::chrono::microseconds FRAME{16'667};

bool AreFilmLibrariesLoaded() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (Contains(line, "libavcodec")) return true;
  }
  return false;
}

// The game's own opening when it has been built, since its pictures are harder to decode than the sample's.
std::string FilmPath() {
  const std::string opening = Os::AssetsFolder() + "/Data/opening_en.mp4";
  return FileExists(opening) ? opening : SampleFolder() + "/Data/sample.mp4";
}

// The time is the main thread's, for each frame. Aims: 2 ms, no picture dropped, nothing loaded before the film.
void FilmFrame(benchmark::State& state) {
  Time::UseSystemClock();
  const auto device = AudioDevice::Open();
  Scene scene;
  auto& player = scene.Root().AddChild("Player").Add<VideoPlayer>();
  int64_t shown = 0, last = -1;
  player.frame_ready.Connect(player, [&](int64_t number) {
    ++shown;
    last = number;
  });
  player.failed.Connect(player, [&](const std::string& error) { state.SkipWithError(error.c_str()); });
  state.counters["loaded_before"] = AreFilmLibrariesLoaded();

  player.Prepare(FilmPath());
  while (!player.IsPrepared() && !state.error_occurred()) scene.RunFrame();
  player.Play();
  auto due = std::chrono::steady_clock::now();
  for (auto _ : state) {
    std::this_thread::sleep_until(due += FRAME);
    Time::BeginFrame();
    const double began = Time::Real();
    scene.RunFrame();
    state.SetIterationTime(Time::Real() - began);
  }
  state.counters["shown"] = shown;
  state.counters["dropped"] = last + 1 - shown;
  state.counters["loaded_after"] = AreFilmLibrariesLoaded();
}
BENCHMARK(FilmFrame)->Iterations(230)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
