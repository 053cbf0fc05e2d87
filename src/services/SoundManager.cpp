/*
 * Passes the game's sound calls on to two helpers that Init builds from the scene's audio sources:
 * a MusicChannel for tracks and an EffectPool for effects and voices. Both are null until Init has
 * run past its one-frame wait. Effects asked for by name are loaded as clips first, and a help
 * voice is an effect whose clip and source are remembered.
 */
#include "services/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "services/sound/EffectPool.h"
#include "services/sound/LoadClip.h"
#include "services/sound/MusicChannel.h"

using namespace engine;

SoundManager::SoundManager() = default;

// Defined here, where MusicChannel and EffectPool are complete types; the header only declares
// them, and unique_ptr can't delete an incomplete type.
SoundManager::~SoundManager() = default;

Routine SoundManager::Init() {
  const Scene& scene = Scene::Current();
  auto& story = scene.Require<AudioSource>("AudioSourceBGM1");
  auto& letter = scene.Require<AudioSource>("AudioSourceBGM2");
  letter.Stop();
  co_await NextFrame{};

  music_ = std::make_unique<MusicChannel>(story, letter, scene.Require<AudioSource>("AudioSourceMU_common"));
  effects_ = std::make_unique<EffectPool>(scene.Require<AudioSource>("AudioSourceSE_common"));
}

void SoundManager::PlayMU(std::string_view name, bool restart_if_same, float fadeout_time, float fadein_time,
                          bool loop) {
  music_->Play({std::string(name), fadein_time, loop}, restart_if_same, fadeout_time);
}

void SoundManager::StopMU(float fade_time) { music_->Stop(fade_time); }

AudioSource& SoundManager::CurMU() const { return music_->CurrentSource(); }

std::string SoundManager::CurMUName() const { return music_->CurrentName(); }

void SoundManager::PlaySE(std::string_view name, float fadein_time, bool loop) {
  AudioClip* clip = LoadClip(EFFECTS_BUNDLE, name);
  // A missing effect is logged and skipped, and the game goes on.
  if (!clip) return LogError("PlaySE(string se_name) Failed, cannot find: {}", name);
  PlaySE(clip, fadein_time, loop);
}

float SoundManager::PlaySE(AudioClip* clip, float fadein_time, bool loop) {
  effects_->Play(clip, fadein_time, loop);
  // A null clip still goes to the pool, and its length is given as 0.
  return clip ? clip->Length() : 0;
}

void SoundManager::StopSE(std::string_view name, float fade_time) { effects_->Stop(name, fade_time); }

void SoundManager::StopAllSE(float fade_time) { effects_->StopAll(fade_time); }

float SoundManager::PlayVoice(std::string_view name) {
  voice_ = LoadClip(VOICES_BUNDLE, name);
  // The source belongs to the pool, so the clip is kept beside it for IsVoicePlaying.
  voice_source_ = &effects_->Play(voice_, 0, false);
  return voice_ ? voice_->Length() : 0;
}

bool SoundManager::IsVoicePlaying() const {
  // The pool may since have given the source to another effect; comparing clips tells that from
  // the voice.
  return voice_source_ && voice_source_->IsPlaying() && voice_source_->GetClip() == voice_;
}

float SoundManager::MuVolume() const { return MusicChannel::Volume(); }

float SoundManager::SeVolume() const { return effects_->Volume(); }

// Acts on the current source alone and leaves MuVolume as it is, so ResetTempVolumes can restore
// from it.
void SoundManager::SetTempMusicVolumes(float volume) { CurMU().SetVolume(volume); }

void SoundManager::SetTempEffectsVolumes(float volume) { effects_->SetTempVolume(volume); }

void SoundManager::ResetTempVolumes() {
  CurMU().SetVolume(MuVolume());
  // No value ends the override, where 0 would mean silence.
  effects_->SetTempVolume(std::nullopt);
}
