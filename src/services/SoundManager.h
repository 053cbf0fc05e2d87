// Plays the music, one track at a time, and the sound effects, three at a time, at the player's volumes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "framework/LiveInstance.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine
class EffectPool;
class MusicChannel;

class SoundManager : public LiveInstance<SoundManager> {
 public:
  // The two long tracks that have sources of their own.
  static constexpr std::string_view STORY_BGM = "STORY";
  static constexpr std::string_view LETTER_BGM = "LETTER";
  static constexpr float BGM_FADEOUT_TIME = 0.5f;
  static constexpr float BGM_FADEIN_TIME = 0.0f;
  static constexpr float ES_FADEIN_TIME = 0.2f;
  // As long as a screen's short fade.
  static constexpr float SE_FADEOUT_TIME = 0.2f;

  SoundManager();
  ~SoundManager();

  // Finds the scene's audio sources. Nothing else may be called until it has ended.
  engine::Routine Init();

  // Fades the playing track out, then starts this one and unlocks it in the collection. "null" stops the music.
  void PlayMU(std::string_view name, bool restart_if_same = false, float fadeout_time = BGM_FADEOUT_TIME,
              float fadein_time = BGM_FADEIN_TIME, bool loop = true);
  void StopMU(float fade_time);
  engine::AudioSource& CurMU() const;
  std::string CurMUName() const;

  void PlaySE(std::string_view name, float fadein_time = 0, bool loop = false);
  // Answers the clip's length in seconds.
  float PlaySE(engine::AudioClip* clip, float fadein_time = 0, bool loop = false);
  void StopSE(std::string_view name, float fade_time);
  void StopAllSE(float fade_time = SE_FADEOUT_TIME);

  // A help voice. Answers its length, or 0 when there is none of that name.
  float PlayVoice(std::string_view name);
  bool IsVoicePlaying() const;

  // From 0 to 1.
  float MuVolume() const;
  float SeVolume() const;
  // For previewing a change of the options.
  void SetTempMusicVolumes(float volume);
  void SetTempEffectsVolumes(float volume);
  void ResetTempVolumes();

  void PlayBlockPick() { PlaySE("block_pick"); }
  void PlayBlockPutDown() { PlaySE("block_putdown"); }
  void PlayPageTurn() { PlaySE("paper_page_turn"); }
  void PlayPaperSlide() { PlaySE("paper_slide"); }
  void PlayBoop() { PlaySE("boop"); }  // A refusal.
  void PlayButtonClick1() { PlaySE("alarm"); }
  void PlayButtonClick2() { PlaySE("button_click2"); }
  void PlayBlipHigh() { PlaySE("blip_high_pitch"); }
  void PlayBlipMid() { PlaySE("blip_mid_pitch"); }
  void PlayRestTimeTickTock() { PlaySE("ticktock1s", 0, true); }
  void StopRestTimeTickTock() { StopSE("ticktock1s", 0); }

 private:
  std::unique_ptr<MusicChannel> music_;
  std::unique_ptr<EffectPool> effects_;
  engine::Ref<engine::AudioClip> voice_;
  engine::Ref<engine::AudioSource> voice_source_;
};
