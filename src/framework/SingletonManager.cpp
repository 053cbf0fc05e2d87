/*
 * Finds the shared holder by name under the current scene's root, or makes one there, so no
 * pointer is kept that could outlive its scene.
 */
#include "framework/SingletonManager.h"

#include "engine/scene/Scene.h"

engine::Node* VantorPlatform::SingletonHolder() {
  constexpr std::string_view NAME = "SingletonManagers";
  constexpr engine::Vec2 OUT_OF_SIGHT{9999, 9999};

  if (!engine::Scene::Exists()) return nullptr;
  engine::Scene& scene = engine::Scene::Current();
  if (engine::Node* holder = scene.Root().Find(NAME)) return holder;

  engine::Node& holder = scene.Root().AddChild(std::string(NAME));
  holder.SetWorldPosition(OUT_OF_SIGHT);
  scene.KeepOnReload(holder);
  return &holder;
}
