/*
 * Keeps a process-wide map from texture ids to trim tables. A caller adds the result of its search
 * once, a null table included, and later asks for the entry and looks up a sprite's margins by the
 * hash of its name.
 */
#include "services/LImageData.h"

#include <algorithm>
#include <unordered_map>

#include "engine/assets/DataAssets.h"
#include "engine/core/Strings.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// By texture id. Ids are never reused, so an entry that outlives its texture misleads nobody.
std::unordered_map<std::uint64_t, LImageData> image_datas;

}  // namespace

const LImageData* LImageData::GetLImageData(const Texture& texture) {
  const auto found = image_datas.find(texture.Id());
  // An entry with a null table counts as known in HasLImageData but answers null here.
  return found != image_datas.end() && found->second.table_ ? &found->second : nullptr;
}

bool LImageData::HasLImageData(const Texture& texture) { return image_datas.contains(texture.Id()); }

void LImageData::AddLImageData(const Texture& texture, const TrimTable* table) {
  // Entries of textures that are gone are swept at each addition, which keeps the map from growing
  // without end.
  std::erase_if(image_datas, [](const auto& entry) { return !entry.second.texture_; });
  LImageData& data = image_datas[texture.Id()];
  data.texture_ = &texture;
  data.table_ = table;
}

std::int32_t LImageData::HashOfSpriteName(std::string_view name) {
  constexpr std::uint32_t SEED = 5381;
  constexpr std::uint32_t ODD_LANE_WEIGHT = 1566083941;
  std::uint32_t lanes[] = {SEED, SEED};
  const std::u16string units = ToUtf16(name);
  // Even and odd UTF-16 units feed separate lanes, in unsigned arithmetic so that overflow wraps.
  for (std::size_t i = 0; i < units.size() && units[i] != 0; ++i) lanes[i % 2] = (lanes[i % 2] * 33) ^ units[i];
  return static_cast<std::int32_t>(lanes[0] + lanes[1] * ODD_LANE_WEIGHT);
}

Vec4 LImageData::GetTrimming(std::string_view sprite_name) const {
  const std::int32_t hash = HashOfSpriteName(sprite_name);
  if (sprite_name.empty() || !Contains(hash)) return {0, 0, 0, 0};
  // The position in the sorted hashes is also the index into trims. Contains must come first, as
  // lower_bound stops at the next larger hash when there is no match.
  return table_->trims[std::ranges::lower_bound(table_->hashes, hash) - table_->hashes.begin()];
}

bool LImageData::Contains(std::int32_t hash) const {
  return table_ && std::ranges::binary_search(table_->hashes, hash);
}
