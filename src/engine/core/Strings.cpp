/*
 * Converts between UTF-8 and UTF-16 through ICU, and shifts case, trims, splits, replaces and
 * parses numbers. The conversions reserve room for the worst case, convert in one pass and cut the
 * result to the length that ICU reports. Trim and Split return views into the caller's text, which
 * must outlive them.
 */
#include "engine/core/Strings.h"

#include <unicode/ustring.h>

#include <charconv>

namespace engine {
namespace {

constexpr UChar32 REPLACEMENT = 0xFFFD;
// A unit outside a surrogate pair takes up to 3 bytes; a pair takes 4, well within the 6 reserved
// for its two units.
constexpr size_t MAX_BYTES_PER_UNIT = 3;

std::string ShiftCase(std::string_view text, char first, char last, char first_shifted) {
  std::string result(text);
  for (char& c : result) {
    if (c >= first && c <= last) c = static_cast<char>(c - first + first_shifted);
  }
  return result;
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  text = Trim(text);
  // from_chars accepts a minus but no plus, so one plus is dropped: "+5" gives 5, while "+-5"
  // keeps its plus and fails.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing must reach the end, so "12px" is refused, as is a number out of range.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::u16string ToUtf16(std::string_view utf8) {
  // Enough for any input: 1 to 3 bytes become one unit, and 4 bytes become two.
  std::u16string result(utf8.size(), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(result.data(), static_cast<int32_t>(result.size()), &length, utf8.data(),
                       static_cast<int32_t>(utf8.size()), REPLACEMENT, nullptr, &status);
  result.resize(length);
  return result;
}

std::string ToUtf8(std::u16string_view utf16) {
  std::string result(utf16.size() * MAX_BYTES_PER_UNIT, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(result.data(), static_cast<int32_t>(result.size()), &length, utf16.data(),
                     static_cast<int32_t>(utf16.size()), REPLACEMENT, nullptr, &status);
  result.resize(length);
  return result;
}

std::string ToLower(std::string_view text) { return ShiftCase(text, 'A', 'Z', 'a'); }
std::string ToUpper(std::string_view text) { return ShiftCase(text, 'a', 'z', 'A'); }

std::string_view Trim(std::string_view text, std::string_view characters) {
  const size_t first = text.find_first_not_of(characters);
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  // "a,,b" gives "a", "" and "b"; a separator at the end leaves an empty last piece.
  for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
    pieces.push_back(text.substr(0, end));
  }
  pieces.push_back(text);
  return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would match at 0 forever, so the text is then returned unchanged. Replacements
  // are not searched again: "aaa" with "aa" to "b" gives "ba".
  for (size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size())) {
    result.append(text.substr(0, at)).append(to);
  }
  return result.append(text);
}

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }

}  // namespace engine
