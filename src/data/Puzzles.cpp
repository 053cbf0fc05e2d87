/*
 * Judges three puzzles from the order of the blocks in a column. JudgeProgram looks a name up in
 * PROGRAMS and runs its test: the lamp signal compares runs of Morse marks, the yard is walked
 * step by step, and the auction looks at two fixed positions. The yard tests go through
 * PrisonBreak, which replaces the shared PrisonBreakResult at each call, so merely judging such a
 * condition changes what a later reader of that result finds.
 */
#include "data/Puzzles.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"

namespace puzzle {

std::optional<std::vector<FoundByGuard>> PrisonBreakResult;

namespace {

// The lamp signal: each sentence is a dot, a dash or neither.

constexpr char FIRST_MORSE_CHARACTER = '0';
// clang-format off
constexpr std::array<std::string_view, 79> CHAR_TO_MORSE = {
    "-----", ".----", "..---", "...--", "....-", ".....", "-....", "--...", "---..", "----.",       // 0 to 9
    "---...", "-.-.-.", "-.--.", "-...-", "-.--.-", "..--..", ".--.-.",                             // : ; < = > ? @
    ".-", "-...", "-.-.", "-..", ".", "..-.", "--.", "....", "..", ".---", "-.-", ".-..", "--",     // A to M
    "-.", "---", ".--.", "--.-", ".-.", "...", "-", "..-", "...-", ".--", "-..-", "-.--", "--..",   // N to Z
    "-.--.", "-..-.", "-.--.-", ".-...", "..--.-", ".----.",                                        // [ \ ] ^ _ `
    ".-", "-...", "-.-.", "-..", ".", "..-.", "--.", "....", "..", ".---", "-.-", ".-..", "--",     // a to m
    "-.", "---", ".--.", "--.-", ".-.", "...", "-", "..-", "...-", ".--", "-..-", "-.--", "--..",   // n to z
    "-.--.", "-.-.--", "-.--.-", "...-..-",                                                         // { | } ~
};
// clang-format on
constexpr std::array<std::string_view, 6> DOTS = {"L2", "L3", "L4", "L8", "L9", "L10"};
constexpr std::array<std::string_view, 3> DASHES = {"L5", "L6", "L7"};

// The letters are joined without gaps, so the text must appear as one unbroken run of marks;
// further marks may stand before or after it.
bool SignalsInMorse(const Column& column, std::string_view text) {
  std::string code;
  for (const char character : text) {
    // 'X' gives 88 - 48 = 40. A character below '0' wraps to a huge index, so the one comparison
    // below skips it as well as those past the table.
    const auto index = static_cast<size_t>(character - FIRST_MORSE_CHARACTER);
    if (index < CHAR_TO_MORSE.size()) code += CHAR_TO_MORSE[index];
  }
  // L2 to L10 in order give "...---...", which is SOS. Blocks in neither list add no mark and do
  // not interrupt the run.
  std::string signal;
  for (const std::string& id : column) {
    if (std::ranges::count(DOTS, id) > 0) signal += '.';
    if (std::ranges::count(DASHES, id) > 0) signal += '-';
  }
  return signal.find(code) != std::string::npos;
}

// The yard: x runs east and y south.

constexpr int YARD_SIZE = 4;
// The guard routes are indexed by step without a check, so each needs at least this many letters.
constexpr int WALK_STEPS = 8;
constexpr std::string_view NAMES_X = "1234";
constexpr std::string_view NAMES_Y = "ABCD";
constexpr std::string_view GUARD_A_ROUTE = "EESSWSEE";
constexpr std::string_view GUARD_B_ROUTE = "SENESESS";
constexpr std::string_view CARLOS_DEFAULT_ROUTE = "WWNWNENW";  // the moves of L2 to L9
constexpr char FIRST_MOVE_DIGIT = '2';

struct Cell {
  int x = 0;
  int y = 0;

  void MoveOneStep(char direction) {
    x += (direction == 'E') - (direction == 'W');
    y += (direction == 'S') - (direction == 'N');
  }
  bool InYard() const { return x >= 0 && x < YARD_SIZE && y >= 0 && y < YARD_SIZE; }
  // Sight covers the whole row and column at any distance.
  bool Sees(Cell other) const { return x == other.x || y == other.y; }
  // A cell outside the yard is named after the one it was reached from.
  std::string Name() const {
    // The row letter comes first: x 3, y 3 is "D4". A step east from there gives x 4, which is
    // clamped back to "D4".
    return {NAMES_Y[std::clamp(y, 0, YARD_SIZE - 1)], NAMES_X[std::clamp(x, 0, YARD_SIZE - 1)]};
  }
};

// Looks at the second character alone: "L5" gives index 3, a 'W'. "L10" is read by its '1', which
// wraps past the route and is refused.
std::optional<char> DirectionOf(std::span<const std::string> moves, size_t step) {
  if (step >= moves.size() || moves[step].size() < 2) return std::nullopt;
  const auto index = static_cast<size_t>(moves[step][1] - FIRST_MOVE_DIGIT);
  if (index >= CARLOS_DEFAULT_ROUTE.size()) return std::nullopt;
  return CARLOS_DEFAULT_ROUTE[index];
}

// The guards start at A1, the escapee at D4. With L2 to L9 in order the walk ends at step 2: the
// escapee stands at D2 and guard B at B2, which gives {"D2", "B", "B2", 2}.
std::vector<FoundByGuard> Walk(std::span<const std::string> moves) {
  std::vector<FoundByGuard> found;
  Cell guard_a;
  Cell guard_b;
  Cell escapee{YARD_SIZE - 1, YARD_SIZE - 1};
  for (int step = 0; step < WALK_STEPS && found.empty(); ++step) {
    guard_a.MoveOneStep(GUARD_A_ROUTE[step]);
    guard_b.MoveOneStep(GUARD_B_ROUTE[step]);
    const std::optional<char> direction = DirectionOf(moves, step);
    if (direction) {
      escapee.MoveOneStep(*direction);
    } else {
      engine::LogError("PrisonBreak: step {} is not one of the moves L2 to L9.", step + 1);
    }
    // Tested before the guards look, so leaving the yard counts as the edge even in a guard's line
    // of sight. The count is step, not step + 1, because the failed move is left out.
    if (!direction || !escapee.InYard()) return {{escapee.Name(), "", "", step}};
    // Both guards are asked after everyone has moved, so one step can add two entries, A before B.
    if (guard_a.Sees(escapee)) found.push_back({escapee.Name(), "A", guard_a.Name(), step + 1});
    if (guard_b.Sees(escapee)) found.push_back({escapee.Name(), "B", guard_b.Name(), step + 1});
  }
  return found;
}

enum class Escape { Clean, Caught, Edge };

Escape TryEscape(const Column& column) {
  // The first block of the column is not a move. An empty column skips nothing, since subspan(1)
  // of an empty span is undefined.
  const auto& found = PrisonBreak(std::span(column).subspan(column.empty() ? 0 : 1));
  if (found.empty()) return Escape::Clean;
  return found.front().ByGuard.empty() ? Escape::Edge : Escape::Caught;
}

// The auction: what counts is the bid two places before the show of hands.

constexpr size_t BID_POSITION = 5;
constexpr size_t SHOW_POSITION = 7;

bool ShowsHandAfter(const Column& column, std::string_view bid) {
  // Positions count from 0: the eighth block must be L8 and the sixth the bid. The size test must
  // come first, as it covers both reads.
  return column.size() > SHOW_POSITION && column[SHOW_POSITION] == "L8" && column[BID_POSITION] == bid;
}

bool JudgeConditionProgShowHandCloser(const Column& column) {
  return ShowsHandAfter(column, "L2") || ShowsHandAfter(column, "L3");
}

bool JudgeConditionProgShowHandFurther(const Column& column) { return ShowsHandAfter(column, "L4"); }

struct Program {
  std::string_view name;
  bool (*holds)(const Column&);
};

constexpr Program PROGRAMS[] = {
    {"0011a", [](const Column& column) { return SignalsInMorse(column, "X4"); }},
    {"0011b", [](const Column& column) { return SignalsInMorse(column, "XAS"); }},
    {"0011c", [](const Column& column) { return SignalsInMorse(column, "SOS"); }},
    {"0047E", [](const Column& column) { return TryEscape(column) == Escape::Clean; }},
    {"0047C", [](const Column& column) { return TryEscape(column) == Escape::Caught; }},
    {"0047D", [](const Column& column) { return TryEscape(column) == Escape::Edge; }},
    {"0069b", JudgeConditionProgShowHandCloser},
    {"0069c", JudgeConditionProgShowHandFurther},
};

}  // namespace

// The reference leads into the shared result, so the next call overwrites what it shows. Copy it
// to keep an attempt.
const std::vector<FoundByGuard>& PrisonBreak(std::span<const std::string> moves) {
  PrisonBreakResult = Walk(moves);
  return *PrisonBreakResult;
}

bool JudgeProgram(std::string_view name, const Column& column) {
  const Program* program = std::ranges::find(PROGRAMS, name, &Program::name);
  return program != std::end(PROGRAMS) && program->holds(column);
}

}  // namespace puzzle
