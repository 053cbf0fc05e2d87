// The recorded ways to reach every ending of the real story (tests/story/solutions.json).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// One carry of a sentence: up or down its own column a place at a time, or straight across into another column.
struct RecordedMove {
  static constexpr int SAME_SIDE = -1;

  std::string sentence;
  int steps = 0;  // negative is up
  int side = SAME_SIDE;
  int place = 0;  // in the column of `side`
};

struct Solution {
  std::vector<RecordedMove> moves;                // from the initial order
  std::array<std::vector<std::string>, 3> order;  // where they lead
  std::vector<std::string> endings;               // one for each side
  std::string after;                              // a letter that must stand at its best ending first; mostly none
};

// The first is the one that is best on every side. Empty for a letter that has none recorded.
const std::vector<Solution>& SolutionsOf(std::string_view level_id);
