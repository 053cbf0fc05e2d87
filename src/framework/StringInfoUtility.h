// Splits UTF-16 text into text elements (a character with its combining marks) without allocating.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace VantorPlatform {

// The general categories that segmentation tells apart; Other stands for all the rest.
enum class UnicodeCategory : std::uint8_t {
  NonSpacingMark,
  SpacingCombiningMark,
  EnclosingMark,
  Control,
  Format,
  Surrogate,
  NotAssigned,
  Other,
};

namespace CharUnicodeInfoUtility {

inline constexpr int HIGH_SURROGATE_START = 0xD800;
inline constexpr int HIGH_SURROGATE_END = 0xDBFF;
inline constexpr int LOW_SURROGATE_START = 0xDC00;
inline constexpr int LOW_SURROGATE_END = 0xDFFF;
inline constexpr int HIGH_SURROGATE_RANGE = 0x3FF;
inline constexpr int UNICODE_PLANE01_START = 0x10000;

// `length` receives 2 for a surrogate pair, else 1.
char32_t InternalConvertToUtf32(std::u16string_view text, int index, int& length);
UnicodeCategory InternalGetUnicodeCategory(std::u16string_view text, int index, int& length);
bool IsCombiningCategory(UnicodeCategory category);

}  // namespace CharUnicodeInfoUtility

namespace StringInfoUtility {

// The start of every text element. The list is shared: valid until the next call, main thread only.
const std::vector<int>& ParseCombiningCharactersNoGC(std::u16string_view text);

// The length of the element at `index`. `category` and `char_count` describe the character at `index`, and are
// advanced to the one that starts the next element.
int GetCurrentTextElementLen(std::u16string_view text, int index, int length, UnicodeCategory& category,
                             int& char_count);

}  // namespace StringInfoUtility
}  // namespace VantorPlatform
