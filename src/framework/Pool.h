// The idle copies of one template. Screens use pools through ResourceManager.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace VantorPlatform {

enum class PoolInflationType { INCREMENT, DOUBLE };
enum class PoolReleaseType { POOL, DESTROY };

// Marks a node as belonging to a pool.
class PoolObject : public engine::Component {
 public:
  std::string poolName;
  bool isPooled = false;
};

// For components of a pooled node that want to tidy up before it goes back.
class PoolReturnListener {
 public:
  virtual void OnPreReturnPool() = 0;

 protected:
  ~PoolReturnListener() = default;
};

class Pool {
 public:
  // Without a template the pool stays empty.
  Pool(std::string name, const engine::Node* original, engine::Node& root_parent, int initial_count,
       PoolInflationType inflation, PoolReleaseType release);

  engine::Node* NextAvailableObject(bool auto_active);
  void ReturnObjectToPool(PoolObject& object);
  // Takes along every object that was not moved out from under the pool's root.
  void Destroy();

  int IdleCount() const { return static_cast<int>(idle_.size()); }

 private:
  void AddObjectToPool(PoolObject& object);
  void AddCopyOf(const engine::Node& original);
  void populatePool(int count);

  std::string name_;
  PoolInflationType inflation_;
  PoolReleaseType release_;
  engine::Ref<engine::Node> root_;
  std::vector<engine::Ref<PoolObject>> idle_;  // The newest last.
  int objects_in_use_ = 0;
};

}  // namespace VantorPlatform
