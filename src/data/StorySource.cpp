/*
 * Copies an asset's text out of the game's bundles. An absent manager or asset gives nothing,
 * while a bundle reported as unreadable throws StoryDataError.
 */
#include "data/StorySource.h"

#include <fmt/format.h>

#include "engine/assets/DataAssets.h"
#include "services/AssetBundleManager.h"

StorySource BundleStorySource() {
  return [](std::string_view bundle, std::string_view asset) -> std::optional<std::string> {
    auto* bundles = AssetBundles::AssetBundleManager::Instance();
    const auto* loaded = bundles ? bundles->LoadAsset<engine::TextAsset>(bundle, asset) : nullptr;
    if (!loaded) {
      if (const std::string unreadable = bundles ? bundles->Unreadable(bundle) : ""; !unreadable.empty()) {
        throw StoryDataError(fmt::format("The game cannot start: {}", unreadable));
      }
      return std::nullopt;
    }
    // Copied before the unload, after which the loaded asset may be gone.
    std::string text = loaded->text;
    bundles->UnloadAsset(bundle, asset);  // each is read once
    return text;
  };
}
