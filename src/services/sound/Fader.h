// An audio source together with the fade that is running on it, if any.
#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "services/Tween.h"

class Fader {
 public:
  Fader() = default;
  explicit Fader(engine::AudioSource& source) : source_(&source) {}

  engine::AudioSource& Source() const { return *source_; }

  // From the beginning, rising from silence when `fade_time` is above 0.
  void Play(float volume, float fade_time, bool loop);
  // At once when `fade_time` is 0.
  void Stop(float fade_time);
  // Jumps to the end of the running fade.
  void CompleteFade();

 private:
  void FadeTo(float volume, bool stop_after, float fade_time);

  engine::Ref<engine::AudioSource> source_;
  std::shared_ptr<TweenVolume> fade_;
};
