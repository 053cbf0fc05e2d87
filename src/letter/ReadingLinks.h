// How the reading screens ready the screens that they change to but that are wired apart from them: the endings
// browser. Whoever wires each fills in its own; one left empty does nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ReadingLinks {
  static ReadingLinks& Current();

  // Readies the endings browser for the endings of a side.
  std::function<void(const std::string& level_id, const std::string& name_code)> prepare_all_endings;
};
