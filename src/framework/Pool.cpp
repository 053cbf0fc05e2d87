/*
 * Lends out copies of one template node and takes them back. Idle copies wait, inactive, under a
 * root node of the pool's own, and the last one returned is the first lent again. New copies are
 * cloned from an idle one, so lending tops up the stock before it would take the last.
 */
#include "framework/Pool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace VantorPlatform {

using engine::Node;

Pool::Pool(std::string name, const Node* original, Node& root_parent, int initial_count, PoolInflationType inflation,
           PoolReleaseType release)
    : name_(std::move(name)), inflation_(inflation), release_(release) {
  if (!original) return;
  root_ = &root_parent.AddChild(name_ + "Pool");
  AddCopyOf(*original);
  // These come on top of the copy just made, so a size of 5 leaves 6 idle, and 0 leaves 2.
  populatePool(std::max(initial_count, 1));
}

Node* Pool::NextAvailableObject(bool auto_active) {
  // Someone may have destroyed an object after returning it.
  while (!idle_.empty() && !idle_.back()) idle_.pop_back();
  if (idle_.empty()) return nullptr;

  // One object always stays behind: new ones are copied from it, as the template may have been unloaded.
  if (IdleCount() < 2) {
    // With 1 idle and 3 in use, DOUBLE adds 4, which takes the total from 4 to 8; INCREMENT adds
    // 1.
    populatePool(inflation_ == PoolInflationType::INCREMENT ? 1 : IdleCount() + std::max(objects_in_use_, 0));
  }
  PoolObject& object = *idle_.back();
  idle_.pop_back();
  ++objects_in_use_;
  object.isPooled = false;
  if (auto_active) object.GetNode().SetActive(true);
  return &object.GetNode();
}

void Pool::ReturnObjectToPool(PoolObject& object) {
  if (object.poolName != name_) {
    engine::LogError("Trying to add object to incorrect pool {0} {1}", object.poolName, name_);
    return;
  }
  --objects_in_use_;
  if (object.isPooled) return;
  if (release_ == PoolReleaseType::POOL && root_) {
    AddObjectToPool(object);
  } else {
    object.GetNode().Destroy();
  }
}

void Pool::Destroy() {
  idle_.clear();
  if (root_) root_->DestroyNow();
}

void Pool::AddObjectToPool(PoolObject& object) {
  Node& node = object.GetNode();
  node.SetActive(false);
  node.SetName(name_);
  idle_.emplace_back(&object);
  object.isPooled = true;
  if (node.Parent() != root_) node.SetParent(*root_);
}

void Pool::AddCopyOf(const Node& original) {
  auto copy = original.Clone();
  copy->SetActive(false);
  PoolObject& object = copy->GetOrAdd<PoolObject>();
  object.poolName = name_;
  // Adopted first, so that AddObjectToPool finds the parent already right.
  root_->Adopt(std::move(copy));
  AddObjectToPool(object);
}

// Needs an idle object to clone from.
void Pool::populatePool(int count) {
  for (int i = 0; i < count; ++i) AddCopyOf(idle_.back()->GetNode());
}

}  // namespace VantorPlatform
