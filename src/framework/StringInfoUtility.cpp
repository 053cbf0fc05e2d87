/*
 * Walks UTF-16 text once from front to back, has ICU classify each code point, and groups it with
 * the combining marks that follow. The parser classifies the first character itself; after that
 * the category and unit count of the next element's first character come back by reference from
 * each length call, so no character is classified twice.
 */
#include "framework/StringInfoUtility.h"

#include <unicode/uchar.h>

namespace VantorPlatform {

// An unpaired surrogate comes back unchanged with a length of 1, so a caller still advances over
// broken text. For the pair D83D DE00 the sum is 0x3D * 0x400 + 0x200 + 0x10000 = 0x1F600.
char32_t CharUnicodeInfoUtility::InternalConvertToUtf32(std::u16string_view text, int index, int& length) {
  length = 1;
  const int high = text[index];
  if (index + 1 >= std::ssize(text) || high < HIGH_SURROGATE_START || high > HIGH_SURROGATE_END) return high;
  const int low = text[index + 1];
  if (low < LOW_SURROGATE_START || low > LOW_SURROGATE_END) return high;
  length = 2;
  return (high - HIGH_SURROGATE_START) * (HIGH_SURROGATE_RANGE + 1) + (low - LOW_SURROGATE_START) +
         UNICODE_PLANE01_START;
}

UnicodeCategory CharUnicodeInfoUtility::InternalGetUnicodeCategory(std::u16string_view text, int index, int& length) {
  switch (u_charType(static_cast<UChar32>(InternalConvertToUtf32(text, index, length)))) {
    case U_NON_SPACING_MARK: return UnicodeCategory::NonSpacingMark;
    case U_COMBINING_SPACING_MARK: return UnicodeCategory::SpacingCombiningMark;
    case U_ENCLOSING_MARK: return UnicodeCategory::EnclosingMark;
    case U_CONTROL_CHAR: return UnicodeCategory::Control;
    case U_FORMAT_CHAR: return UnicodeCategory::Format;
    case U_SURROGATE: return UnicodeCategory::Surrogate;
    case U_UNASSIGNED: return UnicodeCategory::NotAssigned;
    default: return UnicodeCategory::Other;
  }
}

bool CharUnicodeInfoUtility::IsCombiningCategory(UnicodeCategory category) {
  return category == UnicodeCategory::NonSpacingMark || category == UnicodeCategory::SpacingCombiningMark ||
         category == UnicodeCategory::EnclosingMark;
}

int StringInfoUtility::GetCurrentTextElementLen(std::u16string_view text, int index, int length,
                                                UnicodeCategory& category, int& char_count) {
  // Read before the loop, because `category` is overwritten when the next element is found. Only
  // an Other character gathers marks: "e", U+0301, "a" gives starts 0 and 2, while two marks at
  // the front of a text give 0 and 1.
  const bool takes_marks = category == UnicodeCategory::Other;
  int end = index + char_count;
  while (end < length) {
    int next_count = 0;
    const UnicodeCategory next = CharUnicodeInfoUtility::InternalGetUnicodeCategory(text, end, next_count);
    if (!takes_marks || !CharUnicodeInfoUtility::IsCombiningCategory(next)) {
      category = next;
      char_count = next_count;
      break;
    }
    end += next_count;
  }
  return end - index;
}

const std::vector<int>& StringInfoUtility::ParseCombiningCharactersNoGC(std::u16string_view text) {
  static std::vector<int> indices;
  // Clearing keeps the capacity, so a later call allocates only when it outgrows the list.
  indices.clear();
  if (text.empty()) return indices;

  const int length = static_cast<int>(text.size());
  int char_count = 0;
  UnicodeCategory category = CharUnicodeInfoUtility::InternalGetUnicodeCategory(text, 0, char_count);
  for (int index = 0; index < length; index += GetCurrentTextElementLen(text, index, length, category, char_count)) {
    indices.push_back(index);
  }
  return indices;
}

}  // namespace VantorPlatform
