// A frame of a story scene up to its draw list, in the whole game: two blurred CG layers under a line being revealed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "data/Catalogues.h"
#include "dialog/DialogManager.h"
#include "dialog/player/ScriptRunner.h"
#include "dialog/player/SpeechBox.h"
#include "driver/GameDriver.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "shell/CgCamera.h"
#include "shell/UIManager.h"

namespace {

std::string Step() {
  const DialogContent* step = Dialogs().Script().CurrentStep();
  return step ? step->dc_id_ : "";
}

// Aims: 1 ms a frame before rasterising, and no layer painted or blurred again while its picture stands still.
void StoryFrame(benchmark::State& state) {
  GameDriver game;
  game.Settle();
  Ui().SetOverlayAlpha(0);
  game.App().StartRenderer();
  Dialogs().StartDialog("STORY_BENCH");
  game.WaitUntil("the line", [] { return Step() == "BENCH_LINE"; });
  if (Ui().CameraEffect1GaussianBlurValue() == 0 || Ui().CameraEffect2GaussianBlurValue() == 0)
    state.SkipWithError("both layers should blur");
  game.Frames(10);
  engine::Renderer& renderer = *engine::Renderer::Current();
  // The layers are painted and blurred once, here.
  game.App().Ui().Paint();
  renderer.Draw(game.App().Ui().GetDrawList());

  double layers_painted = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    game.App().Step(GameDriver::FRAME);
    game.App().Ui().Paint();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

    renderer.Draw(game.App().Ui().GetDrawList());
    layers_painted += renderer.LastStats().passes - 1;
    // The same line again, over the same pictures.
    if (Dialogs().Box().IsNextMarkerShown()) Dialogs().OnClick();
    if (!Dialogs().IsInDialog()) state.SkipWithError("the scene ran out of lines");
  }
  state.counters["layers_painted"] = benchmark::Counter(layers_painted, benchmark::Counter::kAvgIterations);
}
BENCHMARK(StoryFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
