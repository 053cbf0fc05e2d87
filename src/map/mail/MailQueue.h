// The letters waiting in the mailbox: which of them the player sees on entering the map, which envelope shows each
// side, and the one being delivered.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/LevelSide.h"
#include "map/grid/BlockRules.h"

class MailQueue {
 public:
  static constexpr int ENVELOPES = 6;

  // A copy of the first, then whatever of the second it lacks, in order.
  static UnlockIds CombineLists(const UnlockIds& first, const UnlockIds& second);

  // What entering the map makes of the saved waiting list and the letters that can be unlocked now.
  struct Arrival {
    enum Kind {
      EMPTY,         // nothing waits
      FIRST_LETTER,  // a new game: open every unlockable letter at once, without the mailbox
      MAILBOX,       // the letters wait in the mailbox
      GODS_MAILS,    // only the god's mails wait, and are delivered at once
    };
    Kind kind = EMPTY;
    UnlockIds waiting;
    bool new_letters = false;  // more wait than the save record knew of
  };
  static Arrival Arrive(const UnlockIds& saved, const UnlockIds& unlockable);

  void SetWaiting(UnlockIds waiting) { waiting_ = std::move(waiting); }
  const UnlockIds& Waiting() const { return waiting_; }
  bool HasWaiting() const { return !waiting_.empty(); }

  // Lays out the envelopes of the waiting letters, as many whole letters as there are envelopes. Saved envelopes
  // stay where they lie; new sides take the largest of randomly drawn free envelopes, in order, and are saved.
  void LoadEnvelopes();
  // Envelope by side, and the side it shows.
  const std::map<LevelSide, int>& Envelopes() const { return envelopes_; }
  // Clears the envelope of a side that has just been announced; -1 when it had none.
  int TakeEnvelope(const LevelSide& row);

  // Takes the first waiting letter for delivery; refused when none waits or a delivery is under way.
  bool Pick();
  bool IsDelivering() const { return !picked_.empty(); }
  const std::string& Picked() const { return picked_; }
  // The next side to announce; none once every side of the picked letter has been.
  std::optional<int> NextRow(int row_count);
  // The picked letter has been unlocked. Answers whether the next one is to be delivered at once: a god's mail
  // follows another without the player, since the mailbox is not there to pick it from.
  bool Delivered();

 private:
  UnlockIds waiting_;
  std::map<LevelSide, int> envelopes_;
  std::string picked_;
  int picked_row_ = 0;
};
