// What the tweens cost a frame, what it costs to ask again for a loaded asset, and what comparing the shipped files
// costs start-up's worker. The targets: 1,000 running tweens take at most 0.1 ms a frame, and a cached lookup
// allocates nothing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <new>

#include "Allocations.h"
#include "engine/core/Time.h"
#include "engine/platform/Os.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "services/AssetBundleManager.h"
#include "services/ShippedFiles.h"
#include "services/TweenManager.h"

namespace {

using namespace engine;

void ThousandTweensAFrame(benchmark::State& state) {
  constexpr float NEVER_OVER = 1e7f;
  Time::UseFakeClock();
  Scene scene;
  TweenManager tweens;
  for (int i = 0; i < 1000; ++i) {
    Node& node = scene.Root().AddChild("Thing");
    auto& image = node.Add<Image>();
    const auto ease = static_cast<Ease>(i % (static_cast<int>(Ease::EaseOutInBounce) + 1));
    switch (i % 4) {
      case 0: tweens.AddTweenAlpha(image, 0, NEVER_OVER, 0, ease); break;
      case 1: tweens.AddTweenColor(image, BLACK, "", NEVER_OVER, 0, ease); break;
      case 2: tweens.AddTweenPosition(node, {500, 500}, NEVER_OVER, 0, ease); break;
      default: tweens.AddTweenSize(node, {500, 500}, NEVER_OVER, 0, ease); break;
    }
  }
  for ([[maybe_unused]] auto _ : state) {
    Time::BeginFrame(1);
    tweens.Update();
  }
}
BENCHMARK(ThousandTweensAFrame)->Unit(benchmark::kMillisecond);

void CachedAssetLookup(benchmark::State& state) {
  Time::UseFakeClock();
  Os::SetAssetsFolder(Os::ProgramFolder() + "/fixtures/services");
  Scene scene;
  auto& bundles = *AssetBundles::AssetBundleManager::Instance();
  bundles.Initialize();
  scene.RunFrame();
  bundles.SetActiveVariant("jpn-Jpan-JP");
  // Too long a name for a string to hold without allocating.
  const auto load = [&] {
    return bundles.LoadAsset<Sprite>("kit.bundle", "shapes", "inset", "a long name in the cache");
  };
  if (!load()) return state.SkipWithError("the fixture's sprite is missing");

  std::size_t allocated = 0;
  for ([[maybe_unused]] auto _ : state) {
    const std::size_t before = Allocations();
    benchmark::DoNotOptimize(load());
    allocated += Allocations() - before;
  }
  state.counters["allocations"] = static_cast<double>(allocated);
}
BENCHMARK(CachedAssetLookup);

// The game's own assets folder, with its files in the page cache or, with the argument 1, dropped from it first, as
// after the machine has started.
void ShippedFilesCompared(benchmark::State& state) {
  const std::string folder = Os::ProgramFolder() + "/assets";
  const bool cold = state.range(0) != 0;
  for ([[maybe_unused]] auto _ : state) {
    if (cold) {
      state.PauseTiming();
      for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const int file = entry.is_regular_file() ? open(entry.path().c_str(), O_RDONLY) : -1;
        if (file < 0) continue;
        fdatasync(file);
        posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED);
        close(file);
      }
      state.ResumeTiming();
    }
    if (!AssetBundles::CheckShippedFiles(folder).empty()) return state.SkipWithError("the assets are not as built");
  }
}
BENCHMARK(ShippedFilesCompared)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
