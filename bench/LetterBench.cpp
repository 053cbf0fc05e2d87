// Opening a long letter laid out whole, in the whole game: its lines parsed, wrapped and stacked, and their keywords
// underlined.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "driver/LetterReader.h"
#include "engine/scene/Node.h"
#include "letter/LetterLine.h"
#include "letter/LineColumn.h"
#include "markup/LetterParser.h"

namespace {

constexpr int LINES = 200;

// Aim: 30 ms.
void OpenLongLetterLaidOut(benchmark::State& state) {
  GameDriver game;
  LetterReader reader{game};
  reader.Open("0001", "lw");
  std::string text;
  for (int i = 0; i < LINES; ++i) {
    text += fmt::format(
        "Line {} of the letter, in which the [dic:TIDE_CLOCK]tide clock[/dic] is mentioned again, and "
        "the ferry [cr]comes in late[/cr] once more.[br]",
        i);
  }
  // A column of its own, on the letter's line template.
  LineColumn column(*reader.Letter().Column().At(0).node);
  for (auto _ : state) {
    const auto lines = Utility::ParseLetterContent(text, {.use_advanced_mode = true, .show_other_colors = true});
    column.Load(lines, false);
    for (int i = 0; i < column.Count(); ++i) column.At(i).letter_line->SetDictionaryItems(lines[i]);
    benchmark::DoNotOptimize(column.AreaHeight());
  }
  state.counters["lines"] = LINES;
}
BENCHMARK(OpenLongLetterLaidOut)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
