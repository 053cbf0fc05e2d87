/*
 * Turns running time into whole numbers and lets a number through only when it differs from the
 * last one passed, so a value repeated on later frames answers NONE.
 */
#include "play/Countdown.h"

#include <algorithm>

#include "engine/core/Log.h"

int Countdown::Sound(int number) {
  if (number < 1 || number == last_number_) return NONE;
  last_number_ = number;
  return number;
}

int Countdown::UpdateCDTime(float delta_time, int cd_time) {
  elapsed_ += delta_time;
  // The cast drops the fraction: with a cd_time of 5, 0.9 seconds still gives 5 and 1.0 gives 4.
  const int number = cd_time - static_cast<int>(elapsed_);
  if (number > LARGEST_NUMBER) engine::LogError("UpdateCDTime num exception: num = {}", number);
  return Sound(number);
}

int Countdown::UpdateCDTimeBroken(double since_start) {
  return Sound(std::clamp(LARGEST_NUMBER - static_cast<int>(since_start), 1, LARGEST_NUMBER));
}
