/*
 * Passes every lookup on to the one global LocalizationData. For the plain lookups the last
 * argument decides whether other languages may answer or a missing text is reported as nullopt;
 * the overloads without a language leave that choice to LocalizationData.
 */
#include "text/Localize.h"

#include "text/LocalizationData.h"

std::string Localize(std::string_view file, std::string_view sheet, std::string_view key) {
  // The result is dereferenced unchecked, so with the flag set the lookup has to return a string
  // even for an unknown key, namely the marker that the header describes.
  return *LocalizationData::GlobalLocalizationData().Localize(file, sheet, key, true);
}

std::string Localize(const LanguageTag& language, std::string_view file, std::string_view sheet, std::string_view key) {
  return *LocalizationData::GlobalLocalizationData().Localize(language, file, sheet, key, true);
}

std::optional<std::string> TryLocalize(std::string_view file, std::string_view sheet, std::string_view key) {
  return LocalizationData::GlobalLocalizationData().Localize(file, sheet, key, false);
}

std::optional<std::string> TryLocalize(const LanguageTag& language, std::string_view file, std::string_view sheet,
                                       std::string_view key) {
  return LocalizationData::GlobalLocalizationData().Localize(language, file, sheet, key, false);
}

std::optional<std::string> LocalizeWithPlatformSupport(std::string_view file, std::string_view sheet,
                                                       std::string_view key) {
  return LocalizationData::GlobalLocalizationData().LocalizeWithPlatformSupport(file, sheet, key);
}

std::optional<std::string> LocalizeWithPlatformSupport(const LanguageTag& language, std::string_view file,
                                                       std::string_view sheet, std::string_view key) {
  return LocalizationData::GlobalLocalizationData().LocalizeWithPlatformSupport(language, file, sheet, key);
}
