// The palette in which the play board paints each correspondent, and colours as hexadecimal text.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Picture.h"

struct ColorPack {
  engine::Color bg_color_;
  engine::Color fig_color_;
  engine::Color b_bg_color2_;
  engine::Color b_text_color2_;
};

// The table is a constant, so it needs no start-up step.
namespace ColorTheme {

inline constexpr int THEME_GRAY = 0;
inline constexpr int THEME_YELLOW = 1;
inline constexpr int THEME_BLUE = 2;
inline constexpr int THEME_ROSEO = 3;
inline constexpr int THEME_PINK = 4;
inline constexpr int THEME_RED = 5;
inline constexpr int THEME_GREEN = 6;

inline constexpr auto LIGHT_GRAY = engine::Color::FromBytes(240, 240, 240);
inline constexpr auto DARK_GRAY = engine::Color::FromBytes(180, 180, 180);
inline constexpr auto DARK_GRAY_2 = engine::Color::FromBytes(36, 36, 36);
inline constexpr auto LIGHT_YELLOW = engine::Color::FromBytes(255, 224, 157);
inline constexpr auto DARK_YELLOW = engine::Color::FromBytes(244, 153, 19);
inline constexpr auto LIGHT_BLUE = engine::Color::FromBytes(97, 192, 196);
inline constexpr auto DARK_BLUE = engine::Color::FromBytes(55, 131, 157);
inline constexpr auto ROSEO = engine::Color::FromBytes(202, 51, 96);
inline constexpr auto LIGHT_PINK = engine::Color::FromBytes(255, 174, 195);
inline constexpr auto DARK_PINK = engine::Color::FromBytes(202, 74, 107);
inline constexpr auto LIGHT_RED = engine::Color::FromBytes(235, 170, 142);
inline constexpr auto DARK_RED = engine::Color::FromBytes(173, 86, 94);
inline constexpr auto LIGHT_GREEN = engine::Color::FromBytes(215, 233, 151);
inline constexpr auto DARK_GREEN = engine::Color::FromBytes(126, 160, 99);
inline constexpr auto WHITE = engine::WHITE;
inline constexpr auto BLACK = engine::BLACK;

// An unknown theme is logged and painted grey.
engine::Color GetBGColor(int theme);
engine::Color GetFigColor(int theme);
engine::Color GetBlockBGColor(int theme);
engine::Color GetBlockTextColor2(int theme);

}  // namespace ColorTheme

namespace ColorTranslator {

// Two lower-case digits; the value is held to 0..255.
std::string DecToHex(int value);
// "rrggbbaa", each channel rounded down.
std::string Color2String(engine::Color color);
// From "rrggbb" or "rrggbbaa". Anything else is logged and gives white.
engine::Pixel String2Color32(std::string_view text);

}  // namespace ColorTranslator
