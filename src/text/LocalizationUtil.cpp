/*
 * Reads the LANGUAGE JSON into one list shared by the whole process and picks from it the tag that
 * best serves a wanted language. The first reader triggers the load; later ones get the stored
 * result, whether the load succeeded or not. Tags pass the filter of GameConfig, then the fallback
 * list keeps those that a VARIANTS entry also names, and the matching by score runs over that
 * fallback list. Reset returns everything to the unread state, so the next reader loads again.
 */
#include "text/LocalizationUtil.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/DataAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Os.h"
#include "framework/GameConfig.h"
#include "text/BundleAccess.h"
#include "text/TextSettings.h"

using namespace engine;

namespace {

// The language outweighs all the rest: a merely related Chinese with equal script and region gets
// 4 + 2 + 1 = 7, still below the 8 of the same language alone.
constexpr int SAME_LANGUAGE_SCORE = 8;
constexpr int BOTH_CHINESE_SCORE = 4;
constexpr int SAME_SCRIPT_SCORE = 2;
constexpr int SAME_REGION_SCORE = 1;

struct LocaleRule {
  std::string_view locale;
  Language language;
  Script script{};
};

// The first rule that the locale begins with decides.
constexpr LocaleRule LOCALE_RULES[] = {
    {"zh_hans", Language::cmn, Script::Hans},
    {"zh_cn", Language::cmn, Script::Hans},
    {"zh_sg", Language::cmn, Script::Hans},
    {"zh_hant", Language::cmn, Script::Hant},
    {"zh_tw", Language::cmn, Script::Hant},
    {"zh_hk", Language::cmn, Script::Hant},
    {"zh_mo", Language::cmn, Script::Hant},
    {"zh", Language::cmn},
    {"fr", Language::fra},
    {"ja", Language::jpn},
    {"ru", Language::rus},
    {"es", Language::esp},
};

// loaded is also set after a failure, so a broken asset is read and logged once rather than at
// each access.
struct LanguageList {
  bool loaded = false;
  std::string problem;  // Why it could not be read.
  LocalizationUtil::LanguageTable available_languages_;
  std::vector<LanguageTagEx> languages_fallback_;
  LanguageTagEx default_language_;
};

LanguageList& List() {
  static LanguageList list;
  return list;
}

void GiveUp(std::string problem) {
  LogError("LANGUAGE: {}", problem);
  // Replacing the whole list also throws away rows taken in before the error. The log line comes
  // first because problem is moved from here.
  List() = {true, std::move(problem), {}, {}, {}};
}

void Offer(Language language, std::vector<LanguageTagEx> tags) {
  auto& table = List().available_languages_;
  // A language named twice keeps its first place in the table but takes the later tags.
  const auto earlier = std::ranges::find(table, language, [](const auto& row) { return row.first; });
  if (earlier == table.end()) {
    table.emplace_back(language, std::move(tags));
  } else {
    earlier->second = std::move(tags);
  }
}

bool IsChinese(Language language) { return language == Language::cmn || language == Language::zho; }

}  // namespace

const LocalizationUtil::LanguageTable& LocalizationUtil::AvailableLanguages() {
  if (!List().loaded) LoadLanguageData();
  return List().available_languages_;
}

const std::vector<LanguageTagEx>& LocalizationUtil::LanguagesFallback() {
  if (!List().loaded) LoadLanguageData();
  return List().languages_fallback_;
}

void LocalizationUtil::RequireLanguages() {
  if (!LanguagesFallback().empty()) return;
  constexpr std::string_view NONE_ADMITTED =
      "expected a tag that is in both VARIANTS and LANGUAGES_FALLBACK and that AVAILABLE_LANGUAGES of gameconfig.json "
      "admits";
  throw FatalError(fmt::format("No language is on offer. LANGUAGE: {}",
                               List().problem.empty() ? NONE_ADMITTED : std::string_view(List().problem)));
}

void LocalizationUtil::LoadLanguageData() {
  if (const auto* asset = LoadFromBundle<TextAsset>("data.bundle", "LANGUAGE")) {
    SetLanguageData(asset->text);
  } else {
    auto* bundles = AssetBundles::AssetBundleManager::Instance();
    const std::string unreadable = bundles ? bundles->Unreadable("data.bundle") : "";
    GiveUp(unreadable.empty() ? "the asset is missing from data.bundle" : unreadable);
  }
}

void LocalizationUtil::SetLanguageData(std::string_view json) {
  using Json = nlohmann::json;
  const auto admitted = [](const Json& texts) {
    std::vector<LanguageTagEx> tags;
    for (const auto& text : texts.get<std::vector<std::string>>()) {
      if (CheckLanguageAvailable(text)) tags.emplace_back(LanguageTag::Parse(text));
    }
    return tags;
  };

  // Clearing first also drops the cached default language, which the new list may not contain.
  // loaded must then be set, or the next reader would replace this data with the asset's.
  Reset();
  List().loaded = true;
  std::string_view place = "the document";
  try {
    const Json root = Json::parse(json);
    place = "LANGUAGE";
    std::vector<LanguageTagEx> offered;
    for (const Json& entry : root.at("LANGUAGE")) {
      const auto tags = admitted(entry.at("VARIANTS"));
      offered.insert(offered.end(), tags.begin(), tags.end());
      Offer(LanguageTag::ParseLanguage(entry.at("NAME").get<std::string>()), tags);
    }
    place = "LANGUAGES_FALLBACK";
    for (const LanguageTagEx& tag : admitted(root.at("LANGUAGES_FALLBACK"))) {
      // The asset's order is kept because FindBestAvailableLanguage relies on it for ties and for
      // its last resort.
      if (std::ranges::find(offered, tag) != offered.end()) List().languages_fallback_.push_back(tag);
    }
  } catch (const Json::exception& error) {
    GiveUp(fmt::format("in {}: {}", place, error.what()));
  }
}

bool LocalizationUtil::CheckLanguageAvailable(std::string_view lang) {
  return std::ranges::any_of(GameConfig::Instance().AVAILABLE_LANGUAGES,
                             [&](const std::string& entry) { return Contains(ToUpper(lang), ToUpper(entry)); });
}

LanguageTagEx LocalizationUtil::DefaultLanguage() {
  // While nothing is on offer the tag stays empty and each call searches again. TagForLocale gives
  // a tag for any locale, so the search does not call back into this method.
  if (!List().default_language_.language_tag_) {
    List().default_language_ = FindBestAvailableLanguage(LanguageTagEx(TagForLocale(Os::SystemLanguage())));
  }
  return List().default_language_;
}

LanguageTag LocalizationUtil::TagForLocale(std::string_view locale) {
  // The added underscore makes rules match whole parts: "es" becomes "es_" and is Spanish, while
  // "est" becomes "est_" and ends up as English. "zh-TW" becomes "zh_tw_" and gets Hant before the
  // plain "zh" rule is reached.
  const std::string name = ReplaceAll(ToLower(locale), "-", "_") + "_";
  for (const LocaleRule& rule : LOCALE_RULES) {
    if (name.starts_with(std::string(rule.locale) + "_")) return LanguageTag(rule.language, rule.script);
  }
  return LanguageTag(Language::eng);
}

int LocalizationUtil::LanguagesMatchScore(const LanguageTag& wanted_language_tag,
                                          const LanguageTag& candidate_language_tag) {
  const LanguageTag& wanted = wanted_language_tag;
  const LanguageTag& candidate = candidate_language_tag;
  if (candidate.language_ == Language::Uninitialized) return 0;
  const bool same = wanted.language_ == candidate.language_;
  if (!same && !(IsChinese(wanted.language_) && IsChinese(candidate.language_))) return 0;

  int score = same ? SAME_LANGUAGE_SCORE : BOTH_CHINESE_SCORE;
  // Regions aside, a wanted cmn-Hant scores 10 against cmn-Hant and 8 against cmn-Hans. A script
  // or region unset on both sides earns nothing.
  if (candidate.script_ != Script::Unspecified && candidate.script_ == wanted.script_) score += SAME_SCRIPT_SCORE;
  if (candidate.region_ != Region::Unknown && candidate.region_ == wanted.region_) score += SAME_REGION_SCORE;
  return score;
}

LanguageTagEx LocalizationUtil::FindBestAvailableLanguage(const LanguageTagEx& language_in_question) {
  if (!language_in_question.language_tag_) return DefaultLanguage();
  const auto& candidates = LanguagesFallback();
  if (candidates.empty()) return {};

  const auto score = [&](const LanguageTagEx& candidate) {
    return LanguagesMatchScore(*language_in_question.language_tag_, *candidate.language_tag_);
  };
  // Of equal scores max_element returns the first, so the earlier fallback entry wins. If even the
  // best is 0, the last entry serves: Russian wanted from Japanese and English, in that order,
  // gives English.
  const LanguageTagEx& best = *std::ranges::max_element(candidates, {}, score);
  return score(best) > 0 ? best : candidates.back();
}

bool LocalizationUtil::IsLocal() { return TextSettings::HasPlayerLanguage(); }

void LocalizationUtil::Reset() { List() = {}; }
