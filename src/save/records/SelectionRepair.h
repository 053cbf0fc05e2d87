// Selects an ending and follows the consequences: an ending of another letter may depend on the one replaced, and
// its side then falls back, which may unsettle further letters in turn.
#pragma once

#include <set>
#include <string>
#include <tuple>
#include <utility>

class GameplaySave;

// Lives for one selection by the player.
class SelectionRepair {
 public:
  explicit SelectionRepair(GameplaySave& game) : game_(game) {}

  void Select(const std::string& level_id, int side, const std::string& ending_id);

 private:
  void RepairFirstUnavailable();
  void Repair(const std::string& level_id, int side, const std::string& unavailable_id);
  void AlignOtherSides(const std::string& level_id, int repaired_side);

  GameplaySave& game_;
  // Endings can exclude each other in a circle. A side that comes round again takes the default and is left alone.
  std::set<std::tuple<std::string, int, std::string>> repaired_;
  std::set<std::pair<std::string, int>> given_up_;
};
