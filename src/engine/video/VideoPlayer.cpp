/*
 * Takes one film from preparing to its end, a step with each Update. Prepare starts a reel, which
 * is polled until its first picture is ready; Play takes the sound and notes the start time; after
 * that each Update asks for the picture due at the time elapsed and puts it in the texture.
 */
#include "engine/video/VideoPlayer.h"

#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SampleStream.h"
#include "engine/audio/Voice.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/video/FilmReel.h"

namespace engine {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetAudioSource(AudioSource* source) { audio_source_ = source; }

void VideoPlayer::Prepare(const std::string& path) {
  Stop();
  reel_ = std::make_unique<FilmReel>(path, loop_, Time::IsFake());
  state_ = State::Preparing;
}

void VideoPlayer::Play() {
  if (state_ != State::Prepared) return;
  if (AudioDevice* device = AudioDevice::Current()) voice_ = device->Play(reel_->TakeSound(), Volume(), loop_);
  started_at_ = Time::Real();
  state_ = State::Playing;
}

void VideoPlayer::Stop() {
  End();
  texture_.reset();
  length_ = 0;
  state_ = State::Idle;
}

namespace {
bool any_played = false;
}  // namespace

bool VideoPlayer::TakeAnyPlayed() { return std::exchange(any_played, false); }

void VideoPlayer::Update() {
  if (state_ == State::Preparing) return FinishPreparing();
  if (state_ == State::Playing) {
    any_played = true;
    Advance();
  }
}

void VideoPlayer::FinishPreparing() {
  const FilmReel::Status status = reel_->GetStatus();
  // One queued picture is enough. A fault further into the file comes out in Advance, after the
  // pictures before it have been taken.
  if (status.opened) {
    texture_ = std::make_unique<Texture>("film", Picture(status.size.width, status.size.height, BLACK_PIXEL));
    length_ = status.length;
    state_ = State::Prepared;
  } else if (status.exhausted) {
    End();
    failed.Emit(status.error);
  }
}

// A listener may stop or destroy the player, so each signal is the last thing that its branch does.
void VideoPlayer::Advance() {
  if (voice_) voice_->SetVolume(Volume());
  const double time = Time::Real() - started_at_;
  if (auto frame = reel_->TakeFrame(time)) {
    texture_->Update(std::move(frame->picture));
    return frame_ready.Emit(frame->number);
  }
  const FilmReel::Status status = reel_->GetStatus();
  // The last picture stays up for its full time: in a film of 10 seconds it may be taken at 9.96,
  // but `ended` waits until 10. An error does not wait for the length.
  if (!status.exhausted || (status.error.empty() && time < length_)) return;
  // The status is a copy, so its error outlives the reel. Closing first also lets a listener call
  // Prepare at once.
  End();
  status.error.empty() ? ended.Emit() : failed.Emit(status.error);
}

void VideoPlayer::End() {
  voice_.reset();
  reel_.reset();
  state_ = State::Over;
}

float VideoPlayer::Volume() const { return audio_source_ ? audio_source_->GetVolume() : 1; }

}  // namespace engine
