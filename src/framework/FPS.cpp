#include "framework/FPS.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"

void FPS::OnCreated() {
  if (GameConfig::Instance().RELEASE_ON) SetEnabled(false);
}

// The engine draws once a frame, so counting frames counts drawing passes.
void FPS::Update() {
  constexpr double CHECK_SECONDS = 1;
  ++frame_count_;
  const double elapsed = engine::Time::Now() - last_time_;
  if (elapsed <= CHECK_SECONDS) return;
  if (auto* label = GetNode().Get<engine::Text>()) {
    label->SetText(std::to_string(static_cast<int>(frame_count_ / elapsed)));
  }
  last_time_ = engine::Time::Now();
  frame_count_ = 0;
}
