// Names a language by its code, writing system, region and variant, as in "cmn-Hans-CN".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace VantorPlatform::Localization {

// Saved options hold these numbers: never renumber them.
enum class Language : int32_t { Uninitialized, cmn, cht, eng, jpn, und, zho, rus, esp, fra };

enum class Script : int32_t {
  Unspecified = 0,
  Latn = 215,
  Hira = 410,
  Kana = 411,
  Hrkt = 412,
  Jpan = 413,
  Hans = 501,
  Hant = 502,
  Russ = 601,
  Span = 602,
  Fren = 603,
  User = 999,
};

enum class Region : int32_t {
  Unknown = 0,
  FR = 250,
  RU = 643,
  ES = 724,
  AA = 1000,
  CN = 1065,
  GB = 1157,
  HK = 1192,
  JP = 1249,
  TW = 1516,
  US = 1538,
};

class LanguageTag {
 public:
  LanguageTag() = default;
  explicit LanguageTag(Language language, Script script = {}, Region region = {},
                       std::optional<std::string> variant = std::nullopt)
      : language_(language), script_(script), region_(region), variant_(std::move(variant)) {}
  LanguageTag(Language language, Region region) : language_(language), region_(region) {}
  explicit LanguageTag(std::string_view tag_string) : LanguageTag(Parse(tag_string)) {}

  // Ignores letter case and parts it does not know. A script counts only before the region.
  static LanguageTag Parse(std::string_view tag_string);
  static Language ParseLanguage(std::string_view language_tag);

  std::string ToTagString() const;
  std::string ToString() const;

  bool Equals(const LanguageTag& other) const { return *this == other; }
  bool operator==(const LanguageTag&) const = default;
  int32_t GetHashCode() const;

  Language language_{};
  Script script_{};
  Region region_{};
  std::optional<std::string> variant_;

 private:
  static Script ParseScript(std::string_view script_tag);
  static Region ParseRegion(std::string_view region_tag);
};

// A language as the player chose it. Without a tag, none has been chosen yet.
struct LanguageTagEx {
  LanguageTagEx() = default;
  explicit LanguageTagEx(std::optional<LanguageTag> lt, std::optional<std::string> ud = std::nullopt)
      : language_tag_(std::move(lt)), user_defined_(std::move(ud)) {}

  // Compares the tags as text, where == compares them field by field.
  bool Equals(const LanguageTagEx& other) const;
  bool operator==(const LanguageTagEx&) const = default;
  int32_t GetHashCode() const;

  std::optional<LanguageTag> language_tag_;
  std::optional<std::string> user_defined_;
};

}  // namespace VantorPlatform::Localization

using VantorPlatform::Localization::Language;
using VantorPlatform::Localization::LanguageTag;
using VantorPlatform::Localization::LanguageTagEx;
using VantorPlatform::Localization::Region;
using VantorPlatform::Localization::Script;
