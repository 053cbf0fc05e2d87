// The string hash behind bundle offsets, and ordinal prefix and suffix tests.
#pragma once

#include <cstdint>
#include <string_view>

namespace VantorPlatform::StringUtil {

// h = h * 33 + unit over the UTF-16 units of the text, wrapping in 32 bits.
std::int32_t GetTime33HashCode(std::string_view text);

}  // namespace VantorPlatform::StringUtil

namespace StringExtension {

constexpr bool FastStartsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
constexpr bool FastEndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

}  // namespace StringExtension
