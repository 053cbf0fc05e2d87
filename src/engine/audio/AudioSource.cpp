/*
 * Tracks playback by the clock alone: the clip in playing_ and the time in started_at_ decide
 * whether it plays and where, while voice_ only makes it audible and may be null throughout. Play,
 * Stop and SetLooping keep the three in step, and Update lets go of the voice once the clip has
 * ended or gone.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SampleStream.h"
#include "engine/audio/Voice.h"
#include "engine/core/Time.h"
#include "engine/scene/Attributes.h"

namespace engine {
namespace {

// The device is a little behind the clock; its voice is kept this long so that the end is not cut off.
constexpr double DEVICE_LAG = 0.25;

}  // namespace

AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip_(other.clip_), volume_(other.volume_), loop_(other.loop_), autoplay_(other.autoplay_) {}

void AudioSource::SetClip(AssetLink<AudioClip> clip) {
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume > 0 ? std::min(volume, 1.0f) : 0;  // NaN is silence.
  if (voice_) voice_->SetVolume(volume_);
}

void AudioSource::SetLooping(bool loop) {
  if (loop == loop_) return;
  // Done before loop_ changes, as IsPlaying and Position read the old value. With a 10 s clip 23 s
  // in, Position is 3, so the start moves to 3 s ago and a loop switched off ends 7 s from now.
  if (IsPlaying()) {
    started_at_ = Time::Real() - Position();
    if (voice_) voice_->SetLoop(loop);
  } else {
    // A clip that has run out may still be in playing_; without this, switching the loop on would
    // make it count as playing again.
    Stop();
  }
  loop_ = loop;
}

void AudioSource::Play() {
  Stop();
  playing_ = GetClip();
  if (!playing_) return;
  started_at_ = Time::Real();
  if (AudioDevice* device = AudioDevice::Current()) voice_ = device->Play(playing_->OpenStream(), volume_, loop_);
}

void AudioSource::Stop() {
  playing_ = nullptr;
  voice_.reset();
}

bool AudioSource::IsPlaying() const { return playing_ && (loop_ || Elapsed() < playing_->Length()); }

float AudioSource::Position() const {
  // The length check keeps fmod from dividing by zero, which would give NaN for a looping clip of
  // no length.
  return IsPlaying() && playing_->Length() > 0 ? static_cast<float>(std::fmod(Elapsed(), playing_->Length())) : 0;
}

double AudioSource::Elapsed() const { return Time::Real() - started_at_; }

void AudioSource::Load(const Attributes& attributes) {
  attributes.Read("clip", clip_);
  attributes.Read("loop", loop_);
  attributes.Read("autoplay", autoplay_);
  SetVolume(attributes.Get("volume", volume_));
}

void AudioSource::OnEnabled() {
  if (autoplay_) Play();
}

void AudioSource::Update() {
  // playing_ reads as null once its clip is destroyed, which ends even a looping voice.
  if (voice_ && (!playing_ || (!loop_ && Elapsed() > playing_->Length() + DEVICE_LAG))) Stop();
}

}  // namespace engine
