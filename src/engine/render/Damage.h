// Which parts of the window a frame changes, found by comparing its draw list with the one before.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// Everything that paints the window is a mark of the list; a pixel can only change where a mark appeared, went, or
// moved in the order of painting, so only those places are redrawn. Nearby places are merged into a few boxes, and
// when they cover much of the window it is redrawn whole.
class Damage {
 public:
  using Box = DrawList::Box;

  static constexpr int MOST_BOXES = 12;
  // Above this share of the window, redrawing it whole costs little more and needs no scissored passes.
  static constexpr double WHOLE_SHARE = 0.5;
  // The frames of history kept, for a back buffer that was last drawn this many frames ago.
  static constexpr int HISTORY = 4;

  // Compares the list's window pass with that of the last list given. Answers the frame's boxes; none when it changed
  // nothing, one that is the whole window when it must be drawn whole, as after `Forget`.
  std::span<const Box> Update(const DrawList& list);
  // The next frame is drawn whole, as after a resize or a lost picture.
  void Forget();

  // What to redraw into a back buffer that last showed the frame `age` frames ago, 1 being the last one: the frame's
  // boxes and those of the frames between, merged. The whole window when that is unknown (an age of 0, or one older
  // than the history).
  std::span<const Box> Since(int age);

  bool IsWhole(std::span<const Box> boxes) const;
  int64_t Pixels(std::span<const Box> boxes) const;

 private:
  struct Keyed {
    uint64_t key;
    uint32_t index;
    auto operator<=>(const Keyed&) const = default;
  };

  void Add(const Box& box);
  void Merge(std::vector<Box>& boxes) const;
  void KeepInHistory();

  Box window_;
  Pixel clear_;
  bool forgotten_ = true;
  std::vector<DrawList::Mark> marks_;
  std::vector<Box> frame_;
  // The boxes of the latest frames, newest first.
  std::vector<std::vector<Box>> history_;
  std::vector<Box> since_;

  // Scratch, kept so that a steady frame allocates nothing.
  std::vector<Keyed> earlier_;
  std::vector<bool> matched_;
  std::vector<uint32_t> order_;
  std::vector<uint32_t> tails_;
  std::vector<uint32_t> tail_at_;
  std::vector<int32_t> previous_;
  std::vector<bool> kept_;
};

}  // namespace engine
