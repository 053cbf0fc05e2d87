// Shows the frame rate in the text widget of its node, in development builds only.
#pragma once

#include "engine/scene/Component.h"

class FPS : public engine::Component {
 public:
  void OnCreated() override;
  void Update() override;

 private:
  double last_time_ = 0;  // The first reading covers the time since the start of the game.
  int frame_count_ = 0;
};
