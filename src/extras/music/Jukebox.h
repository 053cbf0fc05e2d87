// What the music player plays: one track over and over, the unlocked tracks in order, or the same shuffled, on the
// screen's own channel or, after the good ending, on the game's music channel so that it goes on after the screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "extras/music/NowPlaying.h"

namespace engine {
class AudioSource;
}  // namespace engine

class Jukebox {
 public:
  enum class MusicsRepeatMode { RepeatOne = 0, RepeatAll = 1, Shuffle = 2 };
  static constexpr char BUNDLE[] = "sounds-mu.bundle";

  struct Hooks {
    // A track was started; its record and title should show.
    std::function<void(const std::string& id)> shown;
    // The player stopped.
    std::function<void()> cleared;
    // The rows' looks should follow.
    std::function<void()> changed;
  };

  // `tracks` is the list in display order and `unlocked` the indices in it of the unlocked tracks, ascending.
  Jukebox(NowPlaying& now, engine::AudioSource& own_source, const std::vector<std::string>& tracks,
          const std::vector<int>& unlocked, Hooks hooks);

  // After the good ending of the game in progress. Asked afresh each time, since a game can be loaded meanwhile.
  static bool ContinuousMusicPlaying();

  // Takes over the game's music, and answers the index of the track to show in the middle of the list.
  int Enter();
  void Leave();
  // Plays the track at this index, or stops it when it is the one playing. Locked tracks are left alone.
  void PlayOrStop(int track);
  void SwitchRepeatMode();
  // After a purchase: the playlist is made again and goes on with its next entry at the next frame.
  void RestartPlaylist();
  void Update(float delta_time);

  MusicsRepeatMode Mode() const { return musics_repeat_mode_; }
  const std::vector<std::string>& Playlist() const { return musics_playlist_; }
  int PlaylistIndex() const { return musics_playlist_index_; }
  float LeftTime() const { return musics_playlist_left_time_; }

 private:
  bool PlayMusic(const std::string& id, bool loop);
  void PlayNextEntry();
  void StopMusic();
  void StopChannel();
  engine::AudioSource& Channel() const;
  float LengthOf(const std::string& id) const;
  int IndexOf(const std::string& id) const;
  void GenerateRepeatAllPlaylist(int track);
  void GenerateShufflePlaylist(int track);
  void ClearPlaylist();
  void RebuildPlaylist();

  NowPlaying& now_;
  engine::Ref<engine::AudioSource> as_mu_musics_;
  const std::vector<std::string>& tracks_;
  const std::vector<int>& unlocked_;
  Hooks hooks_;

  MusicsRepeatMode musics_repeat_mode_ = MusicsRepeatMode::RepeatOne;
  std::vector<std::string> musics_playlist_;
  int musics_playlist_index_ = -1;
  float musics_playlist_left_time_ = 0;
  // Entries of the playlist that could not be loaded, one after the other.
  int failed_in_a_row_ = 0;
  std::string external_bgm_name_;
};
