// Small helpers for UTF-8 text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Malformed sequences and lone surrogates become U+FFFD.
std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

// ASCII letters only: these are for keys and file names.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

std::string_view Trim(std::string_view text, std::string_view characters = " \t\r\n");
// Keeps empty pieces, so there is always at least one. The pieces point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

// The whole text, less surrounding white space, must be the number. The locale plays no part.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// find() takes a string_view without allocating.
template <class Value>
using StringMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;

}  // namespace engine
