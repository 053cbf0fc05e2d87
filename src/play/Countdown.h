// The numbers that the countdown bars sound while a new ending waits, and the closing letter's broken one.
#pragma once

class Countdown {
 public:
  static constexpr float CD_ANIM_COMMON_TIME = 5.667f;  // the bar's animation
  static constexpr float CD_ANIM_BROKEN_TIME = 7.367f;
  static constexpr int LARGEST_NUMBER = 5;
  static constexpr int NONE = 0;

  void Reset() { last_number_ = NONE, elapsed_ = 0; }
  void StartBar() { elapsed_ = 0; }
  float Elapsed() const { return elapsed_; }

  // The number to sound now, or NONE: one tick for each second left of `cd_time`.
  int UpdateCDTime(float delta_time, int cd_time);
  // The same for the broken countdown, `since_start` seconds after it began: 5 down to 1, then 1 holds.
  int UpdateCDTimeBroken(double since_start);

 private:
  int Sound(int number);

  int last_number_ = NONE;
  float elapsed_ = 0;
};
