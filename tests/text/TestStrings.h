// String tables written in a test, standing in for those of the bundles while it lives.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "framework/GameConfig.h"
#include "services/Environment.h"
#include "text/LocalizationData.h"
#include "text/LocalizationUtil.h"
#include "text/TextSettings.h"

class TestStrings {
 public:
  static constexpr char ENGLISH[] = "eng-Latn-US";
  static constexpr char SIMPLIFIED[] = "cmn-Hans-CN";
  static constexpr char TRADITIONAL[] = "cmn-Hant-CN";
  static constexpr char JAPANESE[] = "jpn-Jpan-JP";

  // Offers the four languages above, with English chosen and no texts.
  TestStrings() {
    // The tables and settings are global, so what an earlier test left is cleared before anything
    // is offered.
    TextSettings::Reset();
    GameConfig::Instance().AVAILABLE_LANGUAGES = {"eng", "cmn", "jpn"};
    // The order of LANGUAGES_FALLBACK matters: English stands last and so wins between languages
    // that are equally far from the wanted one.
    LocalizationUtil::SetLanguageData(R"({
      "LANGUAGE": [{"NAME": "eng", "VARIANTS": ["eng-Latn-US"]},
                   {"NAME": "cmn", "VARIANTS": ["cmn-Hans-CN", "cmn-Hant-CN"]},
                   {"NAME": "jpn", "VARIANTS": ["jpn-Jpan-JP"]}],
      "LANGUAGES_FALLBACK": ["cmn-Hans-CN", "cmn-Hant-CN", "jpn-Jpan-JP", "eng-Latn-US"]})");
    Add(ENGLISH, {});
    Choose(ENGLISH);
  }

  ~TestStrings() {
    TextSettings::Reset();
    GameConfig::Unload();
    Environment::Reset();
  }

  // Keys are "FILE.SHEET.key".
  void Add(std::string_view tag, std::initializer_list<std::pair<std::string, std::string>> texts) {
    std::string po;
    // The leading dot gives the key the first part that lookups do not use, so A.B.k is written as
    // .A.B.k. Texts go in unescaped: a backslash or quote in one is read as PO syntax.
    for (const auto& [key, text] : texts) po += "msgid \"." + key + "\"\nmsgstr \"" + text + "\"\n";
    LocalizationData::GlobalLocalizationData().AddEntries(LanguageTag(tag), po);
  }

  void Choose(std::string_view tag) { TextSettings::SetLanguage(LanguageTagEx(LanguageTag(tag))); }
};
