#include "app/Launch.h"

#include "app/StartUp.h"
#include "app/Wiring.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "save/SaveHooks.h"
#include "services/AssetBundleManager.h"
#include "services/Environment.h"
#include "shell/GameManager.h"
#include "text/TextSettings.h"

void Launch(engine::Scene& scene) {
  engine::SetSceneDocuments(engine::Resources::SceneDocument);
  scene.Load([wiring = std::make_shared<const Wiring>()](engine::Node& root) {
    Environment::Reset();
    SaveHooks::Current() = {};
    TextSettings::Reset();
    // It answers the asset addresses in the scene files.
    AssetBundles::AssetBundleManager::Instance();
    engine::LoadScene("main", root);
    engine::StartRoutine(Game(), StartUp(Game(), *wiring));
  });
}
