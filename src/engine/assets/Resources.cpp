#include "engine/assets/Resources.h"

#include <fmt/format.h>

#include <filesystem>
#include <span>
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
  // Why the pack cannot be used, when it cannot; the scenes and resources in it are read straight from it.
  std::string damage;
  std::unique_ptr<Bundle> bundle;
  // In use for as long as the pack is, so that unloading what is unused leaves them be.
  std::unordered_map<const Asset*, Ref<Asset>> kept;
};

Pack& CurrentPack() {
  static Pack& pack = *new Pack;  // Never destroyed, like the assets that it holds.
  if (std::string folder = Os::AssetsFolder(); folder != pack.folder || !pack.archive) {
    const std::string path = folder + PACK_FILE;
    pack.archive = Archive::Open(path, 0);
    pack.damage = pack.archive                    ? ""
                  : std::filesystem::exists(path) ? fmt::format("{} is truncated, damaged or not a bundle", path)
                                                  : fmt::format("{} is missing", path);
    // It is small, and every entry of it is wanted at start-up or soon after: all are checked before any is used.
    for (const ArchiveEntry& entry : pack.archive ? pack.archive->StartingWith("") : std::span<const ArchiveEntry>()) {
      if (entry.IsIntact()) continue;
      pack.damage = fmt::format("{} is damaged: the bytes of {} do not match their checksum", path, entry.name);
      LogError("{}", pack.damage);
      pack.archive = nullptr;
      break;
    }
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
  if (!pack.archive) throw FatalError(fmt::format("The game cannot start: {}", pack.damage));
  if (const ArchiveEntry* entry = pack.archive->Find(name, EntryKind::Scene)) return std::string(entry->data);
  // An entry of the scene's name but of another kind is the index's damage, not a scene that was never there.
  for (const ArchiveEntry& entry : pack.archive->StartingWith(name)) {
    if (entry.name == name) {
      throw FatalError(fmt::format("The game cannot start: {}{} is damaged: its entry {} is not marked as a scene",
                                   pack.folder, PACK_FILE, name));
    }
  }
  return std::nullopt;
}

}  // namespace engine::Resources
