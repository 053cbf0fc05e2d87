// One side of one letter, written "0012:R" in the story data and in saved games.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

struct LevelSide {
  std::string level_id;
  int side = 0;

  // Nothing for a text without ':', such as "start". An unknown side letter is logged and counts as L.
  static std::optional<LevelSide> Parse(std::string_view key);
  std::string ToString() const;

  auto operator<=>(const LevelSide&) const = default;
};
