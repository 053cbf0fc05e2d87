// Opening a bundle and loading an asset without stalling the frame. Both are polled from the main thread and always
// finish. On the fake clock no worker is used and the first poll finds them done, so tests repeat exactly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/assets/Bundle.h"

namespace engine {

class BundleRequest {
 public:
  explicit BundleRequest(std::string path, uint64_t offset = 0);

  bool IsDone() const;
  // Null until it is done, when the file is no bundle, and once it has been taken.
  std::unique_ptr<Bundle> TakeBundle();

 private:
  struct Work;
  std::shared_ptr<Work> work_;
};

class AssetRequest {
 public:
  AssetRequest(Bundle& bundle, std::string name, const std::type_info& type);

  bool IsDone();
  // Null until it is done, when the asset is missing, and when the bundle was closed first.
  Asset* GetAsset();

 private:
  struct Work;

  Ref<Bundle> bundle_;
  std::string name_;
  const std::type_info* type_;
  std::shared_ptr<Work> work_;
  Ref<Asset> asset_;
  bool done_ = false;
};

}  // namespace engine
