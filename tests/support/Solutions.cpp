/*
 * Parses solutions.json from the program folder on the first lookup and answers later ones from
 * the resulting map of level ids. Moves, orders and endings are plain strings in the file, split
 * at commas, slashes and spaces.
 */
#include "support/Solutions.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Strings.h"
#include "engine/platform/Os.h"

using namespace engine;

namespace {

// A letter's index is its side: L is 0, R is 1 and M is 2.
constexpr std::string_view SIDE_LETTERS = "LRM";

std::vector<std::string> Words(std::string_view text) {
  const auto pieces = Split(Trim(text), ' ');
  return {pieces.begin(), pieces.end()};
}

// "L3 up 2", "L3 down 1", or "L3 R 2" for the third place of column R.
RecordedMove ReadMove(std::string_view text) {
  const auto words = Words(text);
  const int number = ParseInt(words.at(2)).value();
  // "L3 up 2" gives steps -2 and leaves side at SAME_SIDE, while "L3 R 2" gives side 1 and place 2
  // with steps 0.
  if (words[1] == "up") return {.sentence = words[0], .steps = -number};
  if (words[1] == "down") return {.sentence = words[0], .steps = number};
  return {.sentence = words[0], .side = static_cast<int>(SIDE_LETTERS.find(words[1])), .place = number};
}

Solution ReadSolution(const nlohmann::json& entry) {
  const std::string moves = entry.at("moves");
  const std::string order = entry.at("order");
  Solution solution;
  for (const auto move : Split(moves, ',')) solution.moves.push_back(ReadMove(move));
  size_t side = 0;
  // A fourth column makes at() throw.
  for (const auto column : Split(order, '/')) solution.order.at(side++) = Words(column);
  solution.endings = Words(entry.at("endings").get<std::string>());
  solution.after = entry.value("after", "");
  return solution;
}

StringMap<std::vector<Solution>> ReadSolutions() {
  const auto document = nlohmann::json::parse(ReadFile(Os::ProgramFolder() + "/solutions.json").value());
  StringMap<std::vector<Solution>> levels;
  for (const auto& [level_id, entries] : document.items()) {
    for (const auto& entry : entries) levels[level_id].push_back(ReadSolution(entry));
  }
  return levels;
}

}  // namespace

const std::vector<Solution>& SolutionsOf(std::string_view level_id) {
  // Built once and kept until the program ends, so the returned references stay valid.
  static const auto LEVELS = ReadSolutions();
  static const std::vector<Solution> NONE;
  const auto found = LEVELS.find(level_id);
  return found == LEVELS.end() ? NONE : found->second;
}
