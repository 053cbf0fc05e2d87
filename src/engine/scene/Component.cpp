/*
 * Settles whether a component is live and calls the enable and disable hooks only on a change,
 * joining the tickers before OnEnabled runs.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  RefreshLive();
}

void Component::RefreshLive() {
  const bool live = created_ && enabled_ && node_->IsActiveInScene();
  if (live == live_) return;
  live_ = live;
  if (!live) return OnDisabled();
  if (traits_.ticks && !ticking_) Scene::Current().AddTicker(*this);
  OnEnabled();
}

}  // namespace engine
