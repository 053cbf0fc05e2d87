/*
 * Splits a key at its first colon: "0012:R" gives the id "0012" and the side that SuffixToSide
 * reads from "R".
 */
#include "data/LevelSide.h"

#include "services/utility/Story.h"

std::optional<LevelSide> LevelSide::Parse(std::string_view key) {
  const size_t colon = key.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return LevelSide{std::string(key.substr(0, colon)), Utility::SuffixToSide(key.substr(colon + 1))};
}

std::string LevelSide::ToString() const { return Utility::LevelIdAndSide(level_id, side); }
