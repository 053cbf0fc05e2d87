/*
 * Builds the records of submitted arrangements and keeps a letter's distinct results. Records are
 * shared by pointer, so a change to one shows wherever it is held; GenerateCopy makes an
 * independent one. AddToHistory sets last_index_, through which GetLastHistory and
 * SetLastRepGotten find their entry.
 */
#include "save/records/SequenceSave.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "save/DataSaver.h"
#include "services/utility/Story.h"

void SequenceSave::Init() {
  *this = {};
  present_ = {.sentences = true, .endings = true, .reputation = true};
}

SequencePtr SequenceSave::ConvertToSequenceSave(const Arrangement& blocks, const PerSide<std::string>& rank_id,
                                                int rowcount) {
  auto seq = std::make_shared<SequenceSave>();
  seq->Init();
  // Keeps the copies below within the three-entry arrays: a rowcount of 5 becomes 3. Sides beyond
  // the count keep their defaults.
  seq->rowcount_ = std::clamp(rowcount, 0, MAX_SIDES_PER_LEVEL);
  std::copy_n(blocks.begin(), seq->rowcount_, seq->se_sequence_.begin());
  std::copy_n(rank_id.begin(), seq->rowcount_, seq->rank_id_.begin());
  return seq;
}

bool SequenceSave::Same(const SequenceSave& ss1, const SequenceSave& ss2) {
  return ss1.rowcount_ == ss2.rowcount_ &&
         std::equal(ss1.se_sequence_.begin(), ss1.se_sequence_.begin() + ss1.rowcount_, ss2.se_sequence_.begin());
}

SequencePtr SequenceSave::GenerateCopy() const {
  // Going through Init marks all three arrays as present in the copy, whatever the source says;
  // only judged is carried over.
  SequencePtr copy = ConvertToSequenceSave(se_sequence_, rank_id_, rowcount_);
  std::copy_n(rep_.begin(), copy->rowcount_, copy->rep_.begin());
  copy->invalid_ = invalid_;
  copy->present_.judged = present_.judged;
  return copy;
}

// Takes the list by value, so the letter's own list keeps its length and last_index_ stays right.
std::vector<SequencePtr> Utility::FilterInvalidHistory(std::vector<SequencePtr> histories) {
  std::erase_if(histories, [](const SequencePtr& entry) { return entry->invalid_; });
  return histories;
}

void HistorySave::Init(std::string_view level_id) {
  *this = {};
  level_id_ = level_id;
}

bool HistorySave::AddToHistory(SequencePtr seq) {
  // An order that another letter's endings judge differently is a new result, and keeps its own entry: the map
  // offers only endings that some entry reached.
  const auto same = std::ranges::find_if(seq_list_, [&](const auto& entry) {
    return SequenceSave::Same(*entry, *seq) &&
           std::equal(seq->rank_id_.begin(), seq->rank_id_.begin() + seq->rowcount_, entry->rank_id_.begin());
  });
  const bool is_new = same == seq_list_.end();
  // Taken before push_back, which may invalidate the iterator. For a new result `same` is the end,
  // so with three entries the index is 3, just where the new one lands; a repeat of the second
  // gives 1.
  last_index_ = static_cast<int>(same - seq_list_.begin());
  if (is_new) seq_list_.push_back(std::move(seq));
  // A repeat is marked too, since it can move last_index_.
  DataSaver::MarkGameDataModified();
  return is_new;
}

SequencePtr HistorySave::GetDefaultHistory() const {
  const auto found = std::ranges::find_if(seq_list_, [](const SequencePtr& entry) {
    return std::all_of(entry->rank_id_.begin(), entry->rank_id_.begin() + entry->rowcount_, Utility::IsDefaultEndingId);
  });
  return found == seq_list_.end() ? nullptr : *found;
}

// The index relies on entries keeping their places: removing or reordering them would need
// last_index_ adjusted.
SequencePtr HistorySave::GetLastHistory() const { return last_index_ == NO_ENTRY ? nullptr : seq_list_[last_index_]; }

void HistorySave::SetLastRepGotten() {
  if (const SequencePtr last = GetLastHistory()) {
    // Clears the shared record itself, so other holders of this pointer see the reputation as
    // shown too.
    last->rep_ = {};
  } else {
    engine::LogError("SetLastRepGotten, last_index Error");
  }
}
