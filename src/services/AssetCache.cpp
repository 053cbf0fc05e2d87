/*
 * Keeps a map from bundle to key to a short list with one entry for each type. Entries watch their
 * assets rather than own them, so one may outlive its asset and then reads as null. Unloading
 * destroys the assets through the engine; only whole bundles are taken out of the map.
 */
#include "services/AssetCache.h"

#include <string>

#include "engine/assets/Bundle.h"

namespace AssetBundles {

engine::Asset* AssetCache::GetCachedAsset(std::string_view bundle, std::string_view key,
                                          const std::type_info& type) const {
  if (const Entries* entries = Find(bundle, key)) {
    for (const Entry& entry : *entries) {
      // The type must match exactly: an asset cached as a derived type is not found under its
      // base.
      if (*entry.type == type) return entry.asset;
    }
  }
  return nullptr;
}

void AssetCache::AddCachedAsset(std::string_view bundle, std::string_view key, const std::type_info& type,
                                engine::Asset* asset) {
  Entries& entries = bundles_[std::string(bundle)][std::string(key)];
  // Replaces an earlier entry of the same type, dead or alive, and leaves those of other types.
  std::erase_if(entries, [&](const Entry& entry) { return *entry.type == type; });
  entries.push_back({&type, asset});
}

void AssetCache::UnloadAsset(std::string_view bundle, std::string_view key) {
  if (const Entries* entries = Find(bundle, key)) {
    // The entries stay in the map, which UnloadBundle relies on, since it calls this while walking
    // over them.
    for (const Entry& entry : *entries) engine::UnloadAsset(entry.asset);
  }
}

void AssetCache::UnloadBundle(std::string_view bundle) {
  const auto found = bundles_.find(bundle);
  if (found == bundles_.end()) return;
  for (const auto& [key, entries] : found->second) UnloadAsset(bundle, key);
  // Last, because UnloadAll passes a view of this very key.
  bundles_.erase(found);
}

void AssetCache::UnloadAll() {
  while (!bundles_.empty()) UnloadBundle(bundles_.begin()->first);
}

auto AssetCache::Find(std::string_view bundle, std::string_view key) const -> const Entries* {
  const auto assets = bundles_.find(bundle);
  if (assets == bundles_.end()) return nullptr;
  const auto entries = assets->second.find(key);
  return entries == assets->second.end() ? nullptr : &entries->second;
}

}  // namespace AssetBundles
