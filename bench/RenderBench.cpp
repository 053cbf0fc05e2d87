// Text layout, the draw list and the renderer, without the widgets above them.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/SystemFonts.h"
#include "engine/font/GlyphAtlas.h"
#include "engine/font/TextLayout.h"
#include "engine/font/TextMesh.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr Rect SCREEN{{0, 0}, {1920, 1080}};
constexpr Rect WHOLE_UV{{0, 0}, {1, 1}};

// One frame of revealing a line of 200 characters: tags read, lines broken, mesh built. Aim: 0.3 ms.
void RevealFrame(benchmark::State& state) {
  const Font font = MakeTestFont();
  std::string line;
  while (line.size() < 200) line += "The tide came in over the causeway before I could go. ";
  line.resize(200);
  TextLayout layout;
  Mesh mesh;
  size_t shown = 0;
  for (auto _ : state) {
    shown = (shown + 1) % line.size();
    layout.SetText(line.substr(0, shown) + "<color=#00000000>" + line.substr(shown) + "</color>", &font, {.size = 40});
    layout.Place({{0, 0}, {1200, 400}});
    mesh.Clear();
    AddGlyphQuads(layout, 1, WHITE_PIXEL, GlyphAtlas::Shared(), mesh);
  }
}
BENCHMARK(RevealFrame)->Unit(benchmark::kMillisecond);

// Sprites from two atlases in turn, with a label of ten glyphs on three in every twenty.
void FillDrawList(benchmark::State& state) {
  const Font font = MakeTestFont();
  TextLayout layout;
  layout.SetText("Saltmarrow", &font, {.size = 12});
  layout.Place({{0, 0}, {100, 20}});
  Mesh label;
  AddGlyphQuads(layout, 1, WHITE_PIXEL, GlyphAtlas::Shared(), label);
  Mesh sprite;
  sprite.AddQuad({{0, 0}, {20, 12}}, WHOLE_UV);
  Texture atlases[] = {{"a", Picture(1, 1)}, {"b", Picture(1, 1)}};

  DrawList list;
  float drift = 0;
  for (auto _ : state) {
    drift = drift < 8 ? drift + 0.25f : 0;
    list.Clear();
    list.BeginWindowPass(1920, 1080, BLACK);
    for (int i = 0; i < state.range(0); ++i) {
      const Affine place{.origin = Vec2(i % 50 * 38, i / 50 % 40 * 26) + drift};
      list.Add(sprite, place, WHITE, &atlases[i / 50 % 2]);
      if (i % 20 < 3) list.AddGlyphs(label, place, WHITE, GlyphAtlas::Shared().Sheet());
    }
    list.EndPass();
    benchmark::DoNotOptimize(list.Hash());
  }
  state.counters["draw_calls"] = static_cast<double>(list.Batches().size());
}
BENCHMARK(FillDrawList)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A full-screen picture by way of a render texture. The argument is whether it is blurred anew in every frame.
void DrawPictureLayer(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Window window("Benchmark", Resolution{1920, 1080});
  window.MakeContextCurrent();
  const auto renderer = Renderer::Create();
  Texture picture("picture", Picture(1920, 1080, {40, 80, 120, 255}));
  RenderTexture layer(1920, 1080);
  Mesh screen;
  screen.AddQuad(SCREEN, WHOLE_UV);

  DrawList list;
  float radius = 1.5f;
  for (auto _ : state) {
    if (state.range(0)) radius = 3.4f - radius;
    list.Clear();
    list.BeginPass(layer, CLEAR);
    list.Add(screen, {}, WHITE, &picture);
    list.EndPass({.downsampling = 2, .iterations = 7, .radius = radius});
    list.BeginWindowPass(1920, 1080, BLACK);
    list.Add(screen, {}, WHITE, &layer);
    list.EndPass();
    renderer->Draw(list);
    glFinish();
  }
}
BENCHMARK(DrawPictureLayer)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
