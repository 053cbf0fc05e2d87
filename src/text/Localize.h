// Looks up the game's texts by file, sheet and key (see docs/strings.md).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/LanguageTag.h"

// With fallback: another language may answer, and a text that none has comes back as "?tag?FILE?SHEET?key?".
std::string Localize(std::string_view file, std::string_view sheet, std::string_view key);
std::string Localize(const LanguageTag& language, std::string_view file, std::string_view sheet, std::string_view key);

// Without fallback.
std::optional<std::string> TryLocalize(std::string_view file, std::string_view sheet, std::string_view key);
std::optional<std::string> TryLocalize(const LanguageTag& language, std::string_view file, std::string_view sheet,
                                       std::string_view key);

// Without fallback, preferring this platform's variant of the key ("KEY/CONSOLE").
std::optional<std::string> LocalizeWithPlatformSupport(std::string_view file, std::string_view sheet,
                                                       std::string_view key);
std::optional<std::string> LocalizeWithPlatformSupport(const LanguageTag& language, std::string_view file,
                                                       std::string_view sheet, std::string_view key);
