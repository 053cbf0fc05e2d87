// The whole game on its shipped story: the frames of every screen up to the draw list, what a still screen costs in the
// real frame loop, and memory over rounds of the map, a letter, its board and its ending.
//
// Aims: no screen above 2 ms a frame at the 99th percentile; a still screen under 2 % of a core; under 300 MB through
// the rounds, and no more held after the last round than after the first. Screens that always move, in the real loop:
// at most 15 % of a core each and under 250 MB.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sys/resource.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

#include "data/StoryIds.h"
#include "dialog/DialogManager.h"
#include "dialog/DialogWatch.h"
#include "driver/GameDriver.h"
#include "driver/LetterReader.h"
#include "engine/platform/Os.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiSystem.h"
#include "front/StateVideoPlayback.h"
#include "letter/ReadingFlow.h"
#include "letter/StateEnding.h"
#include "map/StateMenuLevel2.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "map/windows/RowWindows.h"
#include "play/BoardView.h"
#include "play/StatePlay.h"
#include "save/SaveData.h"
#include "shell/UIManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int ROUNDS = 10;
constexpr double BUDGET_MS = 2;
// Frames on each screen once it has faded in, with the mouse crossing it.
constexpr int FRAMES_ON_A_SCREEN = 180;
// The loop rests once the picture has stood still for a second; the still figure is taken after that.
constexpr Seconds SETTLING{2};
constexpr Seconds MEASURED{4};

constexpr char PLAY_BUTTON[] = "CanvasLetter2/BaseAnchor/CanvasChild/GeneralPlatformControls/Play";
constexpr char SUBMIT_BUTTON[] = "CanvasPlay/CanvasChild/GeneralPlatformControls/Submit";
constexpr char ENDING_PAGE[] = "CanvasEnding/BaseAnchor/CanvasChild/Page";

const std::map<int, const char*> SCREEN_NAMES = {
    {StateIds::STATE_OPENING, "opening"},
    {StateIds::STATE_LOGO, "logo"},
    {StateIds::STATE_START, "title"},
    {StateIds::STATE_DIFFICULTY, "difficulty"},
    {StateIds::STATE_OPTIONS, "options"},
    {StateIds::STATE_SDKLOGIN, "store sign-in"},
    {StateIds::STATE_ADJUSTSCREEN, "adjust screen"},
    {StateIds::STATE_VIDEOPLAYBACK, "film"},
    {StateIds::STATE_LOADGAMEDATA, "loading"},
    {StateIds::STATE_MENULEVEL, "map"},
    {StateIds::STATE_LETTER, "letter"},
    {StateIds::STATE_PLAY, "board"},
    {StateIds::STATE_ENDING, "ending"},
    {StateIds::STATE_ALLENDINGS, "all endings"},
    {StateIds::STATE_STORY, "story"},
    {StateIds::STATE_FINAL, "closing card"},
    {StateIds::STATE_HELP, "help"},
    {StateIds::STATE_EXTRAS, "extras"},
    {StateIds::STATE_MUSICS, "music"},
    {StateIds::STATE_ALBUM, "album"},
    {StateIds::STATE_EVENTS, "events"},
    {StateIds::STATE_DOCUMENTS, "documents"},
    {StateIds::STATE_PROFILES, "profiles"},
    {StateIds::STATE_PROFILE_CONTENTS, "profile page"},
    {StateIds::STATE_ACHIEVEMENTS, "achievements"},
};

const char* ScreenName(int state) {
  const auto found = SCREEN_NAMES.find(state);
  return found == SCREEN_NAMES.end() ? "none" : found->second;
}

double StatusMegabytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024;
  }
  return 0;
}

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A point in the window on a sentence of the board, `dy` units of the board above its middle.
engine::Vec2 BlockPoint(StatePlay& board, std::string_view id, float dy = 0) {
  const engine::Node& view = *board.View().ViewNode(*board.GetBoard().FindSame(id));
  return view.Parent()->LocalToWorld().Point(view.LocalPosition() + engine::Vec2{0, dy});
}

double ThreadCpuSeconds() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + time.tv_nsec / 1e9;
}

// The game played through real input events, with every frame between them timed up to its draw list and filed under
// the screen that was current, then drawn.
class TimedGame {
 public:
  explicit TimedGame(engine::Resolution size = {1920, 1080})
      : game(GameSetup{.controls = Controls::Mouse, .size = size}) {
    game.App().StartRenderer();
  }
  ~TimedGame() { game.log.TakeAll(); }

  void Frame() {
    const int state = Ui().CurrentState();
    const auto start = Clock::now();
    const double cpu_start = ThreadCpuSeconds();
    game.App().Step(GameDriver::FRAME);
    game.App().Ui().Paint();
    frames[state].push_back(Seconds(Clock::now() - start).count());
    cpu_frames[state].push_back(ThreadCpuSeconds() - cpu_start);
    // Drawn, untimed, so that the memory counted holds the textures too.
    game.App().Draw();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void Until(std::string_view what, const std::function<bool()>& done, double limit_seconds = 60) {
    for (double waited = 0; !done(); waited += GameDriver::FRAME) {
      if (waited > limit_seconds) throw std::runtime_error(fmt::format("Waited {} s for {}", limit_seconds, what));
      Frame();
    }
  }
  bool Arrived(int state) const {
    return Ui().CurrentState() == state && !Ui().IsChangingState() && !Ui().GetState(state)->IsFading();
  }
  void Settle() {
    Until("the screen to settle", [] {
      const StateBase* screen = Ui().GetState(Ui().CurrentState());
      return !Ui().IsChangingState() && !(screen && screen->IsFading());
    });
  }
  // Changes to a screen as the game does, and stays on it while the mouse crosses it.
  void Visit(int state) {
    Settle();
    Ui().ChangeState(state);
    Until(ScreenName(state), [&] { return Arrived(state); });
    const engine::Vec2 size = game.App().GetScene().Root().Size();
    for (int i = 0; i < FRAMES_ON_A_SCREEN; ++i) {
      const float along = static_cast<float>(i) / FRAMES_ON_A_SCREEN;
      game.MoveTo(engine::Vec2{along * size.x, (0.2f + 0.6f * along) * size.y});
      Frame();
    }
  }

  // Played by a player who has seen every tutorial: the screens are what this looks at.
  void NewGame() {
    Save().StartNewGame();
    constexpr int TUTORIALS = 100;
    for (int i = 0; i < TUTORIALS; ++i) Save().SetTutorialRead(fmt::format("TUTORIAL{:02}", i));
    for (const char* extra : {"TUTORIAL06B", "TUTORIAL07B"}) Save().SetTutorialRead(extra);
    dialogs.Connect();
    Visit(StateIds::STATE_LOADGAMEDATA);
  }

  // A new game: the map, the first letter, its board, its new ending read, and the map again.
  void Round() {
    OpenFirstLetter();
    LetterReader(game).ReadToTheEnd();

    OpenBoard();
    auto& board = Ui().GetState<StatePlay>();
    // L2 after L3 answers the first letter best.
    game.Drag(BlockPoint(board, "L2"), BlockPoint(board, "L3", -40), 20);
    Frames(30);
    game.Click(SUBMIT_BUTTON);
    Until(
        "the ending", [] { return Ui().CurrentState() == StateIds::STATE_ENDING; }, 180);
    Until("the board again", [&] {
      if (Arrived(StateIds::STATE_PLAY)) return true;
      const auto& ending = Ui().GetState<StateEnding>();
      if (Ui().CurrentState() == StateIds::STATE_ENDING &&
          (Dialogs().IsInDialog() || (ending.Flow().IsReady() && !ending.IsBusy()))) {
        game.Click(ENDING_PAGE);
      }
      Frames(6);
      return false;
    });
  }

  // From a letter read through.
  void OpenBoard() {
    game.Click(PLAY_BUTTON);
    Until("the board", [&] { return Arrived(StateIds::STATE_PLAY); });
    auto& board = Ui().GetState<StatePlay>();
    Until("the blocks", [&] { return !board.IsEntering(); });
    Frames(30);
    CloseDialogs();
  }

  // The first letter of a new game, opened from the map.
  void OpenFirstLetter() {
    NewGame();
    Visit(StateIds::STATE_MENULEVEL);
    auto& map = Ui().GetState<StateMenuLevel2>();
    Until("the map", [&] { return map.IsBuilt(); });
    LevelBlockLogicV5* first = map.GetLevelBlockLogic("lw", "0001");
    if (!first) throw std::runtime_error("The first letter is not on the map");
    Until("the first letter", [&] { return first->IsShown(); });
    CloseDialogs();
    game.Click(first->Widget());
    Frames(12);
    game.Click(map.Windows().Window(map.Windows().WindowOf(first)).GetNode());
    Until("the letter", [&] { return Arrived(StateIds::STATE_LETTER); });
  }

  void CloseDialogs() {
    Frames(2);
    while (dialogs.IsOpen()) {
      dialogs.Close();
      Frames(2);
    }
  }

  GameDriver game;
  DialogWatch dialogs;
  // The time that each frame took, and the time that this thread ran in it: on a busy machine the two differ.
  std::map<int, std::vector<double>> frames;
  std::map<int, std::vector<double>> cpu_frames;
};

// Every screen entered and looked over, then the rounds; a table of their frames follows the benchmark's line.
void EveryScreen(benchmark::State& state) {
  for (auto _ : state) {
    TimedGame game;
    for (const int screen :
         {StateIds::STATE_LOGO, StateIds::STATE_OPENING, StateIds::STATE_START, StateIds::STATE_DIFFICULTY,
          StateIds::STATE_OPTIONS, StateIds::STATE_SDKLOGIN, StateIds::STATE_ADJUSTSCREEN, StateIds::STATE_HELP,
          StateIds::STATE_FINAL, StateIds::STATE_EXTRAS, StateIds::STATE_MUSICS, StateIds::STATE_ALBUM,
          StateIds::STATE_EVENTS, StateIds::STATE_DOCUMENTS, StateIds::STATE_ACHIEVEMENTS, StateIds::STATE_PROFILES,
          StateIds::STATE_START}) {
      game.Visit(screen);
    }
    Ui().GetState<StateVideoPlayback>().SetMovieName("opening");
    game.Visit(StateIds::STATE_VIDEOPLAYBACK);

    std::vector<double> held;
    for (int round = 0; round < ROUNDS; ++round) {
      game.Round();
      held.push_back(StatusMegabytes("VmRSS:"));
    }
    game.Visit(StateIds::STATE_MENULEVEL);
    game.Visit(StateIds::STATE_ALLENDINGS);
    game.Visit(StateIds::STATE_PROFILE_CONTENTS);
    Ui().ReadStory(
        story::OPENING, [] {}, false);
    game.Visit(StateIds::STATE_STORY);

    state.counters["rounds"] = ROUNDS;
    state.counters["after_first_round_MB"] = held.front();
    state.counters["after_last_round_MB"] = held.back();
    state.counters["peak_MB"] = StatusMegabytes("VmHWM:");
    fmt::print("MB held after each round: {:.1f}\n", fmt::join(held, " "));
    double worst = 0;
    double worst_cpu = 0;
    fmt::print("{:<14} {:>6} {:>9} {:>7} {:>10} {:>9} {:>11}\n", "screen", "frames", "median ms", "99% ms",
               "slowest ms", "over 2 ms", "99% cpu ms");
    for (auto& [screen, times] : game.frames) {
      std::ranges::sort(times);
      std::vector<double>& cpu = game.cpu_frames[screen];
      std::ranges::sort(cpu);
      const auto p99 = [](const std::vector<double>& sorted) { return 1000 * sorted[sorted.size() * 99 / 100]; };
      worst = std::max(worst, p99(times));
      worst_cpu = std::max(worst_cpu, p99(cpu));
      const auto over = std::ranges::count_if(times, [](double time) { return 1000 * time > BUDGET_MS; });
      fmt::print("{:<14} {:>6} {:>9.3f} {:>7.3f} {:>10.3f} {:>9} {:>11.3f}\n", ScreenName(screen), times.size(),
                 1000 * times[times.size() / 2], p99(times), 1000 * times.back(), over, p99(cpu));
    }
    state.counters["worst_99%_ms"] = worst;
    state.counters["worst_99%_cpu_ms"] = worst_cpu;
  }
}
BENCHMARK(EveryScreen)->Unit(benchmark::kSecond)->Iterations(1);

// Ends the real frame loop once a still screen has been measured.
class StillClock : public engine::Component {
 public:
  void Update() override {
    const auto now = Clock::now();
    if (now - started < SETTLING) {
      cpu_after_settling = ProcessCpuSeconds();
      settled = now;
      if (on_settled) on_settled();
    }
    if (now - settled >= MEASURED) engine::Os::RequestQuit(true);
  }

  Clock::time_point started = Clock::now();
  Clock::time_point settled = started;
  double cpu_after_settling = 0;
  std::function<void()> on_settled;
};

// A screen that has stopped moving, in the real frame loop with its drawing; the argument is the screen.
void StillScreen(benchmark::State& state) {
  const int screen = static_cast<int>(state.range(0));
  TimedGame game;
  if (screen == StateIds::STATE_MENULEVEL) game.NewGame();
  game.Visit(screen);
  game.game.MoveTo(engine::Vec2{0, 0});
  for (auto _ : state) {
    auto& clock = game.game.App().GetScene().Root().Add<StillClock>();
    game.game.App().Run();
    engine::Os::RequestQuit(false);
    const double wall = Seconds(Clock::now() - clock.settled).count();
    state.SetIterationTime(wall);
    state.counters["core_percent"] = 100 * (ProcessCpuSeconds() - clock.cpu_after_settling) / wall;
    clock.GetNode().Remove(clock);
  }
  state.SetLabel(ScreenName(screen));
}
BENCHMARK(StillScreen)
    ->Arg(StateIds::STATE_START)
    ->Arg(StateIds::STATE_OPTIONS)
    ->Arg(StateIds::STATE_HELP)
    ->Arg(StateIds::STATE_EXTRAS)
    ->Arg(StateIds::STATE_MENULEVEL)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// Screens where something always moves, in the real frame loop in a real window of the size that the game first opens
// in on a 1920 × 1080 desktop. Each is measured in three runs, of which the medians are given: the share of a core
// that the whole process takes (the software driver's threads with it), the frames shown a second, and the pixels of
// the window redrawn in each. The second argument draws every frame whole, for comparison.
//
// Aims: at most 15 % of a core on each, and under 250 MB held.
enum MovingScreenName { OPENING_PAGE, TITLE, MAP, LETTER_WAITING, BOARD_IDLE };
constexpr const char* MOVING_SCREEN_NAMES[] = {"opening page", "title", "map", "a letter waiting", "the board idle"};
constexpr engine::Resolution MOVING_WINDOW{1600, 900};
constexpr int MOVING_RUNS = 3;
// Long enough for the letter's performance to have finished and to wait for a click.
constexpr int LETTER_FRAMES = 600;

void MovingScreen(benchmark::State& state) {
  const auto screen = static_cast<MovingScreenName>(state.range(0));
  TimedGame game(MOVING_WINDOW);
  switch (screen) {
    case OPENING_PAGE: game.Visit(StateIds::STATE_OPENING); break;
    case TITLE: game.Visit(StateIds::STATE_START); break;
    case MAP:
      game.NewGame();
      game.Visit(StateIds::STATE_MENULEVEL);
      break;
    case LETTER_WAITING:
      game.OpenFirstLetter();
      game.Frames(LETTER_FRAMES);
      game.CloseDialogs();
      break;
    case BOARD_IDLE:
      game.OpenFirstLetter();
      LetterReader(game.game).ReadToTheEnd();
      game.OpenBoard();
      break;
  }
  game.game.MoveTo(engine::Vec2{0, 0});
  engine::Application& app = game.game.App();
  app.DrawWhole(state.range(1) != 0);
  std::vector<double> cores, frames_a_second, pixels_a_frame;
  for (auto _ : state) {
    for (int run = 0; run < MOVING_RUNS; ++run) {
      auto& clock = app.GetScene().Root().Add<StillClock>();
      engine::Application::DrawCounts before = app.Counts();
      // The counts from when the clock settles, taken by the clock's own frames.
      clock.on_settled = [&] { before = app.Counts(); };
      app.Run();
      engine::Os::RequestQuit(false);
      const double wall = Seconds(Clock::now() - clock.settled).count();
      const auto frames = static_cast<double>(app.Counts().frames - before.frames);
      cores.push_back(100 * (ProcessCpuSeconds() - clock.cpu_after_settling) / wall);
      frames_a_second.push_back(frames / wall);
      pixels_a_frame.push_back(frames > 0 ? static_cast<double>(app.Counts().pixels - before.pixels) / frames : 0);
      clock.GetNode().Remove(clock);
    }
    state.SetIterationTime(1);
  }
  const auto median = [](std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
  };
  state.counters["core_percent"] = median(cores);
  state.counters["frames_a_second"] = median(frames_a_second);
  state.counters["redrawn_pixels_a_frame"] = median(pixels_a_frame);
  state.counters["window_share_percent"] =
      100 * median(pixels_a_frame) / (static_cast<double>(MOVING_WINDOW.width) * MOVING_WINDOW.height);
  state.counters["held_MB"] = StatusMegabytes("VmRSS:");
  state.SetLabel(fmt::format("{}{}", MOVING_SCREEN_NAMES[screen], state.range(1) ? ", drawn whole" : ""));
}
BENCHMARK(MovingScreen)
    ->ArgsProduct({{OPENING_PAGE, TITLE, MAP, LETTER_WAITING, BOARD_IDLE}, {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
