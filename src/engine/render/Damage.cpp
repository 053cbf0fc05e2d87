#include "engine/render/Damage.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

using Box = DrawList::Box;

// Boxes this close are redrawn as one: a scissored pass of its own costs about as much as this many pixels.
constexpr int64_t NEAR_PIXELS = 64 * 64;
constexpr size_t MOST_BEFORE_MERGING = 512;

int64_t Area(const Box& box) {
  return static_cast<int64_t>(box.right - box.left) * static_cast<int64_t>(box.top - box.bottom);
}

Box Union(const Box& a, const Box& b) {
  return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right), std::max(a.top, b.top)};
}

// What redrawing the two as one costs in pixels that neither needed.
int64_t Waste(const Box& a, const Box& b) { return Area(Union(a, b)) - Area(a) - Area(b); }

}  // namespace

void Damage::Forget() { forgotten_ = true; }

std::span<const Damage::Box> Damage::Update(const DrawList& list) {
  const auto passes = list.Passes();
  const auto window = std::ranges::find(passes, nullptr, &DrawList::Pass::target);
  frame_.clear();
  if (window == passes.end()) return frame_;
  const Box whole{0, 0, window->size.width, window->size.height};
  const std::span<const DrawList::Mark> marks = list.Marks();
  if (std::exchange(forgotten_, false) || whole != window_ || window->clear != clear_) {
    window_ = whole;
    clear_ = window->clear;
    frame_.push_back(whole);
    marks_.assign(marks.begin(), marks.end());
    history_.clear();
    KeepInHistory();
    return frame_;
  }

  // Each mark takes the earliest unmatched one of the last frame with its key; the rest appeared or went.
  earlier_.clear();
  for (uint32_t i = 0; i < marks_.size(); ++i) earlier_.push_back({marks_[i].key, i});
  std::ranges::sort(earlier_);
  matched_.assign(marks_.size(), false);
  order_.clear();
  kept_.clear();
  for (const DrawList::Mark& mark : marks) {
    auto found = std::ranges::lower_bound(earlier_, Keyed{mark.key, 0});
    while (found != earlier_.end() && found->key == mark.key && matched_[found->index]) ++found;
    if (found == earlier_.end() || found->key != mark.key) {
      Add(mark.box);
      continue;
    }
    matched_[found->index] = true;
    order_.push_back(found->index);
  }
  for (uint32_t i = 0; i < marks_.size(); ++i) {
    if (!matched_[i]) Add(marks_[i].box);
  }

  // The marks found in both keep their order where they form the longest run that rises in the last frame's order;
  // any other was painted before or after something that it may overlap, so its place is redrawn.
  tails_.clear();
  tail_at_.clear();
  previous_.assign(order_.size(), -1);
  for (uint32_t i = 0; i < order_.size(); ++i) {
    const auto at = std::ranges::lower_bound(tails_, order_[i]);
    const auto length = static_cast<size_t>(at - tails_.begin());
    if (length > 0) previous_[i] = static_cast<int32_t>(tail_at_[length - 1]);
    if (at == tails_.end()) {
      tails_.push_back(order_[i]);
      tail_at_.push_back(i);
    } else {
      *at = order_[i];
      tail_at_[length] = i;
    }
  }
  kept_.assign(order_.size(), false);
  for (int32_t i = tail_at_.empty() ? -1 : static_cast<int32_t>(tail_at_.back()); i >= 0; i = previous_[i]) {
    kept_[i] = true;
  }
  for (uint32_t i = 0; i < order_.size(); ++i) {
    if (!kept_[i]) Add(marks_[order_[i]].box);
  }

  Merge(frame_);
  if (Pixels(frame_) > static_cast<int64_t>(WHOLE_SHARE * static_cast<double>(Area(window_)))) frame_.assign(1, whole);
  marks_.assign(marks.begin(), marks.end());
  // A frame that changes nothing is not shown, so the back buffer's age does not count it.
  if (!frame_.empty()) KeepInHistory();
  return frame_;
}

std::span<const Damage::Box> Damage::Since(int age) {
  since_.clear();
  if (age <= 0 || age > static_cast<int>(history_.size())) {
    since_.push_back(window_);
    return since_;
  }
  for (int i = 0; i < age; ++i) since_.insert(since_.end(), history_[i].begin(), history_[i].end());
  Merge(since_);
  if (Pixels(since_) > static_cast<int64_t>(WHOLE_SHARE * static_cast<double>(Area(window_)))) {
    since_.assign(1, window_);
  }
  return since_;
}

bool Damage::IsWhole(std::span<const Box> boxes) const { return boxes.size() == 1 && boxes.front() == window_; }

int64_t Damage::Pixels(std::span<const Box> boxes) const {
  int64_t pixels = 0;
  for (const Box& box : boxes) pixels += Area(box);
  return pixels;
}

void Damage::Add(const Box& box) {
  if (box.left < box.right && box.bottom < box.top) frame_.push_back(box);
}

// Boxes that overlap or nearly touch become one, and then the pair that wastes least, until few are left.
void Damage::Merge(std::vector<Box>& boxes) const {
  // So many changes are spread over the picture anyway, and comparing every pair of them would cost more.
  if (boxes.size() > MOST_BEFORE_MERGING) {
    Box all = boxes.front();
    for (const Box& box : boxes) all = Union(all, box);
    boxes.assign(1, all);
  }
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        if (Waste(boxes[i], boxes[j]) > NEAR_PIXELS) continue;
        boxes[i] = Union(boxes[i], boxes[j]);
        boxes[j] = boxes.back();
        boxes.pop_back();
        merged = true;
        --j;
      }
    }
  }
  while (boxes.size() > MOST_BOXES) {
    size_t best_i = 0, best_j = 1;
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        if (Waste(boxes[i], boxes[j]) < Waste(boxes[best_i], boxes[best_j])) best_i = i, best_j = j;
      }
    }
    boxes[best_i] = Union(boxes[best_i], boxes[best_j]);
    boxes[best_j] = boxes.back();
    boxes.pop_back();
  }
}

void Damage::KeepInHistory() {
  if (history_.size() < HISTORY) history_.emplace_back();
  std::rotate(history_.rbegin(), history_.rbegin() + 1, history_.rend());
  history_.front().assign(frame_.begin(), frame_.end());
}

}  // namespace engine
