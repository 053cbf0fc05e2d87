// Names of fonts, icons and films that depend on a key, the platform or the language.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Utility {

std::optional<std::string> GetMinimalFontFileName(std::string_view key);

// The two sprites of an achievement's icon.
struct AchievementsImage {
  std::string overlay;
  std::string background;
};
AchievementsImage GetAchievementsImage(std::string_view id, bool locked);

std::string GetVideoName(std::string_view name);

// The pad icon of an interface function, by the built-in table.
std::string GetButtonConsoleName(std::string_view function_name);
// The same by the button mapping of the story data.
std::string GetButtonConsoleName2(std::string_view function_name);

}  // namespace Utility
