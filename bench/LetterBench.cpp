// Letters in the whole game: opening a long one laid out whole, scrolling it, and reading one after another.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <chrono>
#include <fstream>

#include "driver/LetterReader.h"
#include "engine/Application.h"
#include "engine/platform/Gamepad.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiSystem.h"
#include "letter/LetterLine.h"
#include "letter/LineColumn.h"
#include "markup/LetterParser.h"
#include "save/SaveData.h"
#include "shell/SmallScreens.h"
#include "text/LocalizationData.h"

namespace {

constexpr int LINES = 200;
constexpr int LETTERS_IN_A_ROW = 100;
// The fixture's letters of one side, read in turn.
constexpr std::pair<const char*, const char*> ONE_SIDED[] = {
    {"0001", "lw"}, {"0002", "dh"}, {"0003", "wzr"}, {"0039", "pi"}, {"0016", "lw"}};

std::string LongLetterText() {
  std::string text;
  for (int i = 0; i < LINES; ++i) {
    text += fmt::format(
        "Line {} of the letter, in which the [dic:TIDE_CLOCK]tide clock[/dic] is mentioned again, and "
        "the ferry [cr]comes in late[/cr] once more.[br]",
        i);
  }
  return text;
}

// What the process holds now, in MB.
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

// Aim: 30 ms.
void OpenLongLetterLaidOut(benchmark::State& state) {
  GameDriver game;
  LetterReader reader{game};
  reader.Open("0001", "lw");
  const std::string text = LongLetterText();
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

// A frame of the letter screen while the right stick scrolls a read letter of 200 lines, up to the draw list. Aim: 1
// ms.
void ScrollLongLetter(benchmark::State& state) {
  GameDriver game{{.controls = Controls::Pad}};
  LetterReader reader{game};
  game.Settle();
  LocalizationData::Global().AddEntries(
      LanguageTag("eng-Latn-US"), fmt::format("msgid \".DIALOG.CONTENT.0039_0L\"\nmsgstr \"{}\"\n", LongLetterText()));
  LiveSave().SetLock("0039", false);
  LiveSave().SetLetterRead("0039", 0);
  reader.Open("0039", "pi");
  game.Settle();
  const StateLetter2& letter = reader.Letter();
  if (letter.GetReadingMode() != StateLetter2::MODE_TEXT || letter.Column().Count() < LINES) {
    state.SkipWithError("the long letter should be laid out whole");
    return;
  }
  game.App().StartRenderer();
  const engine::Node& area = game.Find("CanvasLetter2/BaseAnchor/CanvasChild/ScrollView/LetterArea");
  // Down to the end, and back up.
  float stick = -1;
  int turns = 0;
  double scrolled = 0;
  float last_y = area.AnchoredPosition().y;
  game.Tilt(engine::PadAxis::RightY, stick);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    game.App().Step(GameDriver::FRAME);
    game.App().Ui().Paint();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    const float y = area.AnchoredPosition().y;
    scrolled += std::abs(y - last_y);
    last_y = y;
    if ((stick < 0 && y >= area.Size().y - 1200) || (stick > 0 && y <= 0)) {
      stick = -stick;
      ++turns;
      game.Tilt(engine::PadAxis::RightY, stick);
    }
  }
  state.counters["lines"] = letter.Column().Count();
  state.counters["turns"] = turns;
  // In screens, so that a stick that moved nothing shows.
  state.counters["scrolled"] = scrolled / 1080;
}
BENCHMARK(ScrollLongLetter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

// Letters read one after another, each performed and then laid out whole, with the map in between. Aim: what the
// process holds after the last is what it held after the tenth.
void ReadLettersInARow(benchmark::State& state) {
  GameDriver game;
  LetterReader reader{game};
  std::string diary;
  SmallScreen<StateIds::STATE_MENULEVEL>::Add(diary);
  LiveSave().SetCurrentSkipTexts(ESkipTexts::ON);
  double after_ten = 0;
  int performed = 0;
  for (auto _ : state) {
    for (int i = 0; i < LETTERS_IN_A_ROW; ++i) {
      const auto& [level, writer] = ONE_SIDED[i % std::size(ONE_SIDED)];
      reader.Open(level, writer);
      // Read before: performed again.
      if (reader.Letter().GetReadingMode() == StateLetter2::MODE_TEXT) {
        reader.Letter().OnSwitchReadingMode(false);
        game.Settle();
      }
      performed += reader.Letter().GetReadingMode() == StateLetter2::MODE_DISPLAY;
      reader.ReadToTheEnd();
      Ui().ChangeState(StateIds::STATE_MENULEVEL);
      game.WaitForState(StateIds::STATE_MENULEVEL);
      if (i == 9) after_ten = ResidentMegabytes();
    }
  }
  state.counters["performed"] = performed;
  state.counters["after_10_MB"] = after_ten;
  state.counters["after_100_MB"] = ResidentMegabytes();
  state.counters["growth_MB"] = ResidentMegabytes() - after_ten;
}
BENCHMARK(ReadLettersInARow)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
