// The two kinds of unsteadiness: the whole picture shaken with the pad, and one small picture drifting about.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "stage/Running.h"
#include "text/LetterEvents.h"

namespace engine {
class Node;
}

class CameraShake {
 public:
  CameraShake() = default;
  CameraShake(const CameraShake&) = delete;
  ~CameraShake();

  // It comes to rest where it is now.
  void Add(engine::Node& node);
  void Start(const LetterEventParamsCameraShake& shake) { camera_shake_.emplace(shake); }
  void Stop();
  void CodeReuseUpdateCameraShake();
  bool IsRunning() const { return camera_shake_.has_value(); }

 private:
  struct Shaken {
    engine::Ref<engine::Node> node;
    engine::Vec2 rest;
  };

  void Displace(engine::Vec2 offset);

  std::vector<Shaken> shaken_;
  std::optional<Running<LetterEventParamsCameraShake>> camera_shake_;
};

class PictureTremble {
 public:
  explicit PictureTremble(engine::Node& anchor);

  void Start(engine::Vec2 amplitude);
  void Stop();
  void CodeReuseUpdatePictureTremble();

 private:
  engine::Ref<engine::Node> anchor_;
  std::optional<engine::Vec2> amplitude_;
  // It goes in straight legs from one random point to the next.
  engine::Vec2 source_{0, 0};
  engine::Vec2 target_{0, 0};
  double leg_start_time_ = 0;
  float leg_duration_ = 0;
};

// A test hook: each call holds the pad at the next of the strengths that shakes use, or at rest.
class VibrationTest {
 public:
  void Next();

 private:
  int vib_state_count_ = 0;
};
