// The board's carries replayed on plain ids: a recorded move is one drag, a place at a time, with the pushes that
// conflicts and counts make on the way and the whole drag undone when it ends on a broken limit.
#pragma once

#include <string>

#include "data/Arrangement.h"
#include "support/Solutions.h"

class DataManager;
struct LevelData;

struct CarryResult {
  Arrangement order;
  std::string refused;  // the first move that the board would not take, or empty
};

CarryResult ReplayCarries(const DataManager& story, const LevelData& level, Arrangement order,
                          const std::vector<RecordedMove>& moves);
