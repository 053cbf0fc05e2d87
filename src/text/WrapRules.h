// Where the current language lets a line end. Translators tune the rules in their language's settings.po.
#pragma once

#include <string>
#include <string_view>

#include "text/LanguageTag.h"

// Only CJKV changes a text; the others leave line breaking to the widget.
enum class WrapEngine { Default, ARAB, CJKV, HEBR, THAI };

class WrapRules {
 public:
  static WrapRules& Current();
  static WrapRules ForLanguage(const LanguageTag& language);

  // Whether there is anything to correct in the widget's own line breaks.
  bool CorrectsBreaks() const;
  // True before a closing mark, and inside a word or a number.
  bool KeepsTogether(std::u16string_view element, std::u16string_view next) const;
  bool IsOpeningMark(std::u16string_view element) const;

 private:
  WrapEngine wrap_engine_ = WrapEngine::Default;
  std::u16string line_wrap_cjkv_end_of_line_;        // May not begin a line.
  std::u16string line_wrap_cjkv_beginning_of_line_;  // May not end one.
};
