// Ref<T>, the checked handle by which everything but an owner holds an object, and Watch<T>, the same handle for
// tables that only remember what exists. Main thread only.
#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

namespace engine {

// The record that an object and its handles share; the last of them to go frees it.
struct Lifeline {
  int holders = 1;
  int uses = 0;  // The handles that are Refs.
  bool alive = true;

  static void Release(Lifeline* lifeline, bool use);
};

// The base of anything that a Ref can point at, or that owns timers, routines or signal connections.
class Tracked {
 public:
  Tracked() = default;
  // A copy is another object: handles keep pointing at the original.
  Tracked(const Tracked&) {}
  Tracked& operator=(const Tracked&) { return *this; }
  ~Tracked() { ExpireRefs(); }

  // How many Refs point at it now: whether anything still uses it, beyond the tables that watch it.
  int UseCount() const { return lifeline_ ? lifeline_->uses : 0; }

  // Makes every handle taken so far read as dead, which also ends the timers and routines owned so far.
  void ExpireRefs() {
    if (!lifeline_) return;
    lifeline_->alive = false;
    Lifeline::Release(std::exchange(lifeline_, nullptr), false);
  }

 private:
  template <class T, bool IsUse>
  friend class Ref;

  Lifeline* Hold(bool use) const {
    if (!lifeline_) lifeline_ = new Lifeline;
    ++lifeline_->holders;
    if (use) ++lifeline_->uses;
    return lifeline_;
  }

  mutable Lifeline* lifeline_ = nullptr;
};

// Acts as a T* that turns null when its target is destroyed. T may be incomplete where a Ref is only declared.
template <class T, bool IsUse = true>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), lifeline_(target ? static_cast<const Tracked*>(target)->Hold(IsUse) : nullptr) {}
  template <class U, bool UIsUse>
  requires(!std::same_as<Ref<U, UIsUse>, Ref> && std::convertible_to<U*, T*>) Ref(const Ref<U, UIsUse>& other)
      : Ref(other.Get()) {}
  Ref(const Ref& other) : target_(other.target_), lifeline_(other.lifeline_) {
    if (!lifeline_) return;
    ++lifeline_->holders;
    if (IsUse) ++lifeline_->uses;
  }
  Ref(Ref&& other) noexcept : target_(other.target_), lifeline_(std::exchange(other.lifeline_, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(target_, other.target_);
    std::swap(lifeline_, other.lifeline_);
    return *this;
  }
  ~Ref() {
    if (lifeline_) Lifeline::Release(lifeline_, IsUse);
  }

  T* Get() const { return lifeline_ && lifeline_->alive ? target_ : nullptr; }
  operator T*() const { return Get(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

 private:
  T* target_ = nullptr;
  Lifeline* lifeline_ = nullptr;
};

// Turns null like a Ref, but does not count as a use of its target: for caches and tables of what exists, which must
// not keep an asset from being unloaded as unused.
template <class T>
using Watch = Ref<T, false>;

}  // namespace engine
