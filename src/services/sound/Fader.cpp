/*
 * Starts and stops a source, through a volume tween when there is a fade time and a tween manager,
 * and at once otherwise.
 */
#include "services/sound/Fader.h"

#include "services/TweenManager.h"

namespace {

bool CanFade(float fade_time) { return fade_time > 0 && TweenManager::Instance(); }

}  // namespace

void Fader::Play(float volume, float fade_time, bool loop) {
  EndTween(fade_);
  source_->SetVolume(CanFade(fade_time) ? 0 : volume);
  if (CanFade(fade_time)) FadeTo(volume, false, fade_time);
  source_->SetLooping(loop);
  source_->Play();
}

void Fader::Stop(float fade_time) {
  EndTween(fade_);
  if (CanFade(fade_time)) {
    FadeTo(0, true, fade_time);
  } else {
    source_->Stop();
  }
}

void Fader::CompleteFade() {
  // The handle outlives the tween, so a fade that is over must not set its volume or stop the
  // source again.
  if (fade_ && !fade_->ended) {
    source_->SetVolume(fade_->tweenValue);
    if (fade_->stopAfter) source_->Stop();
  }
  EndTween(fade_);
}

void Fader::FadeTo(float volume, bool stop_after, float fade_time) {
  fade_ = TweenManager::Instance()->AddTweenVolume(source_, volume, stop_after, fade_time);
}
