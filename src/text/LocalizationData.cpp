/*
 * Loads the string tables of the offered languages and looks texts up in them. Tables come from
 * asset bundles, or from a file the player supplied, and AddEntries files both under their
 * language tag in AllData. While AllData is unset, the first Localize call loads the bundles. A
 * lookup builds a path from file, section and key, then tries the local variant if that is
 * switched on, the language itself and, if allowed, the other languages.
 */
#include "text/LocalizationData.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/DataAssets.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Os.h"
#include "services/utility/Platform.h"
#include "text/BundleAccess.h"
#include "text/LocalizationUtil.h"
#include "text/POReader.h"
#include "text/TextSettings.h"

using namespace engine;

namespace {

constexpr char LOCAL_VARIANT[] = "local";
constexpr int DOTS_IN_KEY = 3;

// A row applies when its function answers true. Several rows may apply on one platform, and
// LocalizeWithPlatformSupport then tries them from the top down.
struct PlatformSuffix {
  bool (*applies)();
  std::string_view suffix;
};

bool UsesHomeConsolePad() { return Utility::IsPCWithJoystick() || Utility::IsPlayStation4(); }

// In order of preference.
constexpr PlatformSuffix PLATFORM_SUFFIXES[] = {
    {Utility::IsPlayStationVita, "/PSV"},
    {Utility::IsPlayStationVita, "/HANDHELD"},
    {Utility::IsPlayStationVita, "/CONSOLE"},
    {UsesHomeConsolePad, "/PS4"},
    {UsesHomeConsolePad, "/CONSOLE"},
    {Utility::IsSwitch, "/CONSOLE"},
    {Utility::IsHandheldPlatform, "/HANDHELD"},
    {Utility::IsConsolePlatform, "/CONSOLE"},
    {Utility::IsMobile, "/MOBILE"},
};

// The variant is part of a tag's identity, so the copy names a different table in AllData. Passing
// {} names the base table.
LanguageTag WithVariant(const LanguageTag& tag, std::optional<std::string> variant) {
  return LanguageTag(tag.language_, tag.script_, tag.region_, std::move(variant));
}

// Bundles are loaded only for tags that give all three parts; "cmn" alone is passed over.
bool IsComplete(const LanguageTag& tag) {
  return tag.language_ != Language::Uninitialized && tag.script_ != Script::Unspecified &&
         tag.region_ != Region::Unknown;
}

// Tables are keyed ".FILE.SHEET.key". A name with a dot in it can name no text, since the keys are cut at dots.
std::string PathOf(std::string_view file, std::string_view section, std::string_view key) {
  if (Contains(file, ".") || Contains(section, ".") || Contains(key, ".")) return {};
  // File and section are raised to capitals but the key keeps its case: ("ui", "menu", "start")
  // gives ".UI.MENU.start". The empty path returned above makes Find answer null.
  return "." + ToUpper(file).append(".").append(ToUpper(section)).append(".").append(key);
}

// Three dots make four parts, as in "x.UI.MENU.start", from which PathInKey takes
// ".UI.MENU.start".
bool HasPath(std::string_view key) { return std::ranges::count(key, '.') == DOTS_IN_KEY; }

// The first of a key's four parts is not used. A key of another shape has no path.
std::string_view PathInKey(std::string_view key) {
  return HasPath(key) ? key.substr(key.find('.')) : std::string_view();
}

// A key whose first part is empty is its own path. A key of another shape stays too, where no lookup can reach it.
bool IsKeyedByPath(const StringTable& table) {
  return std::ranges::all_of(table.Entries(),
                             [](const auto& entry) { return !HasPath(entry.first) || entry.first.starts_with('.'); });
}

std::string ReadUserDefinedTable(std::string_view name) {
  using namespace std::string_view_literals;
  // The name comes from a saved option, so it must not be able to pick another folder.
  if (name.empty() || name.find_first_of("/\\\0"sv) != name.npos) throw POError("not a plain language name");
  const std::string path = fmt::format("{}/{}.po.txt", Os::AssetsFolder(), ToLower(name));
  auto text = ReadSmallFile(path, LocalizationData::USER_DEFINED_MOST_BYTES);
  std::error_code error;
  // ReadSmallFile gives no text in either case, so the size is asked for again to tell a file that
  // is too large from one that cannot be read. On failure file_size returns the largest uintmax_t,
  // which would pass for a huge file without the check of `error`.
  if (!text && std::filesystem::file_size(path, error) > LocalizationData::USER_DEFINED_MOST_BYTES && !error) {
    throw POError(fmt::format("{} holds more than {} bytes, far more than a language's strings", path,
                              LocalizationData::USER_DEFINED_MOST_BYTES));
  }
  if (!text) throw POError("cannot read " + path);
  return std::move(*text);
}

// Empty when a language has no local table. Its own table is refused with a FatalError when it cannot be read whole:
// a game that ran on would show raw keys in one place and another language in the next.
std::string ReadBundledTable(const LanguageTag& tag) {
  const bool local = tag.variant_ == LOCAL_VARIANT;
  // A local table lies in the same bundle as its base table, under another asset name, so the
  // variant is dropped from the bundle's name. For cmn-Hans-CN that is
  // "localization.bundle.cmn-hans-cn".
  const std::string bundle = "localization.bundle." + ToLower((local ? WithVariant(tag, {}) : tag).ToTagString());
  const std::string_view asset_name = local ? "strings-local.po" : "strings.po";
  const auto* asset = LoadFromBundle<TextAsset>(bundle, asset_name);
  if (!asset && !local) {
    throw FatalError(
        fmt::format("The game cannot start: the strings of {} cannot be read, since AssetBundles/{} is "
                    "missing, truncated or damaged, or has no {}",
                    tag.ToTagString(), bundle, asset_name));
  }
  // The text is taken out before the bundle is unloaded together with its assets; `asset` must not
  // be used after that.
  std::string text = asset ? asset->text : std::string();
  UnloadBundleWithAssets(bundle);
  return text;
}

}  // namespace

LocalizationData& LocalizationData::GlobalLocalizationData() {
  static LocalizationData global;
  return global;
}

void LocalizationData::LoadLocalizationFiles(bool) {
  // Starts from nothing, so entries added earlier by LoadUserDefinedFile or AddEntries are dropped
  // and have to be added again.
  AllData = Tables();
  for (const auto& [language, offered] : LocalizationUtil::AvailableLanguages()) {
    for (const LanguageTagEx& entry : offered) {
      if (IsComplete(*entry.language_tag_)) LoadWithLocalVariant(*entry.language_tag_);
    }
  }
}

// Expects AllData to be set, as LoadLocalizationFiles does first. Only POError is handled here:
// one unreadable table is logged and the other languages still load, while the FatalError for a
// missing base table passes through.
void LocalizationData::LoadWithLocalVariant(const LanguageTag& tag) {
  try {
    LoadLocalizationFile(LanguageTagEx(tag), false);
  } catch (const POError& error) {
    LogError("[LocalizationData] Failed to load {0}: {1}", tag.ToTagString(), error.what());
  }

  const LanguageTag local = WithVariant(tag, LOCAL_VARIANT);
  try {
    LoadLocalizationFile(LanguageTagEx(local), false);
  } catch (const POError&) {
    LogError("Failed to load localization data for: {}", local.ToTagString());
    // Removes the empty table that AddEntries may have made before the parse failed. Lookups then
    // go on to the base table.
    AllData->erase(local);
  }
}

bool LocalizationData::LoadUserDefinedFile(const LanguageTagEx& language) {
  if (!language.language_tag_ || !language.user_defined_) return false;
  // The bundles must come first. AddEntries sets AllData, and once it is set no lookup loads them
  // any more.
  if (!AllData) LoadLocalizationFiles();
  try {
    LoadLocalizationFile(language, true);
    return true;
  } catch (const POError& error) {
    LogError("[LocalizationData] Failed to load {0}: {1}", *language.user_defined_, error.what());
    return false;
  }
}

// With fromStreaming, user_defined_ must be set as well as the tag. The player's entries are filed
// under the tag, not under the name, so they share a table with a bundled language of the same
// tag.
void LocalizationData::LoadLocalizationFile(const LanguageTagEx& language_tag_ex, bool fromStreaming) {
  const LanguageTag& tag = *language_tag_ex.language_tag_;
  AddEntries(tag, fromStreaming ? ReadUserDefinedTable(*language_tag_ex.user_defined_) : ReadBundledTable(tag));
}

void LocalizationData::AddEntries(const LanguageTag& language, std::string_view po_text) {
  if (!AllData) AllData = Tables();
  // A language whose table does not read still has one, which is empty.
  auto& table = (*AllData)[language];
  if (!table) table = std::make_shared<StringTable>();
  // Parsed before the table is touched, so a POError leaves the entries it already had unchanged.
  StringTable entries = POReader::Load(po_text);
  // The content build writes every key as its path, so a language's first table can be taken as it is.
  if (table->Entries().empty() && IsKeyedByPath(entries)) {
    *table = std::move(entries);
  } else {
    // PathInKey cuts the first part from each key, which gives the form that PathOf builds and
    // Find looks for.
    table->Absorb(std::move(entries), PathInKey);
  }
}

// Null means that there is no text, whether the tables, the language or the path is lacking.
// Otherwise the pointer leads into a table, which is why Localize copies the text before returning
// it.
const std::string_view* LocalizationData::Find(const LanguageTag& tag, const std::string& path) const {
  if (!AllData || path.empty()) return nullptr;
  const auto table = AllData->find(tag);
  return table == AllData->end() ? nullptr : table->second->Find(path);
}

const std::string_view* LocalizationData::FindInOtherLanguage(const LanguageTag& wanted,
                                                              const std::string& path) const {
  const std::string_view* best = nullptr;
  // Zero also stands for "no related language yet", so each text found replaces the last until one
  // scores above zero. From then on only a higher score wins: for scores 0, 2, 2, 3 the first,
  // second and fourth are taken in turn.
  int best_score = 0;
  for (const LanguageTagEx& candidate : LocalizationUtil::LanguagesFallback()) {
    const std::string_view* text = Find(*candidate.language_tag_, path);
    if (!text) continue;
    const int score = LocalizationUtil::LanguagesMatchScore(wanted, *candidate.language_tag_);
    // Among unrelated languages the last one listed answers.
    if (score > best_score || best_score == 0) {
      best = text;
      best_score = score;
    }
  }
  return best;
}

std::optional<std::string> LocalizationData::Localize(std::string_view file, std::string_view section,
                                                      std::string_view key, bool fallback) {
  return Localize(TextSettings::CurrentLanguageTag(), file, section, key, fallback);
}

std::optional<std::string> LocalizationData::Localize(const LanguageTag& language_tag, std::string_view file,
                                                      std::string_view section, std::string_view key, bool fallback) {
  if (!AllData) LoadLocalizationFiles();

  const std::string path = PathOf(file, section, key);
  const bool local_first = LocalizationUtil::IsLocal();
  // When local texts come first, the variant is removed so that the second lookup reaches the base
  // table. Otherwise the tag is used just as it was passed.
  const LanguageTag wanted = local_first ? WithVariant(language_tag, {}) : language_tag;
  const std::string_view* text = local_first ? Find(WithVariant(language_tag, LOCAL_VARIANT), path) : nullptr;
  if (!text) text = Find(wanted, path);
  if (!text && fallback) text = FindInOtherLanguage(wanted, path);

  if (text) return std::string(*text);
  if (!fallback) return std::nullopt;
  // A visible marker in place of the text, such as "?[LanguageTag: cmn-Hans-CN]?UI?MENU?start?",
  // names the lookup that failed.
  return fmt::format("?{0}?{1}?{2}?{3}?", wanted.ToString(), ToUpper(file), ToUpper(section), key);
}

std::optional<std::string> LocalizationData::LocalizeWithPlatformSupport(std::string_view file,
                                                                         std::string_view section,
                                                                         std::string_view key) {
  return LocalizeWithPlatformSupport(TextSettings::CurrentLanguageTag(), file, section, key);
}

std::optional<std::string> LocalizationData::LocalizeWithPlatformSupport(const LanguageTag& language_tag,
                                                                         std::string_view file,
                                                                         std::string_view section,
                                                                         std::string_view key) {
  for (const auto& [applies, suffix] : PLATFORM_SUFFIXES) {
    if (!applies()) continue;
    // Without fallback, so another language's text for this platform cannot win over this
    // language's plain text. For "start" on a Vita the keys are "start/PSV", "start/HANDHELD",
    // "start/CONSOLE" and at last "start".
    if (auto text = Localize(language_tag, file, section, std::string(key).append(suffix), false)) return text;
  }
  return Localize(language_tag, file, section, key, false);
}

// False until the tables have been loaded, and for names with a dot, whose path is empty.
bool LocalizationData::Contains(std::string_view file, std::string_view section, std::string_view key) const {
  return AllData && Find(TextSettings::CurrentLanguageTag(), PathOf(file, section, key));
}
