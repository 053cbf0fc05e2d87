// The board: a drag step on a full board, and the writers' enumeration of every order of a letter.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <fstream>
#include <string>

#include "data/DataManager.h"
#include "play/Board.h"
#include "play/EnumTest.h"
#include "play/MoveRules.h"
#include "support/StoryFiles.h"

namespace {

constexpr float BLOCK_HEIGHT = 120;

// A letter whose middle sentences are all movable.
std::string FullLetter(int per_side, int sides, std::string_view limits, std::string_view packs) {
  std::string counts;
  std::string sentences;
  for (int side = 0; side < sides; ++side) {
    const char letter = "LRM"[side];
    counts += fmt::format(R"("{0}COUNT": {1}, "{0}NAMECODE": "lw", "{0}ENDING": {{"BAD1": {{"ID": "BAD1",
      "RANK": "Bad", "CHANGE": []}}, "S1": {{"ID": "S1", "RANK": "S", "CHANGE": []}}}},)",
                          letter, per_side);
    for (int k = 1; k <= per_side; ++k) {
      const int type = k == 1 || k == per_side ? 0 : 1;
      sentences +=
          fmt::format(R"({}"{}{}": {{"CONTENT_ID": "x", "TYPE": {}}})", sentences.empty() ? "" : ",", letter, k, type);
    }
  }
  return fmt::format(R"json({{"ROWCOUNT": {}, {} "SENTENCE": {{{}}}, "LIMIT": [{}], "CONDITION": [{}]}})json", sides,
                     counts, sentences, limits, packs);
}

// The most memory the process has held so far, in MB.
double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

std::array<float, 3> ColumnXs(int rowcount) {
  return {MoveRules::CalculateBlockX(0, rowcount, 0), MoveRules::CalculateBlockX(1, rowcount, 0),
          MoveRules::CalculateBlockX(2, rowcount, 0)};
}

// One pointer move that changes the order, across columns of a board with limits of every kind.
void DragStep(benchmark::State& state) {
  StoryFiles files;
  files.Patch("0048", FullLetter(10, 3, R"({"TYPE": "CONFLICT", "DATA": ["L3", "M5"]},
    {"TYPE": "COUNT", "DATA": ["R2", "R9", "0", "9"]}, {"TYPE": "MUST", "DATA": "IL&&L2"})",
                                 R"({"SIDE": "L", "ID": 1, "ENDING": "BAD1", "CONDITION": "L1"},
    {"SIDE": "R", "ID": 2, "ENDING": "BAD1", "CONDITION": "R1"}, {"SIDE": "M", "ID": 3, "ENDING": "BAD1",
    "CONDITION": "M1"})"));
  DataManager data;
  data.Init(files);
  data.SetLevelID("0048");
  Board board;
  board.SetRowCount(3);
  board.ConvertSequenceSaveToBlockLogicLists(data, Board::InitialOrder(data, 3), false);
  board.ForEach([](BlockLogic& block, Board::Place) { block.SetHeight(BLOCK_HEIGHT); });
  const auto xs = ColumnXs(3);
  const auto column_x = [&](int side) { return xs[side]; };
  board.Layout(column_x);
  MoveRules rules(data, board, column_x);
  const BlockPtr moved = board.At({1, 4});
  int step = 0;
  for (auto _ : state) {
    // Back and forth between R and M, so that every step re-orders two columns.
    rules.BeginDrag();
    const float x = step++ % 2 ? xs[1] : xs[2];
    benchmark::DoNotOptimize(rules.Drag(moved, {x, -46 - 4.5f * BLOCK_HEIGHT}, nullptr));
  }
}
BENCHMARK(DragStep)->Unit(benchmark::kMicrosecond);

// Nine middle sentences in two columns and the separator: 10! orders. The argument is whether the letter's limits
// drop most of them before judging.
void Enumerate(benchmark::State& state) {
  StoryFiles files;
  files.Patch("0006", R"json({"LCOUNT": 7, "RCOUNT": 6, "SENTENCE": {"L6": {"CONTENT_ID": "x", "TYPE": 1},
    "L7": {"CONTENT_ID": "x", "TYPE": 0}, "R5": {"CONTENT_ID": "x", "TYPE": 1}, "R6": {"CONTENT_ID": "x", "TYPE": 0},
    "L4": {"TYPE": 0}, "R4": {"TYPE": 1}},
    "LIMIT": [{"TYPE": "MUST", "DATA": "IL&&L2"}, {"TYPE": "CONFLICT", "DATA": ["L3", "R2"]}],
    "CONDITION": [{"SIDE": "L", "ID": 1, "ENDING": "S1", "CONDITION": "S(L2,L3)&&AT(L6,2)"},
      {"SIDE": "L", "ID": 2, "ENDING": "A1", "CONDITION": "!R3"},
      {"SIDE": "L", "ID": 3, "ENDING": "BAD1", "CONDITION": "SS(L2,L6)||IN(L,R5)"},
      {"SIDE": "R", "ID": 4, "ENDING": "S1", "CONDITION": "L3&&S(R2,R3)"},
      {"SIDE": "R", "ID": 5, "ENDING": "BAD1", "CONDITION": "R5||L6"}]})json");
  if (!state.range(0)) files.Patch("0006", R"({"LIMIT": null})");
  DataManager data;
  data.Init(files);
  data.SetLevelID("0006");
  Board board;
  board.SetRowCount(2);
  board.ConvertSequenceSaveToBlockLogicLists(data, Board::InitialOrder(data, 2), false);
  for (auto _ : state) {
    EnumTest tester(data);
    tester.TestEnums(board);
    state.counters["known"] = static_cast<double>(tester.KnownCount());
    state.counters["unknown"] = static_cast<double>(tester.UnknownCount());
    state.counters["peak_MB"] = PeakMegabytes();
  }
}
BENCHMARK(Enumerate)->ArgName("limits")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
