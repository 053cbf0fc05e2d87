/*
 * Tracks one run through a letter's sides: side_ is the side being chosen, stage_ counts the moves
 * made from the first, and choices_ maps sides to endings. A run lasts while level_id_ is not
 * empty. Advance and StepBack move side_ and stage_ together, and saving the choices is left to
 * the caller.
 */
#include "map/switching/EndingSlots.h"

#include <algorithm>

#include "services/utility/Story.h"

void EndingSlots::Begin(std::string_view level_id, int side, int rows) {
  level_id_ = level_id;
  choices_.clear();
  rows_ = std::max(rows, 1);
  stage_ = 0;
  side_ = side;
}

// The choices stay until the next Begin, but Temporary stops answering at once because level_id_
// is empty.
void EndingSlots::End() {
  level_id_.clear();
  stage_ = 0;
  side_ = -1;
}

void EndingSlots::Abort() {
  End();
  choices_.clear();
}

std::optional<std::string> EndingSlots::Temporary(std::string_view level_id, int side) const {
  if (!IsRunning() || level_id != level_id_) return std::nullopt;
  const auto found = choices_.find(side);
  if (found == choices_.end()) return std::nullopt;
  return found->second;
}

void EndingSlots::Advance() {
  side_ = Utility::GetNextSide(side_, rows_);
  ++stage_;
}

void EndingSlots::StepBack() {
  if (stage_ <= 0) return;
  // Erased before side_ moves, otherwise the choice of the side returned to would be lost.
  choices_.erase(side_);
  side_ = Utility::GetPrevSide(side_, rows_);
  --stage_;
}

bool EndingSlots::IsSelectable(std::string_view ending_id, const std::vector<SequencePtr>& histories) const {
  if (stage_ <= 0) return true;
  const bool all_default =
      std::ranges::all_of(choices_, [](const auto& choice) { return Utility::IsDefaultEndingId(choice.second); });
  if (Utility::IsDefaultEndingId(ending_id) && all_default) return true;
  if (side_ < 0 || side_ >= static_cast<int>(PerSide<std::string>().size())) return false;
  return std::ranges::any_of(histories, [&](const SequencePtr& entry) {
    if (!entry || entry->invalid_ || entry->rank_id_[side_] != ending_id) return false;
    // One entry must match everything: endings found in two different submissions do not combine.
    return std::ranges::all_of(choices_, [&](const auto& choice) {
      return choice.first >= 0 && choice.first < static_cast<int>(entry->rank_id_.size()) &&
             entry->rank_id_[choice.first] == choice.second;
    });
  });
}

int EndingSlots::NextWindow(int rows, int window) {
  // Index 0 is filler. Steps go 1 to 3, 3 to 2 and 2 to 1; PrevWindow's table is the inverse.
  constexpr int THREE[] = {0, 3, 1, 2};
  if (window < 1 || window > 3) return window;
  if (rows >= 3) return THREE[window];
  if (rows == 2 && window <= 2) return 3 - window;
  return window;
}

int EndingSlots::PrevWindow(int rows, int window) {
  constexpr int THREE[] = {0, 2, 3, 1};
  if (window < 1 || window > 3) return window;
  if (rows >= 3) return THREE[window];
  if (rows == 2 && window <= 2) return 3 - window;
  return window;
}
