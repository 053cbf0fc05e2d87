// The languages on offer, and which of them best serves a wanted one.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "text/LanguageTag.h"

class LocalizationUtil {
 public:
  // In the order of the LANGUAGE asset.
  using LanguageTable = std::vector<std::pair<Language, std::vector<LanguageTagEx>>>;

  // Both read the LANGUAGE asset on first use. If it is unusable they log why and are empty.
  static const LanguageTable& AvailableLanguages();
  static const std::vector<LanguageTagEx>& LanguagesFallback();
  // For start-up: throws engine::FatalError, saying what to mend, when no language is on offer.
  static void RequireLanguages();
  // Takes the list from this JSON text instead of the asset.
  static void SetLanguageData(std::string_view json);

  // The offered language closest to the device's.
  static LanguageTagEx DefaultLanguage();
  // The tag for a system locale such as "zh_TW".
  static LanguageTag TagForLocale(std::string_view locale);

  // From 0 (unrelated) to 11 (same language, script and region).
  static int LanguagesMatchScore(const LanguageTag& wanted_language_tag, const LanguageTag& candidate_language_tag);
  static LanguageTagEx FindBestAvailableLanguage(const LanguageTagEx& language_in_question);

  // Whether lookups try a language's "local" variant first: they do once the player's options exist.
  static bool IsLocal();
  static constexpr bool IsLocal(Language) { return true; }
  static constexpr bool IsLocalChina() { return true; }
  static constexpr bool IsLocalCERO() { return false; }
  static constexpr bool IsLocalPEGI() { return false; }

  static void Reset();

 private:
  static void LoadLanguageData();
  static bool CheckLanguageAvailable(std::string_view lang);
};
