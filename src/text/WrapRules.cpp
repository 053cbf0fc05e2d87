/*
 * Builds the line-break rules of a language from its config strings and answers questions about
 * neighbouring text elements. Missing strings count as empty, so a language without settings still
 * gets usable rules.
 */
#include "text/WrapRules.h"

#include <unicode/uchar.h>

#include "engine/core/Strings.h"
#include "text/Localize.h"

namespace {

constexpr std::pair<std::string_view, WrapEngine> ENGINE_NAMES[] = {
    {"DEFAULT", WrapEngine::Default}, {"ARAB", WrapEngine::ARAB}, {"CJKV", WrapEngine::CJKV},
    {"HEBR", WrapEngine::HEBR},       {"THAI", WrapEngine::THAI},
};

WrapEngine EngineNamed(std::string_view text) {
  const std::string wanted = engine::ToUpper(text);
  for (const auto& [name, wrap_engine] : ENGINE_NAMES) {
    if (name == wanted) return wrap_engine;
  }
  // An unknown or missing name means CJKV, although a WrapRules built without a language has the
  // Default engine.
  return WrapEngine::CJKV;
}

bool IsListed(std::u16string_view element, std::u16string_view list) {
  // A listed mark is one UTF-16 unit; an element of two or more, such as a letter with a combining
  // accent, never matches.
  return element.size() == 1 && list.find(element.front()) != list.npos;
}

// Ideographs and kana have no case, so a line may end after any of them.
bool IsCasedLetterOrDigit(std::u16string_view element) {
  // Judges by the first unit alone, which must exist: the element may not be empty.
  return (U_GET_GC_MASK(element.front()) & (U_GC_LC_MASK | U_GC_ND_MASK)) != 0;
}

}  // namespace

WrapRules& WrapRules::Current() {
  static WrapRules current;
  return current;
}

WrapRules WrapRules::ForLanguage(const LanguageTag& language) {
  const auto setting = [&](std::string_view key) {
    return TryLocalize(language, "BASICDATA", "config", key).value_or("");
  };
  WrapRules rules;
  rules.wrap_engine_ = EngineNamed(setting("LINE_WRAP_ENGINE"));
  rules.line_wrap_cjkv_end_of_line_ = engine::ToUtf16(setting("LINE_WRAP_CJKV_END_OF_LINE"));
  rules.line_wrap_cjkv_beginning_of_line_ = engine::ToUtf16(setting("LINE_WRAP_CJKV_BEGINNING_OF_LINE"));
  return rules;
}

bool WrapRules::CorrectsBreaks() const {
  // With both lists empty even CJKV corrects nothing, not even a break inside a word.
  return wrap_engine_ == WrapEngine::CJKV &&
         !(line_wrap_cjkv_end_of_line_.empty() && line_wrap_cjkv_beginning_of_line_.empty());
}

bool WrapRules::KeepsTogether(std::u16string_view element, std::u16string_view next) const {
  return IsListed(next, line_wrap_cjkv_end_of_line_) || (IsCasedLetterOrDigit(element) && IsCasedLetterOrDigit(next));
}

bool WrapRules::IsOpeningMark(std::u16string_view element) const {
  return IsListed(element, line_wrap_cjkv_beginning_of_line_);
}
