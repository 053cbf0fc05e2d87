/*
 * Decides which letters wait on entering the map, spreads their sides over the envelopes and steps
 * through the delivery of one letter. LoadEnvelopes and TakeEnvelope change envelopes_ and the
 * save record together. A delivery runs from Pick through NextRow, until that gives none, to
 * Delivered, which makes the next Pick possible.
 */
#include "map/mail/MailQueue.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/StoryIds.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "save/SaveData.h"
#include "services/utility/Story.h"

UnlockIds MailQueue::CombineLists(const UnlockIds& first, const UnlockIds& second) {
  UnlockIds combined = first;
  for (const std::string& id : second) {
    if (!Holds(combined, id)) combined.push_back(id);
  }
  return combined;
}

MailQueue::Arrival MailQueue::Arrive(const UnlockIds& saved, const UnlockIds& unlockable) {
  Arrival arrival;
  UnlockIds all = CombineLists(saved, unlockable);
  if (all.empty()) return arrival;
  // Saved letters lead the combined list, so an unlockable first letter counts here only when
  // nothing is saved.
  if (all.front() == level::FIRST) {
    arrival.kind = Arrival::FIRST_LETTER;
    return arrival;
  }
  UnlockIds gods;
  std::ranges::copy_if(all, std::back_inserter(gods), [](const std::string& id) { return Utility::IsGodsMail(id); });
  // A single god's mail is enough to leave the ordinary letters out of the result.
  if (gods.empty()) {
    arrival.kind = Arrival::MAILBOX;
    // Saved A, B and unlockable B, C combine to three letters against two saved, so there are new
    // ones.
    arrival.new_letters = all.size() > saved.size();
    arrival.waiting = std::move(all);
  } else {
    arrival.kind = Arrival::GODS_MAILS;
    arrival.waiting = std::move(gods);
  }
  return arrival;
}

void MailQueue::LoadEnvelopes() {
  SaveData& save = LiveSave();
  const DataManager& data = *DataManager::Instance();
  envelopes_.clear();

  std::vector<LevelSide> rows;
  int total = 0;
  for (const std::string& id : waiting_) {
    const int row_count = data.GetRowCount(id);
    total += row_count;
    // Letters of 2, 3 and 2 sides total 2, 5, 7: the third stops the loop, and no later, shorter
    // letter overtakes it.
    if (total > ENVELOPES) break;
    for (int side = 0; side < row_count; ++side) rows.push_back({id, side});
  }

  std::vector<int> free;
  for (int slot = 0; slot < ENVELOPES; ++slot) free.push_back(slot);
  std::vector<int> stale;
  for (const int slot : save.GetOccupiedSlots()) {
    const std::optional<LevelSide> row = LevelSide::Parse(save.GetEnvelopeSlot(slot));
    // The order matters: the row must parse and its level exist before its sides are counted. A
    // second envelope for the same side is dropped too.
    const bool malformed = slot < 0 || slot >= ENVELOPES || !row || !data.HasLevel(row->level_id) ||
                           row->side >= data.GetRowCount(row->level_id) || envelopes_.contains(*row);
    if (malformed) {
      engine::LogError("LoadMailbox: dropping envelope {} of '{}'.", slot, save.GetEnvelopeSlot(slot));
      save.SetEnvelopeSlot(slot, {});
      continue;
    }
    envelopes_[*row] = slot;
    std::erase(free, slot);
    // After this loop, rows holds only the sides still without an envelope.
    if (std::erase(rows, *row) == 0) stale.push_back(slot);
  }
  // An envelope whose letter no longer waits stays where it lies, unless its place is needed.
  for (auto slot = stale.begin(); slot != stale.end() && rows.size() > free.size(); ++slot) {
    // With two new sides, one free slot and two stale ones, only the first stale slot is cleared.
    std::erase_if(envelopes_, [&](const auto& envelope) { return envelope.second == *slot; });
    save.SetEnvelopeSlot(*slot, {});
    free.push_back(*slot);
  }

  std::vector<int> drawn;
  while (drawn.size() < rows.size() && !free.empty()) {
    const auto pick = free.begin() + engine::Random::Range(0, static_cast<int>(free.size()));
    drawn.push_back(*pick);
    free.erase(pick);
  }
  std::ranges::sort(drawn);
  for (const LevelSide& row : rows) {
    if (drawn.empty()) break;
    // Drawn slots 1 and 4 give the first side 4 and the second 1.
    const int slot = drawn.back();
    drawn.pop_back();
    envelopes_[row] = slot;
    save.SetEnvelopeSlot(slot, row.ToString());
  }
}

int MailQueue::TakeEnvelope(const LevelSide& row) {
  const auto found = envelopes_.find(row);
  if (found == envelopes_.end()) return -1;
  const int slot = found->second;
  envelopes_.erase(found);
  LiveSave().SetEnvelopeSlot(slot, {});
  return slot;
}

bool MailQueue::Pick() {
  if (waiting_.empty() || IsDelivering()) return false;
  picked_ = waiting_.front();
  waiting_.erase(waiting_.begin());
  picked_row_ = 0;
  return true;
}

std::optional<int> MailQueue::NextRow(int row_count) {
  if (!IsDelivering() || picked_row_ >= row_count) return std::nullopt;
  // A row_count of 2 yields 0, 1, then none.
  return picked_row_++;
}

bool MailQueue::Delivered() {
  // Read before clearing picked_, which ends the delivery.
  const bool gods_mail = Utility::IsGodsMail(picked_);
  picked_.clear();
  picked_row_ = 0;
  return gods_mail && HasWaiting() && Utility::IsGodsMail(waiting_.front());
}
