/*
 * Converts language tags such as "cmn-Hans-CN" to enum codes and back, and compares and hashes
 * them. Three tables pair codes with their spelling, and both parsing and writing go through them,
 * so one new row serves both directions. Parsing looks for the language from the left, then for
 * region and script from the right, and may keep the last part as a variant. The hash is built
 * from the same four fields that == compares, which lets tags key a hash map.
 */
#include "text/LanguageTag.h"

#include <span>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace VantorPlatform::Localization {
namespace {

template <class Code>
struct Named {
  std::string_view name;
  Code code;
};

constexpr Named<Language> LANGUAGES[] = {
    {"cmn", Language::cmn}, {"cht", Language::cht}, {"eng", Language::eng},
    {"jpn", Language::jpn}, {"und", Language::und}, {"zho", Language::zho},
    {"rus", Language::rus}, {"esp", Language::esp}, {"fra", Language::fra},
};
constexpr Named<Script> SCRIPTS[] = {
    {"Latn", Script::Latn}, {"Hira", Script::Hira}, {"Kana", Script::Kana}, {"Hrkt", Script::Hrkt},
    {"Jpan", Script::Jpan}, {"Hans", Script::Hans}, {"Hant", Script::Hant}, {"Russ", Script::Russ},
    {"Span", Script::Span}, {"Fren", Script::Fren}, {"User", Script::User},
};
constexpr Named<Region> REGIONS[] = {
    {"FR", Region::FR}, {"RU", Region::RU}, {"ES", Region::ES}, {"AA", Region::AA}, {"CN", Region::CN},
    {"GB", Region::GB}, {"HK", Region::HK}, {"JP", Region::JP}, {"TW", Region::TW}, {"US", Region::US},
};

// Lowers both sides, so case does not matter. Unknown or empty text gives the zero code, which in
// all three enums means that nothing was given.
template <class Code>
Code CodeOf(std::span<const Named<Code>> table, std::string_view text) {
  const std::string wanted = engine::ToLower(text);
  for (const auto& entry : table) {
    if (engine::ToLower(entry.name) == wanted) return entry.code;
  }
  return {};
}

template <class Code>
std::string NameOf(std::span<const Named<Code>> table, Code code) {
  for (const auto& entry : table) {
    if (entry.code == code) return std::string(entry.name);
  }
  // A code that has no row is written as its decimal number.
  return std::to_string(static_cast<int32_t>(code));
}

uint32_t HashOf(const std::optional<std::string>& text) {
  return text ? static_cast<uint32_t>(std::hash<std::string>{}(*text)) : 0;
}

}  // namespace

Language LanguageTag::ParseLanguage(std::string_view language_tag) { return CodeOf<Language>(LANGUAGES, language_tag); }
Script LanguageTag::ParseScript(std::string_view script_tag) { return CodeOf<Script>(SCRIPTS, script_tag); }
Region LanguageTag::ParseRegion(std::string_view region_tag) { return CodeOf<Region>(REGIONS, region_tag); }

LanguageTag LanguageTag::Parse(std::string_view tag_string) {
  LanguageTag tag;
  if (tag_string.empty()) {
    engine::LogError("In LanguageTag.Parse(), tag_string is empty.");
    return tag;
  }

  const auto parts = engine::Split(tag_string, '-');
  const size_t last = parts.size() - 1;
  size_t language_at = 0;
  for (; language_at <= last; ++language_at) {
    tag.language_ = ParseLanguage(parts[language_at]);
    if (tag.language_ != Language::Uninitialized) break;
  }

  // If no part named a language, language_at is now one past `last`: the loop below does not run,
  // and the last part becomes the variant.
  size_t last_known = language_at;
  // Stops at the first script found from the right. In "cmn-Hans-CN-local", "local" matches
  // nothing, CN sets last_known to 2 and Hans leaves it there; `last` is 3, so "local" becomes the
  // variant.
  for (size_t at = last; at > language_at && tag.script_ == Script::Unspecified; --at) {
    const Region region = tag.region_ == Region::Unknown ? ParseRegion(parts[at]) : Region::Unknown;
    if (region != Region::Unknown) {
      tag.region_ = region;
    } else {
      tag.script_ = ParseScript(parts[at]);
      if (tag.script_ == Script::Unspecified) continue;
    }
    last_known = std::max(last_known, at);
  }

  if (last_known != last) tag.variant_ = std::string(parts[last]);
  return tag;
}

std::string LanguageTag::ToTagString() const {
  if (language_ == Language::Uninitialized) return "Uninitialized";
  std::string text = NameOf<Language>(LANGUAGES, language_);
  if (script_ != Script::Unspecified) text.append("-").append(NameOf<Script>(SCRIPTS, script_));
  if (region_ != Region::Unknown) text.append("-").append(NameOf<Region>(REGIONS, region_));
  if (variant_ && !variant_->empty()) text.append("-").append(*variant_);
  return text;
}

std::string LanguageTag::ToString() const { return fmt::format("[LanguageTag: {0}]", ToTagString()); }

int32_t LanguageTag::GetHashCode() const {
  constexpr int VARIANT_SHIFT = 20;
  constexpr uint32_t SCRIPT_STRIDE = 1676;  // Above every region code.
  constexpr uint32_t LANGUAGE_STRIDE = SCRIPT_STRIDE * 1000;
  // Without a variant, cmn-Hans-CN gives 1 * 1676000 + 501 * 1676 + 1065 = 2516741. Script codes
  // stay below 1000, so script and region together never reach the language's stride. With a
  // variant the unsigned sum may wrap, and std::hash makes the result fit for use within one run
  // only.
  const uint32_t language = static_cast<uint32_t>(language_) + (HashOf(variant_) << VARIANT_SHIFT);
  return static_cast<int32_t>(language * LANGUAGE_STRIDE + static_cast<uint32_t>(script_) * SCRIPT_STRIDE +
                              static_cast<uint32_t>(region_));
}

bool LanguageTagEx::Equals(const LanguageTagEx& other) const {
  if (user_defined_ != other.user_defined_) return false;
  if (!language_tag_ || !other.language_tag_) return !language_tag_ && !other.language_tag_;
  // An empty variant and an absent one give the same text, so they are equal here but not under
  // ==.
  return language_tag_->ToTagString() == other.language_tag_->ToTagString();
}

int32_t LanguageTagEx::GetHashCode() const {
  return (language_tag_ ? language_tag_->GetHashCode() : 0) ^ static_cast<int32_t>(HashOf(user_defined_));
}

}  // namespace VantorPlatform::Localization
