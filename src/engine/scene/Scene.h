// The tree of everything that is in the game, and the part of the frame that runs it.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// There is one at a time. Its root is as large as the window, in pixels, with its pivot at the bottom left.
class Scene {
 public:
  using Builder = std::function<void(Node& root)>;

  Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  static Scene& Current();
  static bool Exists();

  Node& Root() { return root_; }
  // The path's first name may lie at any depth; the shallowest wins. Inactive nodes are found too.
  Node* Find(std::string_view path) const;
  template <class T>
  T* Find(std::string_view path) const {
    const Node* node = Find(path);
    return node ? node->Get<T>() : nullptr;
  }
  // Throws a FatalError that names the path.
  Node& Require(std::string_view path) const;
  template <class T>
  T& Require(std::string_view path) const {
    return Require(path).Require<T>();
  }

  // Fills the scene, now and again at every reload.
  void Load(Builder builder);
  // Ends all timers and routines, destroys every child of the root that is not kept, and builds the scene again.
  // `between` runs after the old nodes have gone and before the new ones come.
  void ReloadAtFrameEnd(std::function<void()> between = {});
  void KeepOnReload(Node& child_of_root);

  // Starts, updates, timers, routines, late updates, then destruction and reloading.
  void RunFrame();
  // Tells every component that the program is about to end.
  void Quit();

 private:
  friend class Component;
  friend class Node;

  void AddTicker(Component& component);
  void DestroyAtFrameEnd(Node& node) { doomed_.emplace_back(&node); }
  void EndFrame();
  void Clear();

  Node root_;
  Builder builder_;
  std::vector<Ref<Component>> tickers_;
  std::vector<Ref<Node>> doomed_;
  std::vector<Ref<Node>> kept_;
  std::function<void()> between_loads_;
  bool reload_wanted_ = false;
};

}  // namespace engine
