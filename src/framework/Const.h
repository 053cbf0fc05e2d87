// Game-wide constants: build switches, shared numbers and the separators of the story data.
// The text timing tables follow the language, so they live in text/.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace CONST {

using Callback = std::function<void()>;
using ArgCallback = std::function<void(const std::any&)>;

inline constexpr bool SIMULATE_MOBILE = false;
inline constexpr bool SIMULATE_SWITCH = false;
inline constexpr bool USE_REWIRED = true;
inline constexpr bool USE_WRAPTEXT_FOR_BLOCK = true;
inline constexpr bool SHOW_CONNECTING_LINES_WHEN_ZOOMED_OUT = true;
inline constexpr bool SHOW_HINT_LINES_WHEN_ZOOMED_OUT = true;
inline constexpr bool PROMO_VIDEO = false;
inline constexpr bool NO_CD_TIME = false;
inline constexpr bool USE_LETTER_COVER = false;
inline constexpr bool USE_LETTER_SIGN = true;
inline constexpr bool LETTER_CONTENTS_ALWAYS_WITH_SHADOW = false;
inline constexpr bool ENABLE_OPERATE_MODE = true;
inline constexpr bool SKIP_OPENING = false;
inline constexpr bool SHOW_LOGO = true;
inline constexpr bool ENABLE_AUTO_READING = true;

// Idle time after which a kiosk installation starts over.
inline constexpr float AUTO_RESET_AFTER_SECONDS = 1800.0f;
inline constexpr float LEVELMENU_OPT_THRES = 0.5f;
inline constexpr int REF_SCREEN_W = 1920;
inline constexpr int REF_SCREEN_H = 1080;
inline constexpr float SPINE_ANI_INTER = 3.0f;
inline constexpr int DEFAULT_VOLUME = 5;
inline constexpr int MAX_VOLUME = 10;
inline constexpr float CONSOLE_INSTRUCTION_BUTTON_INTERVAL = 60.0f;
inline constexpr float TXT_PAUSE_TIME = 0.1f;
// The grid unit of the letter map.
inline constexpr float CHARACTER_AREA_GRID_DIMENSION = 74.0f;
// Chinese and Japanese text scaled beyond this uses the "LARGE" form of its font.
inline constexpr float TEXTURE_LARGE_THRESHOLD = 1.1f;

inline constexpr engine::Rect DEFAULT_UV_RECT{{0, 0}, {1, 1}};
// The first parameter of a dialog step that shows letter text.
inline constexpr std::string_view DIALOG_PARAM1_FOR_LETTER = "letter";

inline constexpr char LEVEL_ID_SIDE_SEPARATOR = ':';
// A set of characters: either one ends a line.
inline constexpr std::string_view LETTER_CONTENT_NEWLINE = "\r\n";
inline constexpr char LETTER_CONTENT_PARAMETER_SEPARATOR = ';';
inline constexpr char LETTER_CONTENT_PARAMETER_KEY_VALUE_SEPARATOR = '=';
inline constexpr char LETTER_CONTENT_PARAMETER_VECTOR_VALUES_SEPARATOR = ',';

// Seconds of cool-down that a new ending costs, by its rank.
const std::map<std::string, int, std::less<>>& RANK_CD_TIME();

}  // namespace CONST
