// The few sources that all sound effects and voices share. When all are busy, the oldest one-shot gives way.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "services/sound/Fader.h"

class EffectPool {
 public:
  static constexpr int MAX_CONCURRENT = 3;

  // Copies the source's node for the rest of the pool.
  explicit EffectPool(engine::AudioSource& first);

  // From 0 to 1: the previewed volume if there is one, else the player's setting.
  float Volume() const;
  // Takes effect on what is playing, too. Nothing ends the preview.
  void SetTempVolume(std::optional<float> volume);

  // Answers the source that plays it. A loop that is already running goes on undisturbed.
  engine::AudioSource& Play(engine::AudioClip* clip, float fadein_time, bool loop);
  void Stop(std::string_view clip_name, float fade_time);
  void StopAll(float fade_time);

 private:
  bool IsIdle(int index) const;
  std::optional<int> FindLooping(const engine::AudioClip* clip) const;
  int ChooseSource() const;
  void Unlist(int index);
  void FadeOut(Fader& fader, float fade_time) const;

  std::array<Fader, MAX_CONCURRENT> faders_;
  // The sources that have been used, oldest first.
  std::vector<int> looping_;
  std::vector<int> one_shot_;
  std::optional<float> TempSeVolume;
};
