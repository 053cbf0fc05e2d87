// The bundle files that are open or being opened, and which file stands for a bundle in the active language.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/BundleRequests.h"
#include "engine/core/Strings.h"

namespace AssetBundles {

class BundleFiles {
 public:
  const std::string& ActiveVariant() const { return variant_; }
  void SetActiveVariant(std::string variant);
  void SetBundlesWithVariant(std::vector<std::string> files);
  // The files of the manifest's list: each bundle in each language that has one of its own.
  const std::vector<std::string>& BundlesWithVariant() const { return bundles_with_variant_; }
  // The name of the file to use for a bundle; valid until the variants change.
  std::string_view RemapVariantName(std::string_view bundle) const;

  engine::Bundle* GetLoadedAssetBundle(std::string_view file) const;
  // Opens it if need be, overtaking an opening in the background. Null when it cannot be opened.
  engine::Bundle* LoadAssetBundleInternal(std::string_view file);
  void LoadAssetBundleAsyncInternal(std::string_view file);
  bool IsOpening(std::string_view file) const { return opening_.contains(file); }
  // Takes in the bundles whose opening has finished.
  void Update();

  void Close(std::string_view file, bool unload_assets);
  void CloseAll(bool unload_assets);

 private:
  void RebuildVariantFiles();

  std::string variant_;
  std::vector<std::string> bundles_with_variant_;
  engine::StringMap<std::string> variant_files_;  // By bundle name, for the active variant.
  engine::StringMap<std::unique_ptr<engine::Bundle>> open_;
  engine::StringMap<engine::BundleRequest> opening_;
};

}  // namespace AssetBundles
