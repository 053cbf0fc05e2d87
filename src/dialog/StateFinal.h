// The closing card: one line over music, before the staff film.
#pragma once

#include "engine/core/Timer.h"
#include "shell/StateBase.h"

namespace engine {
class Text;
}

class StateFinal : public StateBase {
 public:
  static constexpr int ID = STATE_FINAL;
  using StateBase::StateBase;

  void Init() override;
  void EnterState() override;
  float LeaveState() override;

 private:
  // Of the text, not of the screen.
  void FadeOut();
  void Leave();

  engine::Ref<engine::Text> txt_final_;
  engine::Timer fade_out_timer_;
  engine::Timer leave_timer_;
};
