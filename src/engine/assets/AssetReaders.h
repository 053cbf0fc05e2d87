// How each type of asset is made from an archive's entry.
#pragma once

#include <memory>
#include <string_view>
#include <typeinfo>

#include "engine/assets/Archive.h"
#include "engine/assets/Asset.h"

namespace engine {

class Bundle;

inline constexpr char SUB_ASSET_MARK = '@';

// The entry that an asset of that name and type would be made from, or null.
const ArchiveEntry* FindEntry(const Archive& archive, std::string_view name, const std::type_info& type);

// The picture whose pixels an entry shows: itself, or a sprite's page. Null for anything else.
const ArchiveEntry* FindPictureOf(const Archive& archive, const ArchiveEntry& entry);

// `entry` is FindEntry's answer for the type. Whatever else the asset needs is loaded from `bundle`. Null, with an
// error in the log, when the entry is damaged.
std::unique_ptr<Asset> ReadAsset(Bundle& bundle, const std::shared_ptr<const Archive>& archive,
                                 const ArchiveEntry& entry, const std::type_info& type);

}  // namespace engine
