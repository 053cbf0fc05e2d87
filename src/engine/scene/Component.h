// A component gives a node a look or a behaviour.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Ref.h"

namespace engine {

class Attributes;
class CloneMap;
class Node;

// Cloning a node copy-constructs its components; one that cannot be copied is left out of the clone. Override the
// hooks publicly: Node::Add looks at which of them a type has, so that only those with per-frame work cost any.
class Component : public Tracked {
 public:
  Component() = default;
  Component(const Component& other) : Tracked(), traits_(other.traits_), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Node& GetNode() const { return *node_; }

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on a node that is active all the way up to the scene.
  bool IsLive() const { return live_; }
  // Whether the type declares IS_WIDGET, so that the walk that paints a scene can skip the others without a cast.
  bool IsWidget() const { return traits_.widget; }

  // Takes its settings from a scene file.
  virtual void Load(const Attributes&) {}
  // On a fresh clone: repoint the references that led into the cloned subtree.
  virtual void Remap(const CloneMap&) {}

  // Once, when the node has joined the scene with all its children, active or not.
  virtual void OnCreated() {}
  // Whenever IsLive changes.
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  // Once, before the first Update.
  virtual void OnStart() {}
  // Every frame while live. LateUpdate follows all updates, timers and routines.
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnResized() {}
  // A child was added, removed, moved among its siblings, activated or deactivated.
  virtual void OnChildrenChanged() {}
  virtual void OnQuit() {}
  // Before anything of the subtree being destroyed is freed; only if OnCreated was called.
  virtual void OnDestroyed() {}

 private:
  friend class Node;
  friend class Scene;

  struct Traits {
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    bool ticks = false;
    bool widget = false;
  };

  template <class T>
  static Traits TraitsOf() {
    using Inherited = void (Component::*)();
    Traits traits;
    traits.ticks = !std::is_same_v<decltype(&T::OnStart), Inherited> ||
                   !std::is_same_v<decltype(&T::Update), Inherited> ||
                   !std::is_same_v<decltype(&T::LateUpdate), Inherited>;
    traits.widget = requires { T::IS_WIDGET; };
    if constexpr (std::is_copy_constructible_v<T>) {
      traits.clone = [](const Component& original) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(original));
      };
    }
    return traits;
  }

  void RefreshLive();

  Node* node_ = nullptr;
  Traits traits_;
  bool enabled_ = true;
  bool live_ = false;
  bool created_ = false;
  bool started_ = false;
  bool ticking_ = false;
};

}  // namespace engine
