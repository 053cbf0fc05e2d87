// An event that is being played, and the tests for the values that an event may leave open.
#pragma once

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"

template <class Record>
struct Running : Record {
  explicit Running(const Record& record) : Record(record) {}

  float Elapsed() const { return static_cast<float>(engine::Time::Now() - start_time); }

  double start_time = engine::Time::Now();
};

// NaN means "as it is".
inline bool IsGiven(float value) { return !std::isnan(value); }
inline bool IsGiven(engine::Vec2 value) { return IsGiven(value.x) && IsGiven(value.y); }
inline bool IsGiven(const engine::Rect& value) { return IsGiven(value.min) && IsGiven(value.max); }
