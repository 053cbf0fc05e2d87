// Handles on loads that run in the background. Copy them freely, poll them, or await them in a routine.
#pragma once

#include <memory>
#include <utility>

#include "engine/assets/Asset.h"

namespace AssetBundles {

struct LoadResult {
  bool done = false;
  engine::Ref<engine::Asset> asset;
};

// Every load ends, with no asset if its bundle cannot be opened or is unloaded meanwhile. An empty handle is done.
class AssetBundleLoadOperation {
 public:
  AssetBundleLoadOperation() = default;
  explicit AssetBundleLoadOperation(std::shared_ptr<const LoadResult> result) : result_(std::move(result)) {}

  bool IsDone() const { return !result_ || result_->done; }

 protected:
  std::shared_ptr<const LoadResult> result_;
};

template <class T>
class AssetBundleLoadAssetOperation : public AssetBundleLoadOperation {
 public:
  using AssetBundleLoadOperation::AssetBundleLoadOperation;

  // Null until the load is done.
  T* GetAsset() const { return result_ ? static_cast<T*>(result_->asset.Get()) : nullptr; }
};

}  // namespace AssetBundles
