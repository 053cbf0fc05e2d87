// A list of callbacks, each of which ends with its owner.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// A callback may connect, disconnect, or destroy the signal itself. A copy starts with no connections.
template <class... Args>
class Signal {
 public:
  Signal() = default;
  Signal(const Signal&) {}
  Signal& operator=(const Signal&) { return *this; }
  ~Signal() { Clear(); }

  void Connect(const Tracked& owner, std::function<void(Args...)> callback) {
    Keep([](const Slot& slot) { return slot.owner != nullptr; });
    slots_->push_back(std::make_shared<Slot>(&owner, std::move(callback)));
  }

  void Disconnect(const Tracked& owner) {
    Keep([&](const Slot& slot) { return slot.owner != &owner; });
  }

  void Clear() {
    if (!slots_) return;
    for (const auto& slot : *slots_) slot->owner = nullptr;
    slots_.reset();
  }

  bool IsEmpty() const { return !slots_ || slots_->empty(); }

  void Emit(Args... args) const {
    const auto snapshot = slots_;
    if (!snapshot) return;
    for (const auto& slot : *snapshot) {
      if (slot->owner) slot->callback(args...);
    }
  }

 private:
  struct Slot {
    Slot(const Tracked* owner, std::function<void(Args...)> callback) : owner(owner), callback(std::move(callback)) {}
    Ref<const Tracked> owner;
    std::function<void(Args...)> callback;
  };
  using Slots = std::vector<std::shared_ptr<Slot>>;

  // The list is replaced, never edited, so that Emit needs no copy of its own.
  template <class Predicate>
  void Keep(Predicate wanted) {
    auto kept = std::make_shared<Slots>();
    if (slots_) {
      for (const auto& slot : *slots_) {
        if (wanted(*slot)) {
          kept->push_back(slot);
        } else {
          slot->owner = nullptr;
        }
      }
    }
    slots_ = std::move(kept);
  }

  std::shared_ptr<Slots> slots_;
};

}  // namespace engine
