// How the rank of an ending reads in the player's language, wherever the game shows it in words.
#pragma once

#include <string>
#include <string_view>

struct RankWords {
  std::string name;    // the localised letter, or the localised "BAD"
  std::string number;  // what follows it in the story's rank, if anything
  std::string Text() const { return name + number; }
};

// "Bad2" reads as the localised "BAD" and 2, "S" as the localised "S" alone; empty reads as nothing.
RankWords LocalizeRank(std::string_view rank);
