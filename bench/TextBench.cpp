// Reading the string tables, and the cost of a frame in which a line is being revealed.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "engine/SystemFonts.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "text/LocalizationData.h"
#include "text/ProcessedRichText.h"
#include "text/TextEffectManager.h"
#include "text/TextTiming.h"

namespace {

// Each language is given the same text, so an argument of 10,000 means 70,000 entries added per
// iteration.
constexpr const char* LANGUAGES[] = {"eng-Latn-US", "cmn-Hans-CN", "cmn-Hant-CN", "jpn-Jpan-JP",
                                     "rus-Russ-RU", "esp-Span-ES", "fra-Fren-FR"};
constexpr size_t LINE_LENGTH = 200;

void LoadSevenStringTables(benchmark::State& state) {
  std::string po;
  for (int i = 0; i < state.range(0); ++i) {
    // The running number alone keeps the ids distinct; the group before it changes every 140
    // entries, so 141 gives .DIALOG.0001.L141.
    po += fmt::format("msgid \".DIALOG.{:04}.L{}\"\nmsgstr \"[se:bell]The ferry left at {} and nobody waved.\"\n\n",
                      i / 140, i, i);
  }
  for (auto _ : state) {
    // Built inside the loop, so no iteration finds entries left by the one before; its destruction
    // is timed too.
    LocalizationData strings;
    for (const char* language : LANGUAGES) strings.AddEntries(LanguageTag(language), po);
  }
}
BENCHMARK(LoadSevenStringTables)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Every frame shows one more character, so every frame lays the line out anew.
void RevealFrame(benchmark::State& state) {
  engine::Time::UseFakeClock();
  // Declared before the scene, so that it is destroyed after the text that is given its address.
  engine::Font font = MakeTestFont();
  engine::Scene scene;
  engine::Node& node = scene.Root().AddChild("Line");
  node.SetSizeDelta({1200, 400});
  auto& text = node.Add<engine::Text>();
  text.SetFont(&font);

  std::string line;
  while (line.size() < LINE_LENGTH) line += "The tide came in early, and took the letter with it. ";
  line.resize(LINE_LENGTH);
  // The closing tag goes in first, since inserting at 20 would shift position 40. The colour
  // covers characters 20 to 39, and the tags come on top of the 200.
  const auto content = std::make_shared<ProcessedRichText>(line.insert(40, "</color>").insert(20, "<color=#eb1717ff>"));
  content->WrapForText(text);
  CONST::TXT_APPEAR_SPEED.fill(1.0f / 60);

  for (auto _ : state) {
    // Starts the first reveal and another whenever none is left, so the loop can run for any
    // number of iterations.
    if (TextEffectManager::GetCount() == 0) TextEffectManager::OneByOneAppear(text, {content}, {});
    engine::Time::BeginFrame();
    TextEffectManager::Update();
    benchmark::DoNotOptimize(text.Lines().size());
  }
  TextEffectManager::Init();
}
BENCHMARK(RevealFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
