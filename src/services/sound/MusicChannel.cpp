/*
 * Plays music on three sources: one each for the story and letter tracks, and a shared one whose
 * clip is loaded by name. Play starts a track at once when the current source is silent; otherwise
 * it fades that source out and keeps the new track in next_ until a timer calls StartNextMU.
 * StartMU then picks the source by name and reports the track to the unlock callback.
 */
#include "services/sound/MusicChannel.h"

#include <utility>

#include "engine/core/Log.h"
#include "services/Environment.h"
#include "services/SoundManager.h"
#include "services/sound/LoadClip.h"

namespace {

constexpr std::string_view SILENCE = "null";

// What the two long tracks are called in the music collection.
constexpr std::string_view STORY_ITEM = "lost_memories";
constexpr std::string_view LETTER_ITEM = "new_life";

}  // namespace

MusicChannel::MusicChannel(engine::AudioSource& story, engine::AudioSource& letter, engine::AudioSource& shared)
    : faders_{Fader(story), Fader(letter), Fader(shared)} {}

float MusicChannel::Volume() { return static_cast<float>(Environment::Current().music_volume) / CONST::MAX_VOLUME; }

void MusicChannel::Play(Track track, bool restart_if_same, float fadeout_time) {
  if (track.name.empty()) return engine::LogError("PlayMU mu_name is empty.");
  // A change is already under way: the newest request takes the waiting place, while the timer and
  // the first fade-out time stand.
  if (next_) {
    next_ = std::move(track);
    return;
  }
  if (!restart_if_same && IsPlaying(track.name)) return;
  if (track.name == SILENCE) return Stop(fadeout_time);
  if (!CurrentSource().IsPlaying()) return StartMU(track);

  Stop(fadeout_time);
  next_ = std::move(track);
  next_timer_.Start(fadeout_time, [this] { StartNextMU(); });
}

void MusicChannel::Stop(float fade_time) {
  if (current_ == SHARED) name_.clear();
  faders_[std::exchange(current_, SHARED)].Stop(fade_time);
}

std::string MusicChannel::CurrentName() const {
  if (current_ == SHARED) return name_;
  return std::string(current_ == STORY ? SoundManager::STORY_BGM : SoundManager::LETTER_BGM);
}

MusicChannel::Slot MusicChannel::SlotOf(std::string_view name) {
  return name == SoundManager::STORY_BGM ? STORY : name == SoundManager::LETTER_BGM ? LETTER : SHARED;
}

bool MusicChannel::IsPlaying(std::string_view name) const {
  return SlotOf(name) == current_ && name == CurrentName() && CurrentSource().IsPlaying();
}

void MusicChannel::StartMU(const Track& track) {
  // The timer and the fade tweens run separately, so a fade-out may have a little left; it is
  // finished here, before the new track sounds.
  for (Fader& fader : faders_) fader.CompleteFade();

  const Slot slot = SlotOf(track.name);
  engine::AudioSource& source = faders_[slot].Source();
  if (slot == SHARED) {
    engine::AudioClip* clip = LoadClip(MUSIC_BUNDLE, track.name);
    if (!clip) return engine::LogError("PlayMU Failed, cannot load: {}", track.name);
    source.SetClip(clip);
  }
  source.SetEnabled(true);
  // The story and letter tracks ignore the fade-in time and start at full volume.
  faders_[slot].Play(Volume(), slot == SHARED ? track.fadein_time : 0, track.loop);
  name_ = track.name;
  current_ = slot;

  const auto& unlock = Environment::Current().unlock_music;
  if (unlock) unlock(slot == STORY ? STORY_ITEM : slot == LETTER ? LETTER_ITEM : track.name);
}

void MusicChannel::StartNextMU() {
  // Emptied first, because Play only swaps the waiting track while there is one. A waiting silence
  // starts nothing.
  const auto next = std::exchange(next_, std::nullopt);
  if (next && next->name != SILENCE) StartMU(*next);
}
