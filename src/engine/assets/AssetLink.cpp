/*
 * Looks assets up when a link is first used and keeps the answer until the shared generation moves
 * on.
 */
#include "engine/assets/AssetLink.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

AssetResolver resolve;
int generation = 1;

}  // namespace

void SetAssetResolver(AssetResolver resolver) {
  resolve = std::move(resolver);
  RefreshAssetLinks();
}

void RefreshAssetLinks() { ++generation; }

Asset* UntypedAssetLink::Resolve(const std::type_info& type) const {
  if (address_.empty() || !resolve) return asset_;
  // A miss is remembered as well, so a missing asset is not searched for at each use.
  if (looked_up_in_generation_ == generation && (asset_ || missing_)) return asset_;

  looked_up_in_generation_ = generation;
  asset_ = resolve(address_, type);
  // Tests the previous outcome, so repeated misses are logged once.
  if (!asset_ && !missing_) LogError("Missing asset: {}", address_);
  missing_ = !asset_;
  return asset_;
}

}  // namespace engine
