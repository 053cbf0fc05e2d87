// Opens the bundles that the content build made, for as long as it lives. Needs a scene.
#pragma once

#include <string>

#include "engine/platform/Os.h"
#include "framework/GameConfig.h"
#include "services/AssetBundleManager.h"
#include "services/Environment.h"
#include "text/TextSettings.h"

class BuiltContent {
 public:
  // `folder` is "assets", or "fixtures/<name>".
  explicit BuiltContent(const std::string& folder) {
    engine::Os::SetAssetsFolder(engine::Os::ProgramFolder() + "/" + folder);
    Forget();
    AssetBundles::AssetBundleManager::Instance()->Initialize();
  }

  ~BuiltContent() {
    AssetBundles::AssetBundleManager::DestroyInstance();
    engine::Os::SetAssetsFolder(previous_folder_);
    Forget();
  }

 private:
  static void Forget() {
    GameConfig::Unload();
    TextSettings::Reset();
    Environment::Reset();
  }

  std::string previous_folder_ = engine::Os::AssetsFolder();
};
