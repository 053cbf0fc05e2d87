// The recorded moves played on the board's own rules, as the pad's hand makes them: a place at a time past each
// neighbour, or straight across to a place in another column, one drag for each move.
#pragma once

#include <string>

#include "data/Arrangement.h"
#include "support/Solutions.h"

class DataManager;

struct CarryResult {
  Arrangement order;
  std::string refused;  // the first move that the board would not take, or empty
};

// Opens the level on a board with no view, each slip of the same height.
CarryResult ReplayCarries(DataManager& story, std::string_view level_id, const std::vector<RecordedMove>& moves);
