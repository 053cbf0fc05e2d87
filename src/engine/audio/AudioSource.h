// Plays one clip at a time: <AudioSource clip="sounds-mu/pia" loop="true" volume="0.5" autoplay="true"/>.
#pragma once

#include <memory>

#include "engine/assets/AssetLink.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class Voice;

// Whether it plays, and where, follow the engine's real-time clock and not the device, so they are the same with no
// sound card and on the fake clock. It stops when it is disabled or its clip is unloaded.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  // A copy has the settings, and is not playing.
  AudioSource(const AudioSource& other);

  AudioClip* GetClip() const { return clip_.Get(); }
  // Stops whatever was playing.
  void SetClip(AssetLink<AudioClip> clip);

  // From 0 to 1.
  float GetVolume() const { return volume_; }
  void SetVolume(float volume);

  // Switching the loop off lets the current round finish.
  bool IsLooping() const { return loop_; }
  void SetLooping(bool loop);

  // From the beginning. Without a clip it only stops.
  void Play();
  void Stop();
  bool IsPlaying() const;
  // Seconds into the clip; 0 when it is not playing.
  float Position() const;

  void Load(const Attributes& attributes) override;
  void OnEnabled() override;
  void OnDisabled() override { Stop(); }
  void Update() override;

 private:
  double Elapsed() const;

  AssetLink<AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool autoplay_ = false;

  Ref<AudioClip> playing_;
  double started_at_ = 0;
  std::shared_ptr<Voice> voice_;
};

}  // namespace engine
