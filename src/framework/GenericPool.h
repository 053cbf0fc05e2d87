// Pools of plain objects, so that per-frame text work reuses its buffers. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <stack>
#include <string>
#include <utility>
#include <vector>

namespace VantorPlatform {

template <class T>
class GenericPool {
 public:
  using Creator = std::function<std::unique_ptr<T>()>;
  using Action = std::function<void(T&)>;

  // Either action may be empty.
  GenericPool(Creator creator, Action on_get, Action on_release)
      : creator_(std::move(creator)), on_get_(std::move(on_get)), on_release_(std::move(on_release)) {}

  std::unique_ptr<T> Get() {
    std::unique_ptr<T> element;
    if (idle_.empty()) {
      element = creator_();
    } else {
      element = std::move(idle_.back());
      idle_.pop_back();
    }
    if (on_get_) on_get_(*element);
    return element;
  }

  void Release(std::unique_ptr<T> element) {
    if (!element) return;
    if (on_release_) on_release_(*element);
    idle_.push_back(std::move(element));
  }

  void Clear() { idle_.clear(); }

 private:
  Creator creator_;
  Action on_get_;
  Action on_release_;
  std::vector<std::unique_ptr<T>> idle_;
};

// One shared pool per container type. What it hands out is empty but keeps its capacity.
template <class Container>
class ContainerPool {
 public:
  static std::unique_ptr<Container> Get() { return Shared().Get(); }
  static void Release(std::unique_ptr<Container> container) { Shared().Release(std::move(container)); }

 private:
  static void Empty(Container& container) {
    if constexpr (requires { container.clear(); }) {
      container.clear();
    } else {
      while (!container.empty()) container.pop();
    }
  }

  static GenericPool<Container>& Shared() {
    static GenericPool<Container> pool([] { return std::make_unique<Container>(); }, Empty, Empty);
    return pool;
  }
};

template <class T>
using ListPool = ContainerPool<std::vector<T>>;
template <class T>
using StackPool = ContainerPool<std::stack<T, std::vector<T>>>;
using StringBuilderPool = ContainerPool<std::string>;

}  // namespace VantorPlatform
