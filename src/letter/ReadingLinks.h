// How the reading screens reach the players and screens that they start but do not own. app/ connects each to the
// real thing where it exists; one that is left unconnected does nothing, or answers as the comment says.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/UIManager.h"

struct ReadingLinks {
  static ReadingLinks& Current();

  // The speech lines of a letter, played by the dialog player.
  std::function<void(const std::vector<std::string>& content_ids)> start_dialog;
  // False when unconnected.
  std::function<bool()> is_in_dialog;
  // Whether a tutorial began as the letter opened; the letter's first line then waits for it.
  std::function<bool(const std::string& level_id, int side)> check_enter_letter;
  std::function<bool(const std::string& target)> check_playing_tip;
  // Readies a screen that the letter changes to: the documents at an entry, or the endings of a side.
  std::function<void(const std::string& item_id, const std::string& mode)> prepare_documents;
  std::function<void(const std::string& level_id, const std::string& name_code)> prepare_all_endings;
  // The endings of the board's latest submission, by side, which the letter shows in place of the saved choice; and
  // forgetting them, when the letter is left for anywhere but the board and the documents.
  std::function<std::optional<std::array<std::string, 3>>()> latest_endings;
  std::function<void()> forget_latest_endings;
  // The red line that covers a move to another side. Unconnected, the move is made at once, uncovered.
  std::function<void(bool show, UIManager::RedLineSource source)> show_red_line;
  std::function<bool()> is_red_line_showing;
};
