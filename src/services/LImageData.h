// The transparent margins that were cut from an atlas's sprites when it was packed, found by the atlas's texture.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Texture;
struct TrimTable;
}  // namespace engine

class LImageData {
 public:
  // Null when the texture has no table.
  static const LImageData* GetLImageData(const engine::Texture& texture);
  // Whether a table has been looked for, with or without success.
  static bool HasLImageData(const engine::Texture& texture);
  // A null table records that there is none.
  static void AddLImageData(const engine::Texture& texture, const engine::TrimTable* table);

  // The packer sorts its tables by the same hash.
  static std::int32_t HashOfSpriteName(std::string_view name);

  // Left, bottom, right and top in pixels; zero for a sprite that is not in the table.
  engine::Vec4 GetTrimming(std::string_view sprite_name) const;
  bool Contains(std::int32_t hash) const;

 private:
  engine::Watch<const engine::Texture> texture_;
  engine::Ref<const engine::TrimTable> table_;
};
