// The rich-text tags that the colour marks of the letter markup turn into.
#pragma once

#include <array>
#include <string_view>

namespace Utility {

// The hints' red on the dark pages of letters and speeches: a brighter red than the board's on its paper slips, which
// would be too dark to read there.
inline constexpr std::string_view cr_replace = "<color=#ff6b5eff>";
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
