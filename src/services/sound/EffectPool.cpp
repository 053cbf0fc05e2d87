#include "services/sound/EffectPool.h"

#include "engine/scene/Node.h"
#include "services/Environment.h"

using namespace engine;

EffectPool::EffectPool(AudioSource& first) {
  const Node& node = first.GetNode();
  faders_[0] = Fader(first);
  for (int i = 1; i < MAX_CONCURRENT; ++i) faders_[i] = Fader(node.Parent()->Instantiate(node).Require<AudioSource>());
}

float EffectPool::Volume() const {
  return TempSeVolume.value_or(static_cast<float>(Environment::Current().effects_volume) / CONST::MAX_VOLUME);
}

void EffectPool::SetTempVolume(std::optional<float> volume) {
  TempSeVolume = volume >= 0.0f ? volume : std::nullopt;
  for (const Fader& fader : faders_) fader.Source().SetVolume(Volume());
}

AudioSource& EffectPool::Play(AudioClip* clip, float fadein_time, bool loop) {
  const std::optional<int> running = loop ? FindLooping(clip) : std::nullopt;
  const int index = running ? *running : ChooseSource();
  Fader& fader = faders_[index];

  Unlist(index);
  if (clip) (loop ? looping_ : one_shot_).push_back(index);
  if (!running) {
    fader.Source().SetClip(clip);
    fader.Play(Volume(), fadein_time, loop);
  }
  return fader.Source();
}

// Whatever the volume: a loop left running at volume 0 would be heard again once the player raises it.
void EffectPool::Stop(std::string_view clip_name, float fade_time) {
  for (Fader& fader : faders_) {
    const AudioSource& source = fader.Source();
    if (source.IsPlaying() && source.GetClip()->Name() == clip_name) FadeOut(fader, fade_time);
  }
}

void EffectPool::StopAll(float fade_time) {
  for (Fader& fader : faders_) {
    if (fader.Source().IsPlaying()) FadeOut(fader, fade_time);
  }
}

bool EffectPool::IsIdle(int index) const {
  const AudioSource& source = faders_[index].Source();
  return !source.IsPlaying() || source.GetVolume() == 0;
}

// Only a loop that goes on, whatever its volume: a one-shot of the same sound, or a loop that is fading out, would end
// although a loop was asked for.
std::optional<int> EffectPool::FindLooping(const AudioClip* clip) const {
  for (const int index : looping_) {
    const AudioSource& source = faders_[index].Source();
    if (source.IsPlaying() && source.IsLooping() && source.GetClip() == clip) return index;
  }
  return std::nullopt;
}

int EffectPool::ChooseSource() const {
  if (std::ssize(looping_) + std::ssize(one_shot_) < MAX_CONCURRENT) {
    for (int index = 0; index < MAX_CONCURRENT; ++index) {
      if (IsIdle(index)) return index;
    }
  }
  for (const auto* list : {&looping_, &one_shot_}) {
    for (const int index : *list) {
      if (IsIdle(index)) return index;
    }
  }
  if (!one_shot_.empty()) return one_shot_.front();
  return looping_.empty() ? 0 : looping_.front();
}

void EffectPool::Unlist(int index) {
  std::erase(looping_, index);
  std::erase(one_shot_, index);
}

// At the same rate whatever its volume, so a quieter source is gone sooner.
void EffectPool::FadeOut(Fader& fader, float fade_time) const {
  fader.Source().SetLooping(false);
  fader.Stop(Volume() > 0 ? fader.Source().GetVolume() * fade_time / Volume() : 0);
}
