// One submitted arrangement of a letter, and the list of those that a letter has seen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "save/records/SaveTypes.h"

struct SequenceSave;
// A cool-down and the history share the arrangement that passed from one to the other, in the files too.
using SequencePtr = std::shared_ptr<SequenceSave>;

struct SequenceSave {
  void Init();
  static SequencePtr ConvertToSequenceSave(const Arrangement& blocks, const PerSide<std::string>& rank_id,
                                           int rowcount);
  // Compares the sentences only, not what came of them.
  static bool Same(const SequenceSave& ss1, const SequenceSave& ss2);
  SequencePtr GenerateCopy() const;

  Arrangement se_sequence_;
  PerSide<std::string> rank_id_;  // the ending that each side reached
  PerSide<int> rep_{};            // reputation that the player has not yet been shown
  int rowcount_ = 0;              // sides in use
  bool invalid_ = false;          // one of its endings is no longer available

  // The files tell absent from empty. Before Init all three arrays are absent; in a last try the ending ids are.
  struct Presence {
    bool sentences = false;
    bool endings = false;
    bool reputation = false;
    bool judged = true;
  } present_;
};

namespace Utility {

// The entries whose endings are all still available, in their order.
std::vector<SequencePtr> FilterInvalidHistory(std::vector<SequencePtr> histories);

}  // namespace Utility

struct HistorySave {
  static constexpr int NO_ENTRY = -1;

  void Init(std::string_view level_id);

  // Makes `seq`, or the earlier entry with the same sentences and endings, the last one. Answers whether `seq` was new.
  bool AddToHistory(SequencePtr seq);
  void SetLastTry(SequencePtr seq) { last_try_ = std::move(seq); }
  const std::vector<SequencePtr>& GetHistories() const { return seq_list_; }
  // The first entry with the default ending on every side; null for none.
  SequencePtr GetDefaultHistory() const;
  SequencePtr GetLastHistory() const;
  void SetLastRepGotten();

  std::vector<SequencePtr> seq_list_;                        // distinct results, in the order of first submission
  SequencePtr last_try_ = std::make_shared<SequenceSave>();  // the board as it was last left
  int last_index_ = NO_ENTRY;
  std::string level_id_;
};
