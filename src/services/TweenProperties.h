// Reads and writes the property that a tween animates. The target must be alive; one that lacks the property is left
// alone.
#pragma once

#include <string_view>

#include "services/Tween.h"

inline constexpr std::string_view MAIN_COLOR = "_Color";

void ReadStartValue(TweenBase& tween);
void WriteEasedValue(const TweenBase& tween, float elapsed);
void WriteRequestedValue(const TweenBase& tween);
