#include "engine/assets/Bundle.h"

#include <unordered_map>

#include "engine/assets/AssetReaders.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

// The owner of every asset that came from a bundle, since an asset may outlive its bundle. Never destroyed: at exit,
// the devices and the scene that assets lean on may already be gone.
auto& Store() {
  static auto& store = *new std::unordered_map<const Asset*, std::unique_ptr<Asset>>;
  return store;
}

bool HasLostItsTexture(const Asset& asset) {
  const auto* sprite = dynamic_cast<const Sprite*>(&asset);
  return sprite && !sprite->GetTexture();
}

}  // namespace

std::unique_ptr<Bundle> Bundle::Open(const std::string& path, uint64_t offset) {
  auto archive = Archive::Open(path, offset);
  return archive ? std::make_unique<Bundle>(std::move(archive)) : nullptr;
}

Bundle::Bundle(std::shared_ptr<const Archive> archive) : archive_(std::move(archive)) {}

Bundle::~Bundle() {
  for (const auto& [key, asset] : loaded_) UnloadAsset(asset);
}

Asset* Bundle::Load(std::string_view name, const std::type_info& type) {
  Asset* loaded = FindLoaded(name, type);
  if (loaded && !HasLostItsTexture(*loaded)) return loaded;
  UnloadAsset(loaded);
  const ArchiveEntry* entry = FindEntry(*archive_, name, type);
  return entry ? Keep(name, type, ReadAsset(*this, archive_, *entry, type)) : nullptr;
}

std::vector<Asset*> Bundle::LoadWithSubAssets(std::string_view name, const std::type_info& type) {
  std::vector<Asset*> assets;
  for (const ArchiveEntry& entry : archive_->StartingWith(std::string(name) + SUB_ASSET_MARK)) {
    if (Asset* asset = Load(entry.name, type)) assets.push_back(asset);
  }
  if (!assets.empty()) return assets;
  if (Asset* asset = Load(name, type)) assets.push_back(asset);
  return assets;
}

bool Bundle::Contains(std::string_view name, const std::type_info& type) const {
  return FindEntry(*archive_, name, type) != nullptr;
}

Asset* Bundle::FindLoaded(std::string_view name, const std::type_info& type) const {
  const auto found = loaded_.find({type, std::string(name)});
  return found != loaded_.end() ? found->second.Get() : nullptr;
}

Asset* Bundle::Keep(std::string_view name, const std::type_info& type, std::unique_ptr<Asset> asset) {
  Asset* kept = asset.get();
  if (!kept) return nullptr;
  loaded_[{type, std::string(name)}] = kept;
  Store().emplace(kept, std::move(asset));
  return kept;
}

// Both take assets out of the store before destroying them, in case a destructor unloads something itself.
void UnloadAsset(Asset* asset) { Store().extract(asset); }

void UnloadAllAssets() { std::exchange(Store(), {}); }

int UnloadUnusedAssets() {
  int unloaded = 0;
  for (;;) {
    std::vector<const Asset*> unused;
    for (const auto& [address, asset] : Store()) {
      if (asset->UseCount() == 0) unused.push_back(address);
    }
    if (unused.empty()) return unloaded;
    for (const Asset* asset : unused) Store().extract(asset);
    unloaded += static_cast<int>(unused.size());
  }
}

}  // namespace engine
