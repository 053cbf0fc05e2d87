// How the player's reading speed stretches the reveal of a text.
#pragma once

#include "text/LanguageTag.h"

// `reading_speed` is a value of EReadingSpeed. An unset speed, or a language with no figure for it, gives 1.
float GetReadingSpeedCoefficient(int reading_speed, const LanguageTag& language);
// For the current options.
float GetReadingSpeedCoefficient();
