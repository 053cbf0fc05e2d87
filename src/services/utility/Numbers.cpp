/*
 * Turns the engine's optional parse results into plain numbers, and uses the current language to
 * choose the blip rate.
 */
#include "services/utility/Numbers.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "services/Environment.h"

namespace Utility {

// Neither parse allocates, so a cache by text would save nothing.
float Parse(std::string_view text) {
  if (const auto number = engine::ParseFloat(text)) return *number;
  engine::LogError("\"{}\" is not a number", text);
  return 0;
}

int ParseInt(std::string_view text) { return engine::ParseInt(text).value_or(0); }

// Negative times count as 0. For 3725 seconds the minutes are 62 % 60 = 2 and the seconds 5, which
// gives "02:05".
std::string SecondsToString(int seconds) {
  seconds = std::max(seconds, 0);
  return fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60);
}

float BlipSpeedRate() {
  constexpr std::string_view ALPHABETIC[] = {"eng-Latn-US", "rus-Russ-RU", "esp-Span-ES", "fra-Fren-FR"};
  constexpr float ALPHABETIC_RATE = 1.7f;
  return std::ranges::count(ALPHABETIC, Environment::Current().language) ? ALPHABETIC_RATE : 1.0f;
}

}  // namespace Utility
