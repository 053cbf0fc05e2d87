// The player's options as they are stored. Files hold these numbers: never renumber them.
#pragma once

#include <cstdint>

#include "text/LanguageTag.h"

// Numbered by position, from 0 to FONT_SIZE_XL at 5: a value inserted before the end would shift
// the stored meaning of those after it.
enum class EFontSize : int32_t { UNINITIALIZED, FONT_SIZE_XS, FONT_SIZE_S, FONT_SIZE_M, FONT_SIZE_L, FONT_SIZE_XL };

enum class EReadingSpeed : int32_t {
  UNINITIALIZED,
  READING_SPEED_SLOWEST,
  READING_SPEED_SLOWER,
  READING_SPEED_NORMAL,
  READING_SPEED_FASTER,
  READING_SPEED_FASTEST,
};

// The gaps belong to the stored format: ON is 3, not 2.
enum class ESkipTexts : int32_t { UNINITIALIZED = 0, OFF = 1, ON = 3 };
enum class EDifficulty : int32_t { UNINITIALIZED = 0, EASY = 2, VERY_HARD = 5 };
enum class EOperateMode : int32_t { UNINITIALIZED = 0, KEYBOARD = 2, JOYSTICK = 5 };

// The empty braces give each enum zero, which is UNINITIALIZED in all five.
struct OptionsSave {
  LanguageTagEx Language;
  int MusicVolume = 0;
  bool IsMusicVolumeSet = false;
  int EffectVolume = 0;
  bool IsEffectVolumeSet = false;
  EFontSize FontSize{};
  EReadingSpeed ReadingSpeed{};
  ESkipTexts SkipTexts{};
  EDifficulty Difficulty{};
  EOperateMode OperateMode{};
  float ScreenScale = 0;
};
