// A named rectangle in the scene tree, with its components and children.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Sibling order is draw order and, reversed, hit order.
//
// Space has y up. A node's own space has its origin at its pivot. Its rectangle spans its two anchors (fractions of
// the parent's rectangle), grown by the size delta; its pivot sits at the anchored position, measured from the same
// fraction of the span between the anchors. World space is the window's pixels, from the bottom left.
class Node : public Tracked {
 public:
  explicit Node(std::string name = {}) : name_(std::move(name)) {}
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  ~Node();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  // From the top of its tree, as Scene::Find takes it.
  std::string Path() const;

  bool IsActive() const { return active_; }
  bool IsActiveInScene() const { return active_in_scene_; }
  void SetActive(bool active);

  // The tree.

  Node* Parent() const { return parent_; }
  // Invalidated by any change to the children: to change them while walking, walk ChildRefs.
  std::span<const std::unique_ptr<Node>> Children() const { return children_; }
  std::vector<Ref<Node>> ChildRefs() const;
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node& Child(int index) const { return *children_.at(index); }
  bool IsInside(const Node& ancestor) const;

  Node& AddChild(std::string name);
  Node& Adopt(std::unique_ptr<Node> child);
  // Takes them all before any of their components hears of it.
  void AdoptChildrenOf(Node& other);
  // Adds a clone of `original` and all below it as the last child.
  Node& Instantiate(const Node& original) { return Adopt(original.Clone()); }
  std::unique_ptr<Node> Clone() const;
  // Becomes the parent's last child, keeping its anchors, anchored position, scale and rotation.
  void SetParent(Node& parent);
  // The same, but stays where it is on the screen.
  void SetParentInPlace(Node& parent);

  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void MoveToFront();  // Last sibling: drawn over the others.
  void MoveToBack() { SetSiblingIndex(0); }

  void Destroy();  // At the end of the frame.
  void DestroyNow();

  // Finding. Inactive nodes are found too. A path is names joined by '/'; ".." is the parent and "" the node itself.

  Node* Find(std::string_view path) const;
  template <class T>
  T* Find(std::string_view path) const {
    const Node* node = Find(path);
    return node ? node->Get<T>() : nullptr;
  }
  // For what a scene must have: throws a FatalError that names the path.
  Node& Require(std::string_view path) const;
  template <class T>
  T& Require(std::string_view path = {}) const {
    const Node& node = Require(path);
    T* component = node.Get<T>();
    if (!component) node.FailMissing(typeid(T));
    return *component;
  }
  // At any depth below; the shallowest wins.
  Node* FindDescendant(std::string_view name) const;
  std::vector<Node*> FindTagged(std::string_view tag) const;

  // Components.

  std::span<const std::unique_ptr<Component>> Components() const { return components_; }
  template <class T, class... Args>
  T& Add(Args&&... args) {
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...), Component::TraitsOf<T>()));
  }
  void Remove(Component& component);
  // T may be any base of the component, an interface included.
  template <class T>
  T* Get() const {
    for (const auto& component : components_) {
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  template <class T>
  T& GetOrAdd() {
    T* found = Get<T>();
    return found ? *found : Add<T>();
  }
  // These three start with the node itself.
  template <class T>
  T* GetInParents() const {
    T* found = Get<T>();
    return found || !parent_ ? found : parent_->GetInParents<T>();
  }
  template <class T>
  T* GetInChildren() const {
    T* found = Get<T>();
    for (size_t i = 0; !found && i < children_.size(); ++i) found = children_[i]->GetInChildren<T>();
    return found;
  }
  template <class T>
  std::vector<T*> GetAllInChildren() const {
    std::vector<T*> found;
    Visit([&](const Node& node) {
      if (T* component = node.Get<T>()) found.push_back(component);
    });
    return found;
  }

  // Calls `visit` on this node and all below, parents first. It must not change the tree.
  template <class Visitor>
  void Visit(const Visitor& visit) const {
    visit(const_cast<Node&>(*this));
    for (const auto& child : children_) child->Visit(visit);
  }

  // The rectangle.

  Vec2 AnchorMin() const { return anchor_min_; }
  Vec2 AnchorMax() const { return anchor_max_; }
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot);
  Vec2 AnchoredPosition() const { return anchored_position_; }
  void SetAnchoredPosition(Vec2 position) { anchored_position_ = position; }
  Vec2 SizeDelta() const { return size_delta_; }
  void SetSizeDelta(Vec2 delta);
  // The corners, measured from their anchors.
  Vec2 OffsetMin() const { return anchored_position_ - size_delta_ * pivot_; }
  Vec2 OffsetMax() const { return OffsetMin() + size_delta_; }
  void SetOffsets(Vec2 min, Vec2 max);
  void SetOffsetMin(Vec2 min) { SetOffsets(min, OffsetMax()); }
  void SetOffsetMax(Vec2 max) { SetOffsets(OffsetMin(), max); }
  // The real size, whatever the anchors.
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size) { SetSizeDelta(size - AnchorSpan()); }
  void SetWidth(float width) { SetSizeDelta({width - AnchorSpan().x, size_delta_.y}); }
  void SetHeight(float height) { SetSizeDelta({size_delta_.x, height - AnchorSpan().y}); }
  Rect LocalRect() const { return Rect::FromSize(-size_ * pivot_, size_); }

  // The pivot in the parent's space.
  Vec2 LocalPosition() const { return AnchorPoint() + anchored_position_; }
  void SetLocalPosition(Vec2 position) { anchored_position_ = position - AnchorPoint(); }
  Vec2 Scale() const { return scale_; }
  void SetScale(Vec2 scale) { scale_ = scale; }
  void SetScale(float scale) { scale_ = {scale, scale}; }
  // Degrees, anticlockwise.
  float Rotation() const { return rotation_; }
  void SetRotation(float degrees) { rotation_ = degrees; }

  Affine LocalToParent() const { return Affine::From(LocalPosition(), rotation_, scale_); }
  Affine LocalToWorld() const;
  Vec2 WorldToLocal(Vec2 point) const { return LocalToWorld().Inverse().Point(point); }
  Vec2 WorldPosition() const { return LocalToWorld().origin; }
  void SetWorldPosition(Vec2 position);
  Vec2 WorldScale() const;
  Rect WorldRect() const { return LocalToWorld().Bounds(LocalRect()); }

 private:
  friend class Scene;

  Component& Attach(std::unique_ptr<Component> component, Component::Traits traits);
  std::unique_ptr<Node> Detach();
  std::unique_ptr<Node> CloneInto(CloneMap& map) const;
  std::vector<Ref<Component>> ComponentsBelow() const;
  void RefreshState();
  void RefreshFlags(std::vector<Ref<Component>>& affected);
  static void RunStateHooks(const std::vector<Ref<Component>>& affected);
  void RefreshSize();
  void Notify(void (Component::*hook)());
  Vec2 AnchorSpan() const;
  Vec2 AnchorPoint() const;
  [[noreturn]] void FailMissing(const std::type_info& type) const;

  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec2 anchor_min_{0.5f, 0.5f};
  Vec2 anchor_max_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchored_position_{0, 0};
  Vec2 size_delta_{0, 0};
  Vec2 size_{0, 0};
  Vec2 scale_{1, 1};
  float rotation_ = 0;
  bool active_ = true;
  bool in_scene_ = false;
  bool active_in_scene_ = false;
  bool dying_ = false;
  std::string name_;
  std::string tag_;
};

// From the nodes and components of a subtree to their clones.
class CloneMap {
 public:
  // Leaves a reference to something outside the subtree as it is.
  template <class T>
  void Remap(Ref<T>& reference) const {
    const auto found = clones_.find(reference.Get());
    if (found != clones_.end()) reference = static_cast<T*>(found->second);
  }

 private:
  friend class Node;

  std::unordered_map<const Tracked*, Tracked*> clones_;
};

}  // namespace engine
