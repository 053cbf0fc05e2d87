/*
 * Serves assets by bundle and asset name, opening a bundle when something in it is first asked
 * for. A request is first mapped to the active variant's file, then answered from the cache if
 * possible, and only then loaded from the bundle. Background loads wait in a list that Update
 * moves forward, so their handles depend on Update being called. The manifest arrives as such a
 * load, and its list of variants changes how later names are mapped. Addresses from scene files go
 * through the same synchronous path, by way of the resolver set in OnCreated.
 */
#include "services/AssetBundleManager.h"

#include <cstdlib>
#include <filesystem>
#include <list>
#include <mutex>
#include <optional>
#include <set>

#include "engine/assets/AssetLink.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/DataAssets.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/Os.h"
#include "engine/render/Sprite.h"
#include "framework/StringUtil.h"
#include "services/AssetCache.h"
#include "services/BundleFiles.h"
#include "services/LImageData.h"
#include "services/ShippedFiles.h"

namespace AssetBundles {

using namespace engine;

namespace {

constexpr std::string_view EXTENSION = ".bundle";
constexpr std::string_view MANIFEST_BUNDLE = "AssetBundles";
constexpr std::string_view MANIFEST_ASSET = "AssetBundleManifest";
constexpr char SUB_ASSET_SEPARATOR = '@';
// Kept with what the content build writes, which a test compares.
constexpr std::string_view SHIPPED_BUNDLES[] = {
    "cg-demo.bundle",
    "cg-retail.bundle",
    "cg-thumbnails.bundle",
    "data.bundle",
    "fonts-common.bundle",
    "fonts-hans.bundle",
    "fonts-hant.bundle",
    "fonts-jpan.bundle",
    "fonts-latn.bundle",
    "fonts-minimal.bundle",
    "fonts-russ.bundle",
    "fonts-user.bundle",
    "inline-icons.bundle",
    "leveldata-retail.bundle",
    "sounds-helps.bundle",
    "sounds-mu.bundle",
    "sounds.bundle",
    "spines.bundle",
    "ui-achievements.bundle",
    "ui-clicktoplay.bundle",
    "ui-consoleicon.bundle",
    "ui-dictionary.bundle",
    "ui-difficulty.bundle",
    "ui-general.bundle",
    "ui-headers.bundle",
    "ui-help.bundle",
    "ui-letter.bundle",
    "ui-logo.bundle",
    "ui-map.bundle",
    "ui-menulevel.bundle",
    "ui-opening.bundle",
    "ui-play.bundle",
    "ui-profiles-contents.bundle",
    "ui-profiles-list.bundle",
    "ui-ranktag.bundle",
    "ui-sidemenu.bundle",
    "ui-start.bundle",
    "ui-story.bundle",
};

// The folders whose bundles were all found sound this run.
std::mutex sound_folders_mutex;
std::set<std::string> sound_folders;

// One background load. The file name is already mapped to a variant, so a later change of language
// does not redirect it. The result is shared with the caller's handles, which only read it.
struct PendingLoad {
  std::string file;
  std::string asset;
  const std::type_info* type;
  std::shared_ptr<LoadResult> result;
  std::optional<AssetRequest> request = {};  // Once the bundle is open.
};

// Does nothing for a null asset, for one that is not a sprite, or for a texture that already has
// its data. The table is looked up under the part of the name before '@': both "letters" and
// "letters@stamp" lead to "letters_conf".
void TryAddLImageDataInPlayer(Asset* asset, Bundle& bundle, std::string_view asset_name) {
  const auto* sprite = dynamic_cast<Sprite*>(asset);
  const Texture* texture = sprite ? sprite->GetTexture() : nullptr;
  if (!texture || LImageData::HasLImageData(*texture)) return;
  const std::string atlas(asset_name.substr(0, asset_name.find(SUB_ASSET_SEPARATOR)));
  LImageData::AddLImageData(*texture, bundle.Load<TrimTable>(atlas + "_conf"));
}

}  // namespace

struct AssetBundleManager::State {
  // Valid until the next call. The buffer is reused, so that a cached lookup allocates nothing.
  std::string_view CacheKey(std::string_view name, std::string_view sub_asset) {
    // Without a sub-asset this is the caller's own view and the buffer stays untouched. With one,
    // "letters" and "stamp" give "letters@stamp".
    if (sub_asset.empty()) return name;
    return key_buffer.assign(name).append(1, SUB_ASSET_SEPARATOR).append(sub_asset);
  }

  // True once the load has ended, with or without its asset.
  bool Advance(PendingLoad& load) {
    Bundle* bundle = files.GetLoadedAssetBundle(load.file);
    // Not open and no longer opening means that it failed or was closed, so the load ends without
    // an asset. While it is still opening, the load waits.
    if (!bundle) return !files.IsOpening(load.file);
    // Made once, on the first pass that finds the bundle open; later passes only poll it.
    if (!load.request) load.request.emplace(*bundle, load.asset, *load.type);
    if (!load.request->IsDone()) return false;

    Asset* asset = load.request->GetAsset();
    // A null asset is stored too, but reads back as not cached, so the next request tries the
    // bundle again.
    cache.AddCachedAsset(load.file, load.asset, *load.type, asset);
    TryAddLImageDataInPlayer(asset, *bundle, load.asset);
    // From here on names map to variant files. Loads already in the list keep the file they
    // started with.
    if (auto* manifest = dynamic_cast<BundleManifest*>(asset)) {
      files.SetBundlesWithVariant(manifest->bundles_with_variant);
      manifest_read = true;
    }
    load.result->asset = asset;
    return true;
  }

  template <class Predicate>
  void FinishLoads(Predicate has_ended) {
    // The assignment both tells the handles and picks the loads to drop. The predicate runs first,
    // so a handle that reports done already has its asset. A predicate that just answers true ends
    // a load with none.
    loads.remove_if([&](PendingLoad& load) { return load.result->done = has_ended(load); });
  }

  // Members are destroyed in reverse order, so the pending loads and their requests go before the
  // bundles that those requests were made from.
  BundleFiles files;
  AssetCache cache;
  std::list<PendingLoad> loads;
  std::string key_buffer;
  bool manifest_read = false;
};

AssetBundleManager::AssetBundleManager() : state_(std::make_unique<State>()) {}

AssetBundleManager::~AssetBundleManager() = default;

// Not a mere query: a bundle that can be opened stays open afterwards. The disk is looked at only
// after a failure, to tell a missing file from a bad one.
std::string AssetBundleManager::Unreadable(std::string_view bundle) {
  const std::string_view file = state_->files.RemapVariantName(bundle);
  if (state_->files.LoadAssetBundleInternal(file)) return {};
  const bool exists = std::filesystem::exists(fmt::format("{}/AssetBundles/{}", engine::Os::AssetsFolder(), file));
  return fmt::format("AssetBundles/{} is {}", file, exists ? "truncated, damaged or not a bundle" : "missing");
}

AssetBundleLoadOperation AssetBundleManager::Initialize() {
  return LoadAssetAsync<BundleManifest>(MANIFEST_BUNDLE, MANIFEST_ASSET);
}

// An empty answer from Unreadable means that the bundle opens, so the fault must lie with the
// manifest inside it.
void AssetBundleManager::RequireManifest() {
  if (state_->manifest_read) return;
  std::string problem = Unreadable(MANIFEST_BUNDLE);
  if (problem.empty())
    problem = fmt::format("AssetBundles/{} is damaged: it holds no readable manifest", MANIFEST_BUNDLE);
  throw FatalError(fmt::format("The game cannot start: {}", problem));
}

const std::vector<std::string_view>& AssetBundleManager::ShippedBundles() {
  static const std::vector<std::string_view> shipped(std::begin(SHIPPED_BUNDLES), std::end(SHIPPED_BUNDLES));
  return shipped;
}

// The folder and the file names are copied into the task, so the worker does not touch this
// manager. The variants are those known at the time of the call. Since std::async starts the task,
// letting go of the last copy of the future waits for the check to end.
std::shared_future<std::string> AssetBundleManager::CheckShippedBundles() const {
  std::vector<std::string> files(std::begin(SHIPPED_BUNDLES), std::end(SHIPPED_BUNDLES));
  const auto& variants = state_->files.BundlesWithVariant();
  files.insert(files.end(), variants.begin(), variants.end());
  return std::async(std::launch::async, [folder = Os::AssetsFolder(), files = std::move(files)] {
    {
      // Held for the lookup only, not for the long reading. Two checks may thus run side by side,
      // and the set takes the second insertion as a duplicate.
      const std::lock_guard lock(sound_folders_mutex);
      if (sound_folders.contains(folder)) return std::string();
    }
    if (const std::string pack = CheckBundleFile(folder + "/resources.pack", 0); !pack.empty()) {
      return fmt::format("{}/resources.pack {}", folder, pack);
    }
    for (const std::string& file : files) {
      const std::string problem =
          CheckBundleFile(fmt::format("{}/AssetBundles/{}", folder, file), OffsetFromFilename(file));
      if (!problem.empty()) return fmt::format("AssetBundles/{} {}", file, problem);
    }
    // What the entries' checksums leave out: their names and properties, and the files outside the bundles.
    if (std::string problem = CheckShippedFiles(folder); !problem.empty()) return problem;
    // Reached only when nothing was found wrong, so a folder with a problem is read again on the
    // next call.
    const std::lock_guard lock(sound_folders_mutex);
    sound_folders.insert(folder);
    return std::string();
  });
}

const std::string& AssetBundleManager::ActiveVariant() const { return state_->files.ActiveVariant(); }

void AssetBundleManager::SetActiveVariant(std::string_view variant) {
  // File endings are compared exactly, so "JA" must become "ja" before it is matched. Bundles of
  // the former variant stay open.
  state_->files.SetActiveVariant(ToLower(variant));
}

// The asset is read from the bundle under its own name but cached under the custom name, if there
// is one. A later call must give the same custom name to find it there.
Asset* AssetBundleManager::Load(const std::type_info& type, std::string_view bundle_name, std::string_view asset_name,
                                std::string_view sub_asset, std::string_view custom_name) {
  State& state = *state_;
  const std::string_view file = state.files.RemapVariantName(bundle_name);
  const std::string_view cache_name = custom_name.empty() ? asset_name : custom_name;
  if (Asset* cached = state.cache.GetCachedAsset(file, state.CacheKey(cache_name, sub_asset), type)) return cached;

  // If the bundle is still opening in the background, this opens it at once instead of waiting.
  Bundle* bundle = state.files.LoadAssetBundleInternal(file);
  if (!bundle) {
    LogError("LoadAsset Bundle Not Prepared {}", file);
    return nullptr;
  }

  if (sub_asset.empty()) {
    Asset* asset = bundle->Load(asset_name, type);
    state.cache.AddCachedAsset(file, cache_name, type, asset);
    TryAddLImageDataInPlayer(asset, *bundle, asset_name);
    return asset;
  }
  // Each of them, since an atlas may have several pages and the others will come straight from the cache.
  for (Asset* sibling : bundle->LoadWithSubAssets(asset_name, type)) {
    // The key lives in the shared buffer only until the next round, so the cache has to make its
    // own copy.
    state.cache.AddCachedAsset(file, state.CacheKey(cache_name, sibling->Name()), type, sibling);
    TryAddLImageDataInPlayer(sibling, *bundle, asset_name);
  }
  // The key is built afresh, because the loop has overwritten the buffer. If no sibling has the
  // wanted name, the lookup gives null.
  return state.cache.GetCachedAsset(file, state.CacheKey(cache_name, sub_asset), type);
}

// A cached asset gives a handle that is done at once, and nothing is queued. Otherwise each call
// queues its own load, even for an asset that is already on its way.
std::shared_ptr<const LoadResult> AssetBundleManager::LoadAsync(const std::type_info& type, std::string_view bundle,
                                                                std::string_view asset) {
  const std::string_view file = state_->files.RemapVariantName(bundle);
  auto result = std::make_shared<LoadResult>();
  result->asset = state_->cache.GetCachedAsset(file, asset, type);
  result->done = result->asset != nullptr;
  if (!result->done) {
    state_->files.LoadAssetBundleAsyncInternal(file);
    // The names are copied, since the caller's views may be gone before the load ends. The type
    // can be kept by address because type_info objects last as long as the program.
    state_->loads.push_back({std::string(file), std::string(asset), &type, result});
  }
  return result;
}

// "ui-letter/paper@stamp" asks for the sub-asset "stamp" of "paper" in "ui-letter.bundle". Only
// the first slash separates, so further ones belong to the asset's name. An address with neither
// the resources prefix nor a slash gives null.
Asset* AssetBundleManager::Resolve(std::string_view address, const std::type_info& type) {
  if (address.starts_with(Resources::ADDRESS_PREFIX)) {
    return Resources::Load(address.substr(Resources::ADDRESS_PREFIX.size()), type);
  }
  const std::size_t slash = address.find('/');
  if (slash == address.npos) return nullptr;
  const auto names = Split(address.substr(slash + 1), SUB_ASSET_SEPARATOR);
  const std::string bundle = std::string(address.substr(0, slash)).append(EXTENSION);
  return Load(type, bundle, names[0], names.size() > 1 ? names[1] : std::string_view(), {});
}

void AssetBundleManager::UnloadAsset(std::string_view bundle, std::string_view asset) {
  // A copy, since the caller may have passed the asset's own name.
  state_->cache.UnloadAsset(state_->files.RemapVariantName(bundle), std::string(asset));
}

// Qualified, or the method would call itself.
int AssetBundleManager::UnloadUnusedAssets() { return engine::UnloadUnusedAssets(); }

void AssetBundleManager::UnloadAssetBundle(std::string_view bundle, bool unload_all_loaded_objects) {
  const std::string_view file = state_->files.RemapVariantName(bundle);
  // Ended before the bundle closes, without an asset. Otherwise a load could keep a request made
  // from the closed bundle and go on using it after the file was opened again.
  state_->FinishLoads([file](const PendingLoad& load) { return load.file == file; });
  if (unload_all_loaded_objects) state_->cache.UnloadBundle(file);
  state_->files.Close(file, unload_all_loaded_objects);
}

void AssetBundleManager::UnloadAllAssetBundles(bool unload_all_loaded_objects) {
  state_->FinishLoads([](const PendingLoad&) { return true; });
  if (unload_all_loaded_objects) state_->cache.UnloadAll();
  // Matters when the flag is off: the assets live on but are forgotten, so the next request opens
  // the bundle again. UnloadAssetBundle keeps its entries in that case.
  state_->cache.Clear();
  state_->files.CloseAll(unload_all_loaded_objects);
}

bool AssetBundleManager::IsBundleLoaded(std::string_view bundle) const {
  // A bundle that is still opening counts as not loaded.
  return state_->files.GetLoadedAssetBundle(state_->files.RemapVariantName(bundle)) != nullptr;
}

// "UI-Letter.bundle.ja" is lowered and cut to "ui-letter.bundle", so both names give one offset. A
// name with a single dot is not cut.
std::uint64_t AssetBundleManager::OffsetFromFilename(std::string_view file_name) {
  std::string name = ToLower(file_name);
  // A language variant shares the offset of its bundle.
  if (name.find('.') != name.rfind('.')) name.erase(name.rfind('.'));
  // The manifest's bundle has no such ending and therefore starts at byte 0.
  if (!name.ends_with(EXTENSION)) return 0;
  // Widened first: the smallest 32-bit hash has no 32-bit absolute value.
  const std::int64_t hash = VantorPlatform::StringUtil::GetTime33HashCode(name);
  // The result runs from the addend up to the addend plus the modulus less one.
  return std::abs(hash) % BUNDLE_OFFSET_MODULUS + BUNDLE_OFFSET_ADDEND;
}

void AssetBundleManager::OnCreated() {
  SingletonManager::OnCreated();
  // The resolver captures this manager, so it must be taken away before the manager goes.
  SetAssetResolver([this](std::string_view address, const std::type_info& type) { return Resolve(address, type); });
}

void AssetBundleManager::OnDestroyed() {
  // First, so that no address is resolved while the bundles are being closed.
  SetAssetResolver({});
  UnloadAllAssetBundles(true);
  SingletonManager::OnDestroyed();
}

void AssetBundleManager::Update() {
  // Before the loads, so that one whose bundle has just opened can start its request in the same
  // call, and one whose bundle has failed can end.
  state_->files.Update();
  state_->FinishLoads([this](PendingLoad& load) { return state_->Advance(load); });
}

}  // namespace AssetBundles
