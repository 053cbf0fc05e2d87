/*
 * Keeps the pools by name and passes requests on to them. A returned node is matched to its pool
 * by the name that its PoolObject carries. Its listeners are called first, before the pool
 * deactivates or destroys the node.
 */
#include "framework/ResourceManager.h"

#include <utility>

namespace VantorPlatform {

void ResourceManager::InitPool(std::string_view pool_name, int size, const engine::Node* original,
                               PoolInflationType inflation, PoolReleaseType release) {
  if (FindPool(pool_name)) return;
  const std::string name(pool_name);
  pools_.emplace(name, Pool(name, original, GetNode(), size, inflation, release));
}

engine::Node* ResourceManager::GetObjectFromPool(std::string_view pool_name, bool auto_active) {
  Pool* pool = FindPool(pool_name);
  return pool ? pool->NextAvailableObject(auto_active) : nullptr;
}

void ResourceManager::ReturnObjectToPool(engine::Node* node) {
  const engine::Ref<PoolObject> object = node ? node->Get<PoolObject>() : nullptr;
  Pool* pool = object ? FindPool(object->poolName) : nullptr;
  if (!pool) return;

  // By index, since a listener may change the node.
  for (std::size_t i = 0; object && i < node->Components().size(); ++i) {
    if (auto* listener = dynamic_cast<PoolReturnListener*>(node->Components()[i].get())) listener->OnPreReturnPool();
  }
  // Checked again, since a listener may have removed the marker.
  if (object) pool->ReturnObjectToPool(*object);
}

void ResourceManager::DeInitPools() {
  // The map is emptied first, so a node returned while the pools go finds none and is ignored.
  for (auto& [name, pool] : std::exchange(pools_, {})) pool.Destroy();
}

Pool* ResourceManager::FindPool(std::string_view name) {
  const auto found = pools_.find(name);
  return found == pools_.end() ? nullptr : &found->second;
}

}  // namespace VantorPlatform
