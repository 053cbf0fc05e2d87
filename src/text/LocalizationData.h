// The string tables of every offered language. Most code wants the short forms in Localize.h.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "text/LanguageTag.h"

class StringTable;

class LocalizationData {
 public:
  // The tables that the whole game reads.
  static LocalizationData& GlobalLocalizationData();

  // Rebuilds all tables. The first lookup does so by itself. Local variants are loaded whatever the argument says.
  void LoadLocalizationFiles(bool force_loading_local_variants = false);
  // The most that a table supplied by the player may hold: a language's whole strings are a few hundred kilobytes.
  static constexpr uintmax_t USER_DEFINED_MOST_BYTES = uintmax_t{16} << 20;
  // Reads the table of a language that the player supplied. False, and logged, if it cannot be used: one larger than
  // USER_DEFINED_MOST_BYTES is not read.
  bool LoadUserDefinedFile(const LanguageTagEx& language);
  // Adds the entries of a PO text, which then stand in for the bundles' tables. Throws POError.
  void AddEntries(const LanguageTag& language, std::string_view po_text);

  // With `fallback` there is always an answer.
  std::optional<std::string> Localize(std::string_view file, std::string_view section, std::string_view key,
                                      bool fallback);
  std::optional<std::string> Localize(const LanguageTag& language_tag, std::string_view file, std::string_view section,
                                      std::string_view key, bool fallback);

  std::optional<std::string> LocalizeWithPlatformSupport(std::string_view file, std::string_view section,
                                                         std::string_view key);
  std::optional<std::string> LocalizeWithPlatformSupport(const LanguageTag& language_tag, std::string_view file,
                                                         std::string_view section, std::string_view key);

  // Whether the current language's own table has the text. Loads nothing and ignores the local variant.
  bool Contains(std::string_view file, std::string_view section, std::string_view key) const;

 private:
  struct TagHash {
    size_t operator()(const LanguageTag& tag) const { return static_cast<uint32_t>(tag.GetHashCode()); }
  };
  // Keyed ".FILE.SHEET.key": no name holds a dot, so one hash does for three levels.
  using Tables = std::unordered_map<LanguageTag, std::shared_ptr<StringTable>, TagHash>;

  void LoadWithLocalVariant(const LanguageTag& tag);
  void LoadLocalizationFile(const LanguageTagEx& language_tag_ex, bool fromStreaming);
  const std::string_view* Find(const LanguageTag& tag, const std::string& path) const;
  const std::string_view* FindInOtherLanguage(const LanguageTag& wanted, const std::string& path) const;

  std::optional<Tables> AllData;
};
