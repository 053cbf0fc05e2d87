// Plays an MP4 file into a texture, with its sound in step.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource;
class FilmReel;
class Texture;
class Voice;

// The film follows the engine's real-time clock; pictures that come too late are skipped. On the fake clock each frame
// waits for the decoder instead, so tests repeat exactly. It stops when it is disabled.
class VideoPlayer : public Component {
 public:
  VideoPlayer();
  VideoPlayer(const VideoPlayer&) = delete;
  ~VideoPlayer() override;

  // Set it before Prepare.
  void SetLooping(bool loop) { loop_ = loop; }
  // The film's sound has this source's volume; without one, full volume.
  void SetAudioSource(AudioSource* source);

  // Stops any film, and starts opening this one. In a later frame it is prepared, or `failed` is emitted.
  void Prepare(const std::string& path);
  bool IsPrepared() const { return texture_ != nullptr; }
  // Does nothing unless a film is prepared and waiting.
  void Play();
  // Closes the film and destroys its texture.
  void Stop();
  // False again once the film has ended or failed.
  bool IsPlaying() const { return state_ == State::Playing; }

  // Whether any film has played since the last call: the frame loop then keeps to the display's rate.
  static bool TakeAnyPlayed();

  // Null unless prepared; black until the first picture. It keeps the last picture after the end.
  Texture* GetTexture() const { return texture_.get(); }
  // In seconds; 0 unless prepared.
  double Length() const { return length_; }

  // With the picture's number in the film, whenever the texture has been given one.
  Signal<int64_t> frame_ready;
  Signal<> ended;
  // With what went wrong. The player logs nothing itself.
  Signal<const std::string&> failed;

  void Update() override;
  void OnDisabled() override { Stop(); }

 private:
  enum class State { Idle, Preparing, Prepared, Playing, Over };

  void FinishPreparing();
  void Advance();
  void End();
  float Volume() const;

  State state_ = State::Idle;
  bool loop_ = false;
  Ref<AudioSource> audio_source_;
  std::unique_ptr<FilmReel> reel_;
  std::unique_ptr<Texture> texture_;
  std::shared_ptr<Voice> voice_;
  double length_ = 0;
  double started_at_ = 0;
};

}  // namespace engine
