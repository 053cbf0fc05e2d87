// What the music player is playing. After the good ending it outlives the screen, and the map keeps or clears it.
#pragma once

#include <string>

struct NowPlaying {
  // A track or a playlist is in play.
  bool IsMusicsPlaying = false;
  // The track last started; empty when stopped.
  std::string PlayingMusic;
};
