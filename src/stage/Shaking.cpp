/*
 * Displaces nodes over time in two ways: a shake adds one common offset to the rest position of
 * every added node, and a tremble moves a single anchor between random points. Both do nothing in
 * their update until started, and both put their nodes back when stopped.
 */
#include "stage/Shaking.h"

#include "engine/core/Random.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

constexpr float SHORTEST_LEG_SECONDS = 0.2f;
constexpr float LONGEST_LEG_SECONDS = 0.8f;

}  // namespace

CameraShake::~CameraShake() { Stop(); }

void CameraShake::Add(Node& node) { shaken_.push_back({&node, node.AnchoredPosition()}); }

void CameraShake::Stop() {
  if (!camera_shake_) return;
  camera_shake_.reset();
  // Offsets are added to the stored rest, not to the current position, so they never pile up and a
  // zero offset restores the node exactly.
  Displace({0, 0});
  LetterEventParamsCameraShake::CancelVibration();
}

void CameraShake::CodeReuseUpdateCameraShake() {
  if (!camera_shake_) return;
  const auto& shake = *camera_shake_;
  // Stop destroys the record that `shake` refers to, so nothing may read it afterwards.
  if (shake.Elapsed() >= shake.FadeInTime + shake.CentralTime + shake.FadeOutTime) return Stop();
  Displace(shake.Get(shake.Elapsed()));
}

void CameraShake::Displace(Vec2 offset) {
  for (const auto& [node, rest] : shaken_) {
    if (node) node->SetAnchoredPosition(rest + offset);
  }
}

PictureTremble::PictureTremble(Node& anchor) : anchor_(&anchor) {}

void PictureTremble::Start(Vec2 amplitude) {
  amplitude_ = amplitude;
  // Zero means that no leg is under way: the next update skips the division and goes straight to
  // choosing a target.
  leg_duration_ = 0;
}

void PictureTremble::Stop() {
  amplitude_.reset();
  anchor_->SetAnchoredPosition({0, 0});
}

void PictureTremble::CodeReuseUpdatePictureTremble() {
  if (!amplitude_) return;
  if (leg_duration_ > 0) {
    const float progress = static_cast<float>(Time::Now() - leg_start_time_) / leg_duration_;
    anchor_->SetAnchoredPosition(Lerp(source_, target_, progress));
    if (progress < 1) return;
  }
  // Each new leg starts from the point the last one aimed at.
  source_ = target_;
  target_ = RandomPointInUnitCircle() * *amplitude_;
  leg_start_time_ = Time::Now();
  leg_duration_ = Random::Range(SHORTEST_LEG_SECONDS, LONGEST_LEG_SECONDS);
}

void VibrationTest::Next() {
  const std::optional<Vec2> presets[] = {Vec2(2, 4), Vec2(5, 5), Vec2(8, 8), Vec2(8, 20), std::nullopt, Vec2(1.5f)};
  LetterEventParamsCameraShake::CancelVibration();
  if (const auto& offset = presets[vib_state_count_]) LetterEventParamsCameraShake::SetVibration(*offset);
  vib_state_count_ = (vib_state_count_ + 1) % std::ssize(presets);
}
