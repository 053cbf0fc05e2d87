/*
 * Holds the player's language and font size for the whole program and passes the language on to
 * the service environment. A language counts as chosen only if it carries a tag; until then
 * readers get the default.
 */
#include "text/TextSettings.h"

#include "services/Environment.h"
#include "text/LocalizationData.h"
#include "text/LocalizationUtil.h"
#include "text/TextTiming.h"
#include "text/WrapRules.h"

namespace TextSettings {
namespace {

LanguageTagEx player_language;
int player_font_size = MEDIUM_FONT_SIZE;

}  // namespace

LanguageTagEx CurrentLanguage() { return HasPlayerLanguage() ? player_language : LocalizationUtil::DefaultLanguage(); }
LanguageTag CurrentLanguageTag() { return CurrentLanguage().language_tag_.value_or(LanguageTag()); }
bool HasPlayerLanguage() { return player_language.language_tag_.has_value(); }

void SetLanguage(const LanguageTagEx& language) {
  player_language = language;
  // Without a tag, a fresh Environment supplies its own default, so that clearing the choice
  // clears it for the services too.
  Environment::Current().language =
      language.language_tag_ ? language.language_tag_->ToTagString() : Environment().language;
}

int FontSize() { return player_font_size; }

void SetFontSize(int font_size) {
  // Out of range means medium, not the nearest bound: 0 and 6 both become 3.
  player_font_size = font_size >= 1 && font_size <= LARGEST_FONT_SIZE ? font_size : MEDIUM_FONT_SIZE;
}

void Reset() {
  SetLanguage({});
  SetFontSize(MEDIUM_FONT_SIZE);
  LocalizationUtil::Reset();
  LocalizationData::GlobalLocalizationData() = {};
  WrapRules::Current() = {};
  CONST::TXT_APPEAR_SPEED = CONST::TXT_FADEAPPEAR_SPEED = {};
  CONST::TXT_DIALOG_TEXT_CYCLE = CONST::TXT_DIALOG_BLIP_CYCLE = {};
  CONST::WAIT_AT_PUNCTUATIONS.clear();
}

}  // namespace TextSettings
