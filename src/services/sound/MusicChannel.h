// The one track that is playing, and the change to the next. Two long tracks have sources of their own in the scene;
// all others share a third.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Timer.h"
#include "services/sound/Fader.h"

class MusicChannel {
 public:
  struct Track {
    std::string name;
    float fadein_time;
    bool loop;
  };

  MusicChannel(engine::AudioSource& story, engine::AudioSource& letter, engine::AudioSource& shared);

  // The player's setting, from 0 to 1.
  static float Volume();

  void Play(Track track, bool restart_if_same, float fadeout_time);
  void Stop(float fade_time);

  engine::AudioSource& CurrentSource() const { return faders_[current_].Source(); }
  std::string CurrentName() const;

 private:
  enum Slot { STORY, LETTER, SHARED };

  static Slot SlotOf(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  void StartMU(const Track& track);
  void StartNextMU();

  std::array<Fader, 3> faders_;
  Slot current_ = STORY;
  std::string name_;
  std::optional<Track> next_;  // Waiting for the fade-out to end.
  engine::Timer next_timer_;
};
