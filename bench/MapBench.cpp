// The map of a whole game: building it, and the frames of dragging and zooming, up to the draw list.
//
// Aims: 71 letters in 14 columns built in 50 ms; a frame of dragging or zooming in 1.5 ms and 40 draw calls; ten times
// the letters at most three times as long a frame at full zoom.
#include <benchmark/benchmark.h>

#include "GeneratedStory.h"
#include "data/DataManager.h"
#include "driver/GameDriver.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "map/StateMenuLevel2.h"
#include "map/view/MapCamera.h"
#include "save/SaveData.h"
#include "shell/UIManager.h"

namespace {

constexpr float DRAG_STEP = 40;

// The game on the map, with every letter of a generated story open.
class OpenMap {
 public:
  explicit OpenMap(int scale) : story_(GeneratedStory::GAME_LETTERS * scale) {
    Save().StartNewGame();
    Data().Init(std::cref(story_));
    for (const std::string& id : Data().GetLevelIDs()) Save().SetLock(id, false);
    for (const char* tutorial : {"TUTORIAL00", "TUTORIAL04", "TUTORIAL11", "TUTORIAL16", "TUTORIAL17", "TUTORIAL21",
                                 "TUTORIAL22", "TUTORIAL24", "TUTORIAL25", "TUTORIAL27", "TUTORIAL30", "TUTORIAL70"}) {
      Save().SetTutorialRead(tutorial);
    }
  }
  ~OpenMap() { game.log.TakeAll(); }

  StateMenuLevel2& Map() { return Ui().GetState<StateMenuLevel2>(); }

  void Build() {
    engine::Routine build = Map().InitializeLevelBlocks();
    while (build.Step()) {
    }
  }

  void Enter() {
    game.GoTo(UIManager::STATE_LOADGAMEDATA);
    game.GoTo(UIManager::STATE_MENULEVEL);
    game.Settle();
  }

  // A frame of the game and its draw list, without the rasteriser.
  size_t Frame() {
    game.App().Step();
    game.App().Ui().Paint();
    return game.App().Ui().GetDrawList().Batches().size();
  }

  GeneratedStory story_;
  GameDriver game{GameSetup{.controls = Controls::Mouse}};
};

void BuildMap(benchmark::State& state) {
  OpenMap map(1);
  map.Enter();
  for (auto _ : state) map.Build();
  state.counters["letters"] = static_cast<double>(map.Map().AllLevels().size());
}
BENCHMARK(BuildMap)->Unit(benchmark::kMillisecond);

void DragMap(benchmark::State& state) {
  OpenMap map(static_cast<int>(state.range(0)));
  map.Enter();
  MapCamera& camera = map.Map().Camera();
  for (int level = 0; level < state.range(1); ++level) {
    map.Map().OnMenuLevelZoomOut();
    while (camera.IsZooming()) map.Frame();
  }
  for (int i = 0; i < 60; ++i) map.Frame();
  size_t draw_calls = 0;
  float direction = DRAG_STEP;
  for (auto _ : state) {
    const engine::Vec2 before = camera.AreaPosition();
    camera.SetAreaPosition(before + engine::Vec2(-direction, direction / 2));
    if (camera.AreaPosition() == before) direction = -direction;
    draw_calls = std::max(draw_calls, map.Frame());
  }
  state.counters["draw_calls"] = static_cast<double>(draw_calls);
}
BENCHMARK(DragMap)->ArgNames({"size", "zoom"})->ArgsProduct({{1, 10}, {0, 2}})->Unit(benchmark::kMicrosecond);

void ZoomMap(benchmark::State& state) {
  OpenMap map(1);
  map.Enter();
  for (int i = 0; i < 60; ++i) map.Frame();
  size_t draw_calls = 0;
  int frame = 0;
  for (auto _ : state) {
    // Out and back in, a zoom animation on every frame.
    if (!map.Map().Camera().IsZooming()) {
      ++frame % 2 ? map.Map().OnMenuLevelZoomOut() : map.Map().OnMenuLevelZoomIn();
    }
    draw_calls = std::max(draw_calls, map.Frame());
  }
  state.counters["draw_calls"] = static_cast<double>(draw_calls);
}
BENCHMARK(ZoomMap)->Unit(benchmark::kMicrosecond);

}  // namespace
