// What the save list shows of a slot, and how a worker thread hands it over.
#pragma once

#include <atomic>
#include <utility>

#include "save/records/ExtrasSave.h"

struct SlotInfo {
  // False for a slot that is missing or cannot be read.
  bool HoldsGame() const { return play_seconds >= 0 && ending >= 0; }

  SaveTime saved_time;  // local time
  int play_seconds = -1;
  int ending = -1;  // an EEnding
  SaveThumbnailMode thumbnail_mode = SaveThumbnailMode::Screenshot;
  std::optional<std::vector<uint8_t>> thumbnail;  // PNG
  // The slot has a file, but no game could be read from it.
  bool damaged = false;
};

// A result that a worker is still fetching. A routine can await it, and may drop it at any time.
template <class T>
class PendingRead {
 public:
  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  // Only once it is done.
  T& Result() { return result_; }

  void Finish(T result) {
    result_ = std::move(result);
    done_.store(true, std::memory_order_release);
  }

 private:
  T result_{};
  std::atomic<bool> done_ = false;
};
