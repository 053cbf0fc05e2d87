// Numbers in markup and story data, and times shown to the player. Parsing never depends on the locale.
#pragma once

#include <string>
#include <string_view>

namespace Utility {

// Text that is no number is logged and counts as 0.
float Parse(std::string_view text);
// Text that is no integer counts as 0, silently.
int ParseInt(std::string_view text);
// "mm:ss"; hours are dropped.
std::string SecondsToString(int seconds);
// Alphabetic scripts reveal more characters a second, so their dialog blips are spaced out.
float BlipSpeedRate();

}  // namespace Utility
