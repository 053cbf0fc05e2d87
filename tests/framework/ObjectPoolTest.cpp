/*
 * Takes nodes from named pools of copies of one original node, hands them back, and follows the
 * manager that keeps the pools through a reload, a destroy and a quit. A pool's state is read from
 * the scene itself, as the children of the node named after the pool. The running scene is shared
 * by everything here, because the manager exists only alongside one.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "framework/ResourceManager.h"
#include "support/LogWatch.h"

namespace {

using namespace engine;
using namespace VantorPlatform;

struct Scribble : Component, PoolReturnListener {
  // Records whether the node was still active at the call, which proves that listeners hear of the
  // return before the pool deactivates it.
  void OnPreReturnPool() override { was_active_on_return = GetNode().IsActive(); }
  bool was_active_on_return = false;
};

class ObjectPools : public testing::Test {
 protected:
  ObjectPools() { original.Add<Scribble>(); }

  int Idle(const std::string& pool) const {
    int count = 0;
    for (const auto& node : scene.Require(pool + "Pool").Children()) count += node->Get<PoolObject>()->isPooled;
    return count;
  }

  LogWatch log;
  Scene scene;
  Node original{"Original"};
  // Must stay below scene: Instance() gives null after a quit until a new Scene begins.
  ResourceManager& pools = *ResourceManager::Instance();
};

TEST_F(ObjectPools, GrowByOneOrByAllTheyHave) {
  pools.InitPool("One", 0, &original);
  // A second call for a known name changes nothing, or 50 more would be idle.
  pools.InitPool("One", 50, &original);
  pools.InitPool("Double", 3, &original, PoolInflationType::DOUBLE);
  EXPECT_EQ(Idle("One"), 2);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(pools.GetObjectFromPool("One")->IsActive());
    EXPECT_FALSE(pools.GetObjectFromPool("Double", false)->IsActive());
  }
  // Two idle and four taken leave one, so three were added singly. Double ends with four out and
  // four idle.
  EXPECT_EQ(Idle("One"), 1);
  EXPECT_EQ(Idle("Double"), 4);
}

TEST_F(ObjectPools, TakeAnObjectBackOnceAfterTellingIt) {
  pools.InitPool("Line", 1, &original);
  Node* line = pools.GetObjectFromPool("Line");
  line->SetName("Borrowed");
  line->SetParent(scene.Root());
  pools.ReturnObjectToPool(line);
  EXPECT_TRUE(line->Get<Scribble>()->was_active_on_return);
  EXPECT_FALSE(line->IsActive());
  EXPECT_EQ(line->Path(), "SingletonManagers/LinePool/Line");

  // If the second return counted, the next two takes would both give this node.
  pools.ReturnObjectToPool(line);
  EXPECT_EQ(pools.GetObjectFromPool("Line"), line);
  EXPECT_NE(pools.GetObjectFromPool("Line"), line);
}

TEST_F(ObjectPools, ThatDestroyDoSoAtTheEndOfTheFrame) {
  pools.InitPool("Block", 1, &original, PoolInflationType::INCREMENT, PoolReleaseType::DESTROY);
  const Ref<Node> block = pools.GetObjectFromPool("Block");
  pools.ReturnObjectToPool(block);
  EXPECT_TRUE(block);
  scene.RunFrame();
  EXPECT_FALSE(block);
}

TEST_F(ObjectPools, ShrugOffWhatIsMissing) {
  pools.InitPool("Broken", 4, nullptr);
  EXPECT_EQ(pools.GetObjectFromPool("Broken"), nullptr);
  EXPECT_EQ(pools.GetObjectFromPool("Unknown"), nullptr);

  pools.InitPool("Line", 1, &original);
  Node* orphan = pools.GetObjectFromPool("Line");
  orphan->SetParent(scene.Root());
  // With its pool gone, the returned node stays where its borrower put it.
  pools.DeInitPools();
  pools.ReturnObjectToPool(orphan);
  pools.ReturnObjectToPool(&original);
  EXPECT_EQ(orphan->Parent(), &scene.Root());
  EXPECT_EQ(scene.Find("LinePool"), nullptr);
}

TEST(Singletons, OutliveAReloadButNotTheQuit) {
  {
    Scene scene;
    const Ref<ResourceManager> first = ResourceManager::Instance();
    scene.ReloadAtFrameEnd();
    scene.RunFrame();
    ASSERT_TRUE(first);

    const Node* holder = &first->GetNode();
    ResourceManager::DestroyInstance();
    EXPECT_FALSE(first);
    EXPECT_EQ(ResourceManager::Existing(), nullptr);
    // Only the component was destroyed; its node remains and receives the new instance.
    EXPECT_EQ(&ResourceManager::Instance()->GetNode(), holder);

    scene.Quit();
    EXPECT_EQ(ResourceManager::Instance(), nullptr);
  }
  const Scene next_run;
  EXPECT_NE(ResourceManager::Instance(), nullptr);
}

}  // namespace
