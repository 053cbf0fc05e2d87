/*
 * Maps bundle names to the active variant's files and owns the open bundles. A file is either open
 * or opening, not both: a finished opening moves across in Update, and a synchronous load drops
 * the one in progress. The variant and the manifest's list may be set in either order, as each
 * rebuilds the map.
 */
#include "services/BundleFiles.h"

#include "engine/assets/AssetLink.h"
#include "engine/core/Log.h"
#include "engine/platform/Os.h"
#include "services/AssetBundleManager.h"

namespace AssetBundles {
namespace {

std::string PathOf(std::string_view file) {
  return fmt::format("{}/AssetBundles/{}", engine::Os::AssetsFolder(), file);
}

}  // namespace

void BundleFiles::SetActiveVariant(std::string variant) {
  if (variant == variant_) return;
  variant_ = std::move(variant);
  RebuildVariantFiles();
}

void BundleFiles::SetBundlesWithVariant(std::vector<std::string> files) {
  bundles_with_variant_ = std::move(files);
  RebuildVariantFiles();
}

std::string_view BundleFiles::RemapVariantName(std::string_view bundle) const {
  const auto found = variant_files_.find(bundle);
  // Without a variant this is the caller's own view, so the argument must outlive the result.
  return found == variant_files_.end() ? bundle : found->second;
}

engine::Bundle* BundleFiles::GetLoadedAssetBundle(std::string_view file) const {
  const auto found = open_.find(file);
  return found == open_.end() ? nullptr : found->second.get();
}

engine::Bundle* BundleFiles::LoadAssetBundleInternal(std::string_view file) {
  if (engine::Bundle* bundle = GetLoadedAssetBundle(file)) return bundle;
  // Dropped first, or Update would later take in the same file a second time. A failure to open is
  // not remembered, so the next call tries again.
  opening_.erase(std::string(file));
  auto bundle = engine::Bundle::Open(PathOf(file), AssetBundleManager::OffsetFromFilename(file));
  return bundle ? open_.emplace(file, std::move(bundle)).first->second.get() : nullptr;
}

void BundleFiles::LoadAssetBundleAsyncInternal(std::string_view file) {
  if (GetLoadedAssetBundle(file) || IsOpening(file)) return;
  opening_.emplace(file, engine::BundleRequest(PathOf(file), AssetBundleManager::OffsetFromFilename(file)));
}

void BundleFiles::Update() {
  for (auto entry = opening_.begin(); entry != opening_.end();) {
    auto& [file, request] = *entry;
    if (!request.IsDone()) {
      ++entry;
      continue;
    }
    if (auto bundle = request.TakeBundle()) {
      open_.emplace(file, std::move(bundle));
    } else {
      engine::LogError("{0} is not a valid asset bundle.", file);
    }
    entry = opening_.erase(entry);
  }
}

void BundleFiles::Close(std::string_view file, bool unload_assets) {
  // Detached while the bundle still exists, so that its assets can outlive it.
  if (engine::Bundle* bundle = GetLoadedAssetBundle(file); bundle && !unload_assets) bundle->DetachAssets();
  // A copy, since CloseAll passes a view of the key that is erased below.
  const std::string name(file);
  opening_.erase(name);
  open_.erase(name);
}

void BundleFiles::CloseAll(bool unload_assets) {
  opening_.clear();
  while (!open_.empty()) Close(open_.begin()->first, unload_assets);
}

void BundleFiles::RebuildVariantFiles() {
  variant_files_.clear();
  // For "ja" the ending is ".ja", so "ui-letter.bundle.ja" is entered under "ui-letter.bundle".
  // With no variant the ending is a lone dot, and a name without a dot at its end is left out.
  const std::string ending = "." + variant_;
  for (const std::string& file : bundles_with_variant_) {
    if (file.ends_with(ending)) variant_files_.emplace(file.substr(0, file.size() - ending.size()), file);
  }
  // After the map is complete, so that whatever is resolved from now on gets the new files.
  engine::RefreshAssetLinks();
}

}  // namespace AssetBundles
