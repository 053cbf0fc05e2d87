// Reaches the bundles from code that may also run with no scene, or while the game quits.
#pragma once

#include <string_view>

#include "services/AssetBundleManager.h"

template <class T>
T* LoadFromBundle(std::string_view bundle, std::string_view asset) {
  auto* bundles = AssetBundles::AssetBundleManager::Instance();
  return bundles ? bundles->LoadAsset<T>(bundle, asset) : nullptr;
}

inline void UnloadBundleWithAssets(std::string_view bundle) {
  if (auto* bundles = AssetBundles::AssetBundleManager::Existing()) bundles->UnloadAssetBundle(bundle, true);
}
