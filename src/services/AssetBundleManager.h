// The one way to get at pictures, sounds, fonts and data: by bundle ("ui-letter.bundle") and asset name.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "framework/SingletonManager.h"
#include "services/AssetBundleLoadOperation.h"

namespace AssetBundles {

// Bundles open on demand, in the active language's variant if they have one, and stay open until they are unloaded.
// An asset dies with its bundle, so keep it in a Ref. While the manager lives it answers the addresses of scene files.
class AssetBundleManager : public VantorPlatform::SingletonManager<AssetBundleManager> {
 public:
  AssetBundleManager();
  ~AssetBundleManager() override;

  // Loads the manifest, which lists the language variants.
  AssetBundleLoadOperation Initialize();
  // For start-up, once Initialize is done: without the manifest every language would be drawn with the bundles of
  // none, so a manifest that is missing or damaged throws an engine::FatalError that names its file.
  void RequireManifest();
  // Once the manifest is in: on a worker, why a bundle that the game ships cannot be used, named as a refusal names
  // it ("AssetBundles/ui-letter.bundle is truncated, damaged or not a bundle"); empty when every one is sound. Each is
  // read whole and the faces of its fonts opened (engine::CheckBundleFile), the pack's with them; then every file that
  // the manifest lists is compared with it whole (CheckShippedFiles), fonts and films too: see docs/performance.md for
  // what it costs. The answer for a folder found sound is kept for the rest of the run.
  std::shared_future<std::string> CheckShippedBundles() const;

  // The bundles of the game besides the language variants that the manifest lists.
  static const std::vector<std::string_view>& ShippedBundles();

  // A language tag, kept in lower case; empty for none.
  const std::string& ActiveVariant() const;
  void SetActiveVariant(std::string_view variant);

  // Null when the asset is missing; a missing bundle is also logged. `sub_asset` names a sprite of an atlas, and
  // `custom_name` replaces the asset's name in the cache.
  template <class T>
  T* LoadAsset(std::string_view bundle, std::string_view asset, std::string_view sub_asset = {},
               std::string_view custom_name = {}) {
    return static_cast<T*>(Load(typeid(T), bundle, asset, sub_asset, custom_name));
  }

  // Afterwards LoadAsset answers from the cache.
  template <class T>
  AssetBundleLoadAssetOperation<T> LoadAssetAsync(std::string_view bundle, std::string_view asset) {
    return AssetBundleLoadAssetOperation<T>(LoadAsync(typeid(T), bundle, asset));
  }

  void UnloadAsset(std::string_view bundle, std::string_view asset);
  // Without the flag, what was loaded stays usable.
  void UnloadAssetBundle(std::string_view bundle, bool unload_all_loaded_objects);
  void UnloadAllAssetBundles(bool unload_all_loaded_objects);
  // Destroys every asset from a bundle that nothing uses any more: that nothing holds but the bundle and this manager.
  // The next load makes it afresh. Answers how many went.
  int UnloadUnusedAssets();
  bool IsBundleLoaded(std::string_view bundle) const;
  // Why the bundle's file cannot be opened, as "AssetBundles/NAME is missing" or "... is truncated, damaged or not a
  // bundle"; empty when it can. For a refusal to say what is wrong instead of that an asset is missing.
  std::string Unreadable(std::string_view bundle);

  // How many filler bytes precede the bundle in a file of that name.
  static std::uint64_t OffsetFromFilename(std::string_view name);

  void OnCreated() override;
  void OnDestroyed() override;
  void Update() override;

 private:
  struct State;

  engine::Asset* Load(const std::type_info& type, std::string_view bundle, std::string_view asset,
                      std::string_view sub_asset, std::string_view custom_name);
  std::shared_ptr<const LoadResult> LoadAsync(const std::type_info& type, std::string_view bundle,
                                              std::string_view asset);
  engine::Asset* Resolve(std::string_view address, const std::type_info& type);

  std::unique_ptr<State> state_;
};

}  // namespace AssetBundles
