/*
 * Holds the scene tree: a node owns its children and components, and takes from its parent whether
 * it is in the scene, whether it is active there and how its anchors stretch it. Changes of state
 * and of size travel down the subtree and stop where a node's own result stays the same. Hooks may
 * change the tree while they run, so lists gathered for them hold Refs that are checked before
 * use. DestroyNow runs the closing hooks first and only then lets ownership free the subtree.
 */
#include "engine/scene/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

Node::~Node() {
  // Cut before anything is freed, so that a component's destructor already finds references to
  // this node and its components expired.
  ExpireRefs();
  for (const auto& component : components_) component->ExpireRefs();
  // Last first and one at a time, so that a destructor never sees a half-destroyed list. Components go before the
  // children that they may still hold.
  while (!components_.empty()) {
    const auto component = std::move(components_.back());
    components_.pop_back();
  }
  while (!children_.empty()) {
    const auto child = std::move(children_.back());
    children_.pop_back();
  }
}

std::string Node::Path() const {
  const std::string above = parent_ ? parent_->Path() : "";
  // A nameless top is left out: "Play" in "Menu" under it gives "Menu/Play".
  return above.empty() ? name_ : above + '/' + name_;
}

void Node::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  // Hooks run by RefreshState may destroy this node or its parent, so the parent is held by a Ref
  // and no member is touched afterwards.
  const Ref<Node> parent = parent_;
  RefreshState();
  if (parent) parent->Notify(&Component::OnChildrenChanged);
}

std::vector<Ref<Node>> Node::ChildRefs() const {
  std::vector<Ref<Node>> refs;
  refs.reserve(children_.size());
  for (const auto& child : children_) refs.emplace_back(child.get());
  return refs;
}

bool Node::IsInside(const Node& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsInside(ancestor));
}

Node& Node::AddChild(std::string name) { return Adopt(std::make_unique<Node>(std::move(name))); }

Node& Node::Adopt(std::unique_ptr<Node> child) {
  Node& node = *children_.emplace_back(std::move(child));
  node.parent_ = this;
  // Before the state, so that OnCreated already sees the right size.
  node.RefreshSize();
  node.RefreshState();
  Notify(&Component::OnChildrenChanged);
  return node;
}

void Node::AdoptChildrenOf(Node& other) {
  const auto adopted = other.ChildRefs();
  // All children move before their state hooks run, so that OnCreated of one can find its
  // siblings.
  for (auto& child : std::exchange(other.children_, {})) children_.emplace_back(std::move(child))->parent_ = this;
  std::vector<Ref<Component>> affected;
  for (const auto& child : adopted) {
    child->RefreshSize();
    child->RefreshFlags(affected);
  }
  RunStateHooks(affected);
  Notify(&Component::OnChildrenChanged);
}

// Needs a parent. The scene flags stay as they were, so a move between two active parents runs no
// enable or disable hooks when Adopt refreshes them.
std::unique_ptr<Node> Node::Detach() {
  auto& siblings = parent_->children_;
  const auto place = siblings.begin() + SiblingIndex();
  auto self = std::move(*place);
  siblings.erase(place);
  std::exchange(parent_, nullptr)->Notify(&Component::OnChildrenChanged);
  return self;
}

std::unique_ptr<Node> Node::Clone() const {
  CloneMap map;
  auto clone = CloneInto(map);
  // Only once the whole copy exists, since a reference may lead to a node that is cloned later
  // than its holder.
  clone->Visit([&](Node& node) {
    for (const auto& component : node.components_) component->Remap(map);
  });
  return clone;
}

// The flags for being in the scene are not copied; Adopt settles them, and the creation hooks run,
// when the clone is put under a parent in the scene.
std::unique_ptr<Node> Node::CloneInto(CloneMap& map) const {
  auto clone = std::make_unique<Node>(name_);
  map.clones_[this] = clone.get();
  clone->tag_ = tag_;
  clone->active_ = active_;
  clone->anchor_min_ = anchor_min_;
  clone->anchor_max_ = anchor_max_;
  clone->pivot_ = pivot_;
  clone->anchored_position_ = anchored_position_;
  clone->size_delta_ = size_delta_;
  clone->size_ = size_;
  clone->scale_ = scale_;
  clone->rotation_ = rotation_;
  for (const auto& component : components_) {
    if (!component->traits_.clone) continue;
    map.clones_[component.get()] = &clone->Attach(component->traits_.clone(*component), component->traits_);
  }
  for (const auto& child : children_) clone->children_.emplace_back(child->CloneInto(map))->parent_ = clone.get();
  return clone;
}

void Node::SetParent(Node& parent) {
  if (parent_ == &parent) return MoveToFront();
  // Without a parent there is no owner to take the node from. IsInside counts the node itself, so
  // neither it nor a descendant can become its parent, which would close a loop.
  if (!parent_ || parent.IsInside(*this)) return LogError("Cannot put {} under {}", Path(), parent.Path());
  parent.Adopt(Detach());
}

void Node::SetParentInPlace(Node& parent) {
  // Read before the move, which changes what they are derived from.
  const Vec2 position = WorldPosition();
  const Vec2 scale = WorldScale();
  const Vec2 size = size_;
  SetParent(parent);
  SetSize(size);
  SetWorldPosition(position);
  // A world scale of 2 under a parent with 4 becomes 0.5. A zero in the parent's scale cannot be
  // divided out, so the node's own scale then stays.
  if (const Vec2 outer = parent.WorldScale(); outer.x != 0 && outer.y != 0) scale_ = scale / outer;
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  const auto from = parent_->children_.begin() + SiblingIndex();
  const auto to = parent_->children_.begin() + std::clamp(index, 0, parent_->ChildCount() - 1);
  if (from == to) return;
  if (from < to) {
    // Moving A to 2 in A B C D gives B C A D; the other branch moves D to 1 and gives A D B C. The
    // rest keep their order.
    std::rotate(from, from + 1, to + 1);
  } else {
    std::rotate(to, from, from + 1);
  }
  parent_->Notify(&Component::OnChildrenChanged);
}

void Node::MoveToFront() {
  if (parent_) SetSiblingIndex(parent_->ChildCount() - 1);
}

void Node::Destroy() { Scene::Current().DestroyAtFrameEnd(*this); }

void Node::DestroyNow() {
  // `dying_` stops a hook that destroys the same node again from starting over.
  if (dying_ || !parent_) return;
  dying_ = true;
  const Ref<Node> self = this;
  // A dying node counts as out of the scene, so live components get OnDisabled here, before any
  // OnDestroyed.
  RefreshState();
  if (!self) return;
  for (const auto& component : ComponentsBelow()) {
    // Clearing the flag first means that OnDestroyed runs once at most, and only after OnCreated.
    if (component && std::exchange(component->created_, false)) component->OnDestroyed();
  }
  // The returned owner is dropped at once, which frees the subtree.
  if (self) Detach();
}

Node* Node::Find(std::string_view path) const {
  if (path.empty()) return const_cast<Node*>(this);
  const size_t slash = path.find('/');
  const std::string_view name = path.substr(0, slash);
  const std::string_view rest = slash == path.npos ? std::string_view{} : path.substr(slash + 1);
  if (name == "..") return parent_ ? parent_->Find(rest) : nullptr;
  for (const auto& child : children_) {
    if (child->name_ != name) continue;
    // Siblings may share a name, so a dead end moves on to the next: with two children "Row" of
    // which only the second holds "Icon", "Row/Icon" still finds it.
    if (Node* found = child->Find(rest)) return found;
  }
  return nullptr;
}

Node& Node::Require(std::string_view path) const {
  Node* node = Find(path);
  if (!node) throw FatalError(fmt::format("The scene has no \"{}\" under \"{}\"", path, Path()));
  return *node;
}

void Node::FailMissing(const std::type_info& type) const {
  // The demangled name is allocated with malloc, hence `free`. It is null on failure, and the raw
  // name is shown instead.
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), free);
  throw FatalError(fmt::format("The scene's \"{}\" has no {}", Path(), name ? name.get() : type.name()));
}

// Goes level by level, so the match nearest to this node wins. The node's own name is not
// considered.
Node* Node::FindDescendant(std::string_view name) const {
  std::vector<const Node*> queue{this};
  for (size_t next = 0; next < queue.size(); ++next) {
    for (const auto& child : queue[next]->children_) {
      if (child->name_ == name) return child.get();
      queue.push_back(child.get());
    }
  }
  return nullptr;
}

std::vector<Node*> Node::FindTagged(std::string_view tag) const {
  std::vector<Node*> found;
  Visit([&](Node& node) {
    if (node.tag_ == tag) found.push_back(&node);
  });
  return found;
}

Component& Node::Attach(std::unique_ptr<Component> component, Component::Traits traits) {
  Component& attached = *components_.emplace_back(std::move(component));
  attached.node_ = this;
  attached.traits_ = traits;
  if (in_scene_) {
    // Set before the hook, so that a state change made inside it does not call OnCreated a second
    // time.
    attached.created_ = true;
    attached.OnCreated();
    attached.RefreshLive();
  }
  return attached;
}

void Node::Remove(Component& component) {
  component.SetEnabled(false);
  if (std::exchange(component.created_, false)) component.OnDestroyed();
  // Looked up only after the hooks, which may have changed the list.
  const auto place = std::ranges::find(components_, &component, &std::unique_ptr<Component>::get);
  if (place == components_.end()) return;
  const auto removed = std::move(*place);
  components_.erase(place);
  removed->ExpireRefs();
}

std::vector<Ref<Component>> Node::ComponentsBelow() const {
  std::vector<Ref<Component>> found;
  Visit([&](const Node& node) {
    for (const auto& component : node.components_) found.emplace_back(component.get());
  });
  return found;
}

// The flags of the whole subtree are settled before any hook runs, since a hook may change the tree again.
void Node::RefreshState() {
  std::vector<Ref<Component>> affected;
  RefreshFlags(affected);
  RunStateHooks(affected);
}

void Node::RunStateHooks(const std::vector<Ref<Component>>& affected) {
  // Two passes, so that every OnCreated comes before the enable hooks of this batch. `created_`
  // keeps a component that leaves the scene and returns from being created twice.
  for (const auto& component : affected) {
    if (component && component->node_->in_scene_ && !std::exchange(component->created_, true)) component->OnCreated();
  }
  for (const auto& component : affected) {
    if (component) component->RefreshLive();
  }
}

void Node::RefreshFlags(std::vector<Ref<Component>>& affected) {
  // Without a parent the flag keeps its value, unless the node is dying.
  const bool in_scene = !dying_ && (parent_ ? parent_->in_scene_ : in_scene_);
  const bool active_in_scene = in_scene && active_ && (!parent_ || parent_->active_in_scene_);
  // The children depend on these two flags and their own, so nothing below can differ either.
  // Switching off a node under an inactive parent ends here.
  if (in_scene == in_scene_ && active_in_scene == active_in_scene_) return;
  in_scene_ = in_scene;
  active_in_scene_ = active_in_scene;
  for (const auto& component : components_) affected.emplace_back(component.get());
  for (const auto& child : children_) child->RefreshFlags(affected);
}

void Node::Notify(void (Component::*hook)()) {
  // By index, since a hook that adds a component may move the list's storage.
  for (size_t i = 0; i < components_.size(); ++i) (*components_[i].*hook)();
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
  anchor_min_ = min;
  anchor_max_ = max;
  RefreshSize();
}

void Node::SetPivot(Vec2 pivot) {
  if (std::exchange(pivot_, pivot) != pivot) Notify(&Component::OnResized);
}

void Node::SetSizeDelta(Vec2 delta) {
  size_delta_ = delta;
  RefreshSize();
}

void Node::SetOffsets(Vec2 min, Vec2 max) {
  // Set before the size, whose change runs hooks. Offsets of 10 and -10 with pivot 0.5 give
  // position 0 and delta -20, so an anchor span of 200 leaves a size of 180.
  anchored_position_ = min + (max - min) * pivot_;
  SetSizeDelta(max - min);
}

void Node::RefreshSize() {
  const Vec2 size = AnchorSpan() + size_delta_;
  if (size == size_) return;
  size_ = size;
  // Children first, so that this node's OnResized finds them already settled.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshSize();
  Notify(&Component::OnResized);
}

Vec2 Node::AnchorSpan() const { return parent_ ? parent_->size_ * (anchor_max_ - anchor_min_) : Vec2{0, 0}; }

Vec2 Node::AnchorPoint() const {
  if (!parent_) return {0, 0};
  // Measured from the parent's pivot: in a parent 200 wide with pivot 0.5, anchors at 1 give 200 *
  // (1 - 0.5) = 100.
  return parent_->size_ * (anchor_min_ + (anchor_max_ - anchor_min_) * pivot_ - parent_->pivot_);
}

Affine Node::LocalToWorld() const { return parent_ ? parent_->LocalToWorld() * LocalToParent() : LocalToParent(); }

void Node::SetWorldPosition(Vec2 position) { SetLocalPosition(parent_ ? parent_->WorldToLocal(position) : position); }

Vec2 Node::WorldScale() const { return parent_ ? parent_->WorldScale() * scale_ : scale_; }

}  // namespace engine
