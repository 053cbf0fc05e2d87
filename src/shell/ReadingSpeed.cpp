/*
 * Turns one of five reading speeds into a factor, read as text from the language's own localized
 * strings and parsed to a number.
 */
#include "shell/ReadingSpeed.h"

#include "engine/core/Strings.h"
#include "save/SaveData.h"
#include "shell/Game.h"
#include "text/Localize.h"
#include "text/TextSettings.h"

float GetReadingSpeedCoefficient(int reading_speed, const LanguageTag& language) {
  constexpr std::string_view KEYS[] = {
      "COMMON_READING_SPEED_COEFFICIENT_SLOWEST", "COMMON_READING_SPEED_COEFFICIENT_SLOWER",
      "COMMON_READING_SPEED_COEFFICIENT_NORMAL",  "COMMON_READING_SPEED_COEFFICIENT_FASTER",
      "COMMON_READING_SPEED_COEFFICIENT_FASTEST",
  };
  // Speeds count from 1: 1 reads KEYS[0] and 5 reads KEYS[4], while 0 or 6 returns before the
  // array is touched.
  if (reading_speed < 1 || reading_speed > std::ssize(KEYS)) return 1;
  return engine::ParseFloat(Localize(language, "FONT", "common", KEYS[reading_speed - 1])).value_or(1);
}

float GetReadingSpeedCoefficient() {
  return GetReadingSpeedCoefficient(static_cast<int>(Save().GetCurrentReadingSpeed()),
                                    TextSettings::CurrentLanguageTag());
}
