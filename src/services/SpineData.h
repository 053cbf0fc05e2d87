// How each person's figure is placed and paced, by name code. An unknown code gets glaring values, to be noticed.
#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace SpineData {

// Seconds between replays of the idle animation; 0 means that it loops.
float GetAnimInterTime(std::string_view code);
engine::Color GetLetterColor(std::string_view code);
engine::Vec2 GetLetterFigureOffset(std::string_view code);
engine::Vec2 GetPlayFigureOffset(std::string_view code);
float GetFigureScale(std::string_view code);

}  // namespace SpineData
