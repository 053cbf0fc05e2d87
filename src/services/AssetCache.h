// Remembers loaded assets by bundle and name, without keeping them alive. A lookup allocates nothing.
#pragma once

#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Strings.h"

namespace AssetBundles {

class AssetCache {
 public:
  // Null when it was never loaded as that type, or has been unloaded since.
  engine::Asset* GetCachedAsset(std::string_view bundle, std::string_view key, const std::type_info& type) const;
  void AddCachedAsset(std::string_view bundle, std::string_view key, const std::type_info& type, engine::Asset* asset);

  // These destroy the assets that they forget.
  void UnloadAsset(std::string_view bundle, std::string_view key);
  void UnloadBundle(std::string_view bundle);
  void UnloadAll();

  void Clear() { bundles_.clear(); }

 private:
  struct Entry {
    const std::type_info* type;
    engine::Watch<engine::Asset> asset;
  };
  // A picture may be in use as a texture and as a sprite at once.
  using Entries = std::vector<Entry>;

  const Entries* Find(std::string_view bundle, std::string_view key) const;

  engine::StringMap<engine::StringMap<Entries>> bundles_;
};

}  // namespace AssetBundles
