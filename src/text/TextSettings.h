// The player's options that texts depend on. The save record pushes them down here.
#pragma once

#include "text/LanguageTag.h"

namespace TextSettings {

// The player's language, or the default one until the options exist.
LanguageTagEx CurrentLanguage();
LanguageTag CurrentLanguageTag();
bool HasPlayerLanguage();
// Only stores the choice; CONST::ChangeLanguage applies it. A value without a tag goes back to the default.
void SetLanguage(const LanguageTagEx& language);

// Values of EFontSize, 1 to 5. Anything else counts as the medium size.
constexpr int MEDIUM_FONT_SIZE = 3;
constexpr int LARGEST_FONT_SIZE = 5;
int FontSize();
void SetFontSize(int font_size);
// What proportional sizes are multiplied by: the same for every size and language.
constexpr float GetFontSizeCoefficient() { return 1.0f; }

// Forgets these options and all that was loaded for them: language list, string tables, timing and wrap rules.
void Reset();

}  // namespace TextSettings
