// The three puzzles that no plain rule can judge; a condition reaches them with PROG(name).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/Arrangement.h"

namespace puzzle {

// How an escape attempt ended: seen by a guard or, with ByGuard and WhoIsAt empty, stopped by the edge of the yard.
struct FoundByGuard {
  std::string FoundAt;  // a cell such as "D4"
  std::string ByGuard;  // "A" or "B"
  std::string WhoIsAt;  // the guard's cell
  int StepCount = 0;

  bool operator==(const FoundByGuard&) const = default;
};

// The latest escape attempt, whoever ran it, for the letter that tells of it. Nothing until there has been one;
// it is forgotten with the story.
extern std::optional<std::vector<FoundByGuard>> PrisonBreakResult;

// Walks the yard by the moves "L2" to "L9" and answers PrisonBreakResult, which is empty for a clean escape.
// A missing or unknown move is logged and ends the walk as the edge does.
const std::vector<FoundByGuard>& PrisonBreak(std::span<const std::string> moves);

// Whether the program of that name holds for the column; false for an unknown name.
bool JudgeProgram(std::string_view name, const Column& column);

}  // namespace puzzle
