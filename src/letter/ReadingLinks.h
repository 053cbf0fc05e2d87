// How the reading screens reach the screens that they change to but that are wired apart from them: the documents,
// the endings browser and the board. Whoever wires each fills in its own; one left empty does nothing.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ReadingLinks {
  static ReadingLinks& Current();

  // Readies a screen that the letter changes to: the documents at an entry, or the endings of a side.
  std::function<void(const std::string& item_id, const std::string& mode)> prepare_documents;
  std::function<void(const std::string& level_id, const std::string& name_code)> prepare_all_endings;
  // The endings of the board's latest submission, by side, which the letter shows in place of the saved choice; and
  // forgetting them, when the letter is left for anywhere but the board and the documents.
  std::function<std::optional<std::array<std::string, 3>>()> latest_endings;
  std::function<void()> forget_latest_endings;
};
