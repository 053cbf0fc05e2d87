// The rich-text tags that the colour marks of the letter markup turn into.
#pragma once

#include <array>
#include <string_view>

namespace Utility {

// The hints' red, the same red as the board's hints and the red of emphasis.
inline constexpr std::string_view cr_replace = "<color=#eb1717ff>";
inline constexpr std::string_view cr_replace_end = "</color>";
inline constexpr std::string_view co_replace = "<color=#ff7f0eff>";
inline constexpr std::string_view co_replace_end = "</color>";

// By the number of the emphasis mark.
inline constexpr std::array<std::string_view, 7> EmReplace = {
    "<color=#ffffffff>",  // white
    "<color=#eb1717ff>",  // red
    "<color=#dc02dcff>",  // magenta
    "<color=#FCFF00FF>",  // yellow
    "<color=#8ce2ffff>",  // light blue
    "<color=#ff7f0eff>",  // orange
    "<color=#000000ff>",  // black
};
inline constexpr std::string_view EmReplaceEnd = "</color>";

}  // namespace Utility
