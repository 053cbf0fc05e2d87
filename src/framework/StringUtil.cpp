/*
 * Hashes UTF-16 units in unsigned arithmetic, where overflow wraps: "ab" gives 97 * 33 + 98 =
 * 3299.
 */
#include "framework/StringUtil.h"

#include "engine/core/Strings.h"

std::int32_t VantorPlatform::StringUtil::GetTime33HashCode(std::string_view text) {
  std::uint32_t hash = 0;
  for (const char16_t unit : engine::ToUtf16(text)) hash = hash * 33 + unit;
  return static_cast<std::int32_t>(hash);
}
