/*
 * Looks up a theme's colours in a constant table and turns colours into hexadecimal text and back.
 * The theme number is the row's index, so the rows must stay in the order of the THEME_ constants.
 */
#include "services/ColorTheme.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Log.h"

namespace ColorTheme {
namespace {

// clang-format off
constexpr ColorPack PACKS[] = {
    // background  figure       block        block text
    {LIGHT_GRAY,   DARK_GRAY,   DARK_GRAY,   LIGHT_GRAY},
    {LIGHT_YELLOW, DARK_YELLOW, DARK_YELLOW, LIGHT_GRAY},
    {LIGHT_BLUE,   DARK_BLUE,   DARK_BLUE,   LIGHT_GRAY},
    {ROSEO,        DARK_GRAY_2, ROSEO,       LIGHT_GRAY},
    {LIGHT_PINK,   DARK_PINK,   DARK_PINK,   LIGHT_GRAY},
    {LIGHT_RED,    DARK_RED,    DARK_RED,    LIGHT_GRAY},
    {LIGHT_GREEN,  DARK_GREEN,  DARK_GREEN,  LIGHT_GRAY},
};
// clang-format on

const ColorPack& PackOf(int theme) {
  // Negative numbers are caught here too, before they can index the table.
  if (theme >= 0 && theme < std::ssize(PACKS)) return PACKS[theme];
  engine::LogError("There is no colour theme {}", theme);
  return PACKS[THEME_GRAY];
}

}  // namespace

engine::Color GetBGColor(int theme) { return PackOf(theme).bg_color_; }
engine::Color GetFigColor(int theme) { return PackOf(theme).fig_color_; }
engine::Color GetBlockBGColor(int theme) { return PackOf(theme).b_bg_color2_; }
engine::Color GetBlockTextColor2(int theme) { return PackOf(theme).b_text_color2_; }

}  // namespace ColorTheme

// Padded to two digits: 5 gives "05", and 300 is held to 255 and gives "ff".
std::string ColorTranslator::DecToHex(int value) { return fmt::format("{:02x}", std::clamp(value, 0, 255)); }

std::string ColorTranslator::Color2String(engine::Color color) {
  std::string text;
  for (const float channel : {color.r, color.g, color.b, color.a}) {
    // A channel of 0.5 becomes 127.5, is cut to 127 and gives "7f". The test against 0 also turns
    // a NaN into 0, as converting one to int is undefined.
    text += DecToHex(channel > 0 ? static_cast<int>(std::min(channel, 1.0f) * 255) : 0);
  }
  return text;
}

engine::Pixel ColorTranslator::String2Color32(std::string_view text) {
  constexpr std::size_t RGB_DIGITS = 6;
  constexpr std::size_t RGBA_DIGITS = 8;
  if (text.size() >= RGB_DIGITS) {
    // Surplus characters are ignored: seven are read as the first six, and more than eight as the
    // first eight.
    const auto digits = text.substr(0, text.size() >= RGBA_DIGITS ? RGBA_DIGITS : RGB_DIGITS);
    if (const auto color = engine::Color::FromHex(digits)) return engine::Pixel::From(*color);
  }
  engine::LogError("\"{}\" is not a colour of six or eight hexadecimal digits", text);
  return engine::WHITE_PIXEL;
}
