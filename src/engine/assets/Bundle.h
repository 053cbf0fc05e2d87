// An open bundle file: named, typed assets, made when first asked for and kept until they are unloaded.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class Archive;

// A ".bundle" file starts with |hash of its name| % MODULUS + ADDEND bytes of filler. Shared with the packer.
inline constexpr int BUNDLE_OFFSET_MODULUS = 193;
inline constexpr int BUNDLE_OFFSET_ADDEND = 24;

// The types are TextAsset, BundleManifest, TrimTable, Texture, Sprite, Material, Font, AudioClip, SkeletonData and
// SceneTemplate. A picture can be had as a Texture and as a Sprite. Main thread only; see also BundleRequests.h.
class Bundle : public Tracked {
 public:
  // Null when there is no such file; null with an error in the log when it is no bundle.
  static std::unique_ptr<Bundle> Open(const std::string& path, uint64_t offset = 0);
  explicit Bundle(std::shared_ptr<const Archive> archive);
  Bundle(const Bundle&) = delete;
  Bundle& operator=(const Bundle&) = delete;
  // Unloads the assets that were loaded from it.
  ~Bundle();

  // Null when the bundle has no such asset of that type; null with an error in the log when it is damaged. Asking
  // again gives the same object. A sprite of an atlas is "atlas@sprite", and its own name is "sprite".
  template <class T>
  T* Load(std::string_view name) {
    return static_cast<T*>(Load(name, typeid(T)));
  }
  Asset* Load(std::string_view name, const std::type_info& type);

  // Every sprite of an atlas; for anything else, just the asset.
  template <class T>
  std::vector<T*> LoadWithSubAssets(std::string_view name) {
    std::vector<T*> assets;
    for (Asset* asset : LoadWithSubAssets(name, typeid(T))) assets.push_back(static_cast<T*>(asset));
    return assets;
  }
  std::vector<Asset*> LoadWithSubAssets(std::string_view name, const std::type_info& type);

  bool Contains(std::string_view name, const std::type_info& type) const;

  // Lets the assets loaded so far outlive the bundle, until UnloadAsset or UnloadAllAssets.
  void DetachAssets() { loaded_.clear(); }

 private:
  friend class AssetRequest;

  Asset* FindLoaded(std::string_view name, const std::type_info& type) const;
  Asset* Keep(std::string_view name, const std::type_info& type, std::unique_ptr<Asset> asset);

  std::shared_ptr<const Archive> archive_;
  std::map<std::pair<std::type_index, std::string>, Watch<Asset>> loaded_;
};

// Why the bundle in the file cannot be used, for a refusal to name: "is missing", "is truncated, damaged or not a
// bundle", or which entry's bytes or which font file is damaged; empty when it is sound. It reads every byte and opens
// every face of its fonts with a library of its own: slow, and meant for a worker at start-up.
std::string CheckBundleFile(const std::string& path, uint64_t offset);

// Destroys an asset that came from a bundle; the next load makes it afresh. Any other asset, or null, is left alone.
void UnloadAsset(Asset* asset);
// Everything from every bundle, detached assets and built-in resources included.
void UnloadAllAssets();
// Destroys every asset from a bundle, detached or not, that no Ref holds, and then what only those held, as the
// texture of a sprite. Answers how many went.
int UnloadUnusedAssets();

}  // namespace engine
