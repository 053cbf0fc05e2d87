#include "extras/music/Jukebox.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "data/DataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "save/SaveData.h"
#include "save/records/Story.h"
#include "services/AssetBundleManager.h"
#include "services/SoundManager.h"
#include "shell/Game.h"

using namespace engine;

namespace {

// The two tracks that the sound manager keeps on sources of their own, by the names it gives them.
struct PreplacedTrack {
  std::string_view source;
  std::string_view track;
};
constexpr PreplacedTrack PREPLACED_TRACKS[] = {
    {SoundManager::STORY_BGM, "lost_memories"},
    {SoundManager::LETTER_BGM, "new_life"},
};

constexpr float OUTER_MUSIC_FADE = 0.5f;

}  // namespace

Jukebox::Jukebox(NowPlaying& now, AudioSource& own_source, const std::vector<std::string>& tracks,
                 const std::vector<int>& unlocked, Hooks hooks)
    : now_(now), as_mu_musics_(&own_source), tracks_(tracks), unlocked_(unlocked), hooks_(std::move(hooks)) {}

bool Jukebox::ContinuousMusicPlaying() { return Save().GetEnding() == ENDING_GOOD; }

int Jukebox::Enter() {
  ClearPlaylist();
  musics_repeat_mode_ = MusicsRepeatMode::RepeatOne;
  if (!ContinuousMusicPlaying()) {
    external_bgm_name_ = Sound().CurMUName();
    Sound().StopMU(OUTER_MUSIC_FADE);
    StopMusic();
    return 0;
  }
  if (!now_.IsMusicsPlaying) {
    std::string name = Sound().CurMUName();
    for (const auto& [source, track] : PREPLACED_TRACKS) {
      if (name == source) name = track;
    }
    now_.PlayingMusic = name;
    now_.IsMusicsPlaying = true;
  }
  // Music that is not in the catalogue, or none at all, is as good as stopped: there is no row to show it on.
  if (IndexOf(now_.PlayingMusic) < 0) {
    now_.IsMusicsPlaying = false;
    now_.PlayingMusic.clear();
    hooks_.cleared();
    return 0;
  }
  hooks_.shown(now_.PlayingMusic);
  return IndexOf(now_.PlayingMusic);
}

void Jukebox::Leave() {
  const bool continuous = ContinuousMusicPlaying();
  if (!continuous) {
    StopMusic();
    as_mu_musics_->Stop();
  } else if (now_.IsMusicsPlaying) {
    Sound().CurMU().SetLooping(true);
  }
  ClearPlaylist();
  // With nothing recorded there is nothing to go back to.
  if ((!now_.IsMusicsPlaying || !continuous) && !external_bgm_name_.empty()) Sound().PlayMU(external_bgm_name_);
}

void Jukebox::PlayOrStop(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
  const std::string& id = tracks_[track];
  if (!Save().CheckMusicsItemUnlocked(id)) return;
  if (id == now_.PlayingMusic) return StopMusic();
  if (musics_repeat_mode_ == MusicsRepeatMode::RepeatOne) {
    if (PlayMusic(id, true)) now_.IsMusicsPlaying = true;
    return;
  }
  if (musics_repeat_mode_ == MusicsRepeatMode::Shuffle) {
    GenerateShufflePlaylist(track);
  } else {
    GenerateRepeatAllPlaylist(track);
  }
  StopChannel();
  musics_playlist_index_ = -1;
  musics_playlist_left_time_ = 0;
  failed_in_a_row_ = 0;
  now_.IsMusicsPlaying = true;
}

void Jukebox::SwitchRepeatMode() {
  musics_repeat_mode_ = static_cast<MusicsRepeatMode>((static_cast<int>(musics_repeat_mode_) + 1) % 3);
  if (!now_.IsMusicsPlaying) return;
  // The track that plays is not cut: the playlist goes on from it once it ends.
  if (musics_repeat_mode_ == MusicsRepeatMode::RepeatOne) {
    Channel().SetLooping(true);
    return;
  }
  Channel().SetLooping(false);
  RebuildPlaylist();
}

void Jukebox::RebuildPlaylist() {
  if (!now_.IsMusicsPlaying || musics_repeat_mode_ == MusicsRepeatMode::RepeatOne) return;
  const int playing = std::max(IndexOf(now_.PlayingMusic), 0);
  if (musics_repeat_mode_ == MusicsRepeatMode::Shuffle) {
    GenerateShufflePlaylist(playing);
  } else {
    GenerateRepeatAllPlaylist(playing);
  }
  musics_playlist_index_ = 0;
  failed_in_a_row_ = 0;
}

void Jukebox::RestartPlaylist() {
  if (!now_.IsMusicsPlaying || musics_repeat_mode_ == MusicsRepeatMode::RepeatOne) return;
  Channel().SetLooping(false);
  RebuildPlaylist();
  musics_playlist_left_time_ = 0;
}

void Jukebox::Update(float delta_time) {
  if (!now_.IsMusicsPlaying) return;
  if (musics_playlist_left_time_ > 0) {
    musics_playlist_left_time_ -= delta_time;
    return;
  }
  if (musics_repeat_mode_ == MusicsRepeatMode::RepeatOne) {
    // The channel loops the track by itself; this only keeps the timer going. Without a track that has a clip,
    // as when a playlist was switched to this mode before its first entry could start, nothing plays.
    musics_playlist_left_time_ = LengthOf(now_.PlayingMusic);
    if (musics_playlist_left_time_ <= 0) StopMusic();
    return;
  }
  PlayNextEntry();
}

void Jukebox::PlayNextEntry() {
  const auto count = static_cast<int>(musics_playlist_.size());
  if (count == 0) return StopMusic();
  if (musics_repeat_mode_ == MusicsRepeatMode::Shuffle && musics_playlist_index_ + 1 >= count) {
    // A new round starts with the track just heard, which then is not heard twice running; unless it is the only one.
    GenerateShufflePlaylist(std::max(IndexOf(now_.PlayingMusic), 0));
    musics_playlist_index_ = musics_playlist_.size() == 1 ? -1 : 0;
    musics_playlist_left_time_ = 0;
    return;
  }
  musics_playlist_index_ = (musics_playlist_index_ + 1) % count;
  if (PlayMusic(musics_playlist_[musics_playlist_index_], false)) {
    failed_in_a_row_ = 0;
    return;
  }
  // A track that cannot be loaded is passed over at the next frame, but once every entry has failed in turn the
  // player stops rather than try them all again at every frame.
  if (++failed_in_a_row_ >= count) StopMusic();
}

bool Jukebox::PlayMusic(const std::string& id, bool loop) {
  auto* clip = Bundles().LoadAsset<AudioClip>(BUNDLE, id);
  if (!clip) {
    LogError("StateMusics.Play Failed, cannot load: {}", id);
    return false;
  }
  if (ContinuousMusicPlaying()) {
    Sound().PlayMU(id, false, 0, 0, loop);
  } else {
    as_mu_musics_->SetClip(clip);
    as_mu_musics_->SetVolume(Sound().MuVolume());
    as_mu_musics_->SetLooping(loop);
    as_mu_musics_->Play();
    if (!now_.PlayingMusic.empty() && now_.PlayingMusic != id) Bundles().UnloadAsset(BUNDLE, now_.PlayingMusic);
  }
  now_.PlayingMusic = id;
  // From the track asked for: the game's channel may start it only on a later frame.
  musics_playlist_left_time_ = clip->Length();
  hooks_.shown(id);
  Save().MarkMusicsItemAsPlayed(id);
  hooks_.changed();
  return true;
}

void Jukebox::StopMusic() {
  StopChannel();
  now_.IsMusicsPlaying = false;
  now_.PlayingMusic.clear();
  hooks_.cleared();
  hooks_.changed();
}

void Jukebox::StopChannel() {
  if (ContinuousMusicPlaying()) {
    Sound().StopMU(0);
  } else {
    as_mu_musics_->Stop();
  }
}

AudioSource& Jukebox::Channel() const { return ContinuousMusicPlaying() ? Sound().CurMU() : *as_mu_musics_; }

float Jukebox::LengthOf(const std::string& id) const {
  if (IndexOf(id) < 0) return 0;
  const auto* clip = Bundles().LoadAsset<AudioClip>(BUNDLE, id);
  return clip ? clip->Length() : 0;
}

int Jukebox::IndexOf(const std::string& id) const {
  if (id.empty()) return -1;
  const auto found = std::ranges::find(tracks_, id);
  return found == tracks_.end() ? -1 : static_cast<int>(found - tracks_.begin());
}

void Jukebox::GenerateRepeatAllPlaylist(int track) {
  musics_playlist_.clear();
  const auto found = std::ranges::find(unlocked_, track);
  const auto p = found == unlocked_.end() ? 0 : found - unlocked_.begin();
  for (size_t i = 0; i < unlocked_.size(); ++i)
    musics_playlist_.push_back(tracks_[unlocked_[(p + i) % unlocked_.size()]]);
}

void Jukebox::GenerateShufflePlaylist(int track) {
  musics_playlist_.clear();
  if (unlocked_.empty()) return;
  std::vector<int> remaining = unlocked_;
  const auto found = std::ranges::find(remaining, track);
  const auto p = found == remaining.end() ? 0 : found - remaining.begin();
  musics_playlist_.push_back(tracks_[remaining[p]]);
  remaining.erase(remaining.begin() + p);
  std::mt19937 random(static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
  while (!remaining.empty()) {
    std::uniform_int_distribution<size_t> pick(0, remaining.size() - 1);
    const size_t drawn = pick(random);
    musics_playlist_.push_back(tracks_[remaining[drawn]]);
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(drawn));
  }
}

void Jukebox::ClearPlaylist() {
  musics_playlist_.clear();
  musics_playlist_index_ = -1;
  musics_playlist_left_time_ = 0;
  failed_in_a_row_ = 0;
}
