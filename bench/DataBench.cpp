// Loading the story and judging its rules. The targets: a story of 71 letters loads with seven string tables of 10,000
// texts in at most 150 ms, and ten times the story in at most 12 times as long; a typical rule is judged in under
// 0.5 microseconds, allocating nothing.
#include <benchmark/benchmark.h>

#include <new>

#include "Allocations.h"
#include "GeneratedStory.h"
#include "data/DataManager.h"
#include "text/LocalizationData.h"

namespace {

constexpr int STRINGS_PER_TABLE = 10'000;
constexpr const char* LANGUAGES[] = {"eng-Latn-US", "cmn-Hans-CN", "cmn-Hant-CN", "jpn-Jpan-JP",
                                     "rus-Russ-RU", "esp-Span-ES", "fra-Fren-FR"};

// The arguments are how many times the game's length the story is, and how many times the game's number of texts its
// string tables hold, 0 for no tables. A table holds at least the story's own texts.
void LoadStory(benchmark::State& state) {
  const GeneratedStory story(GeneratedStory::GAME_LETTERS * static_cast<int>(state.range(0)));
  const std::string table = story.StringTable(STRINGS_PER_TABLE * static_cast<int>(state.range(1)));
  for (auto _ : state) {
    auto data = std::make_unique<DataManager>();
    auto strings = std::make_unique<LocalizationData>();
    data->Init(std::cref(story));
    if (state.range(1)) {
      for (const char* language : LANGUAGES) strings->AddEntries(LanguageTag(language), table);
    }
    state.PauseTiming();
    data.reset();
    strings.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(LoadStory)
    ->ArgNames({"size", "strings"})
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({1, 1})
    ->Args({10, 1})
    ->Args({10, 10})
    ->Unit(benchmark::kMillisecond);

// Three keywords that all hold, so that none is skipped.
void JudgeCondition(benchmark::State& state) {
  DataManager data;
  data.Init(GeneratedStory());
  const Condition& best = data.GetConditionPacks(0).front().condition_;
  const Arrangement board = {GeneratedStory::BestOrder(0)};
  size_t allocated = 0;
  for (auto _ : state) {
    const size_t before = Allocations();
    if (!best.Judge(data, 0, board)) state.SkipWithError("the best order does not hold");
    allocated += Allocations() - before;
  }
  state.counters["allocations"] = static_cast<double>(allocated);
}
BENCHMARK(JudgeCondition);

}  // namespace
