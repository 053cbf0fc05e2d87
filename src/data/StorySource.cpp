#include "data/StorySource.h"

#include "engine/assets/DataAssets.h"
#include "services/AssetBundleManager.h"

StorySource BundleStorySource() {
  return [](std::string_view bundle, std::string_view asset) -> std::optional<std::string> {
    auto* bundles = AssetBundles::AssetBundleManager::Instance();
    const auto* loaded = bundles ? bundles->LoadAsset<engine::TextAsset>(bundle, asset) : nullptr;
    if (!loaded) return std::nullopt;
    std::string text = loaded->text;
    bundles->UnloadAsset(bundle, asset);  // each is read once
    return text;
  };
}
