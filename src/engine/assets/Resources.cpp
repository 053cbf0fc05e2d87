#include "engine/assets/Resources.h"

#include <fmt/format.h>

#include <filesystem>
#include <unordered_map>

#include "engine/assets/Archive.h"
#include "engine/assets/Bundle.h"
#include "engine/core/Log.h"
#include "engine/platform/Os.h"

namespace engine::Resources {
namespace {

constexpr char PACK_FILE[] = "/resources.pack";

struct Pack {
  std::string folder;
  std::shared_ptr<const Archive> archive;
  std::unique_ptr<Bundle> bundle;
  // In use for as long as the pack is, so that unloading what is unused leaves them be.
  std::unordered_map<const Asset*, Ref<Asset>> kept;
};

Pack& CurrentPack() {
  static Pack& pack = *new Pack;  // Never destroyed, like the assets that it holds.
  if (std::string folder = Os::AssetsFolder(); folder != pack.folder || !pack.archive) {
    pack.archive = Archive::Open(folder + PACK_FILE, 0);
    pack.kept.clear();
    pack.bundle = pack.archive ? std::make_unique<Bundle>(pack.archive) : nullptr;
    pack.folder = std::move(folder);
  }
  return pack;
}

}  // namespace

Asset* Load(std::string_view path, const std::type_info& type) {
  Pack& pack = CurrentPack();
  Asset* asset = pack.bundle ? pack.bundle->Load(path, type) : nullptr;
  if (!asset) return nullptr;
  // Again if an asset that was unloaded has left its address to this one.
  if (Ref<Asset>& kept = pack.kept[asset]; !kept) kept = asset;
  return asset;
}

std::optional<std::string> SceneDocument(std::string_view name) {
  const Pack& pack = CurrentPack();
  // Every scene lies in the pack, so without it the first scene would be reported missing instead of the pack.
  if (!pack.archive) {
    const std::string path = pack.folder + PACK_FILE;
    throw FatalError(fmt::format("The game cannot start: {} is {}", path,
                                 std::filesystem::exists(path) ? "truncated, damaged or not a bundle" : "missing"));
  }
  const ArchiveEntry* entry = pack.archive ? pack.archive->Find(name, EntryKind::Scene) : nullptr;
  return entry ? std::optional<std::string>(entry->data) : std::nullopt;
}

}  // namespace engine::Resources
