// Named pools of scene nodes, for the things that screens make and drop again and again.
#pragma once

#include <string_view>

#include "engine/core/Strings.h"
#include "framework/Pool.h"
#include "framework/SingletonManager.h"

namespace VantorPlatform {

class ResourceManager : public SingletonManager<ResourceManager> {
 public:
  // Does nothing when a pool of that name exists. The template is copied, so it need not outlive the call.
  void InitPool(std::string_view pool_name, int size, const engine::Node* original,
                PoolInflationType inflation = PoolInflationType::INCREMENT,
                PoolReleaseType release = PoolReleaseType::POOL);
  // Null when there is no such pool or it had no template. The node stays under the pool's root until it is moved.
  engine::Node* GetObjectFromPool(std::string_view pool_name, bool auto_active = true);
  // Ignores null, and nodes that belong to no pool.
  void ReturnObjectToPool(engine::Node* node);
  void DeInitPools();

 private:
  Pool* FindPool(std::string_view name);

  engine::StringMap<Pool> pools_;
};

}  // namespace VantorPlatform
