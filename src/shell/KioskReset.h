// In a kiosk build, starts the game over when nobody has played for half an hour, after a countdown.
#pragma once

#include "engine/core/Math.h"

class KioskReset {
 public:
  void RestartClock();
  void Update();

 private:
  void NotePlayerInput();

  double last_operation_time_ = 0;
  engine::Vec3 last_mouse_position_{0, 0, 0};
};
