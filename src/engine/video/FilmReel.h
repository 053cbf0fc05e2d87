// A film being decoded on a thread of its own, a few pictures ahead of the one on show.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/render/Picture.h"

namespace engine {

class PictureStream;
class SampleStream;

class FilmReel {
 public:
  struct Frame {
    double time;  // goes on rising when the film loops
    int64_t number;
    Picture picture;
  };

  struct Status {
    // The first picture has been decoded.
    bool opened = false;
    // The decoder has stopped, and every picture has been taken.
    bool exhausted = false;
    std::string error;
    PictureSize size;
    double length = 0;
  };

  // With `lockstep`, the calls below wait for the decoder, so that their answers do not depend on its speed.
  FilmReel(std::string path, bool loop, bool lockstep);
  ~FilmReel();

  Status GetStatus();
  // The newest picture due at that time, if it has not been taken yet. Older ones are dropped.
  std::optional<Frame> TakeFrame(double time);
  // Once it is opened; null for a silent film.
  std::unique_ptr<SampleStream> TakeSound();

 private:
  void Run(std::stop_token stop, const std::string& path, bool loop);
  std::string DecodeAll(std::stop_token stop, PictureStream& pictures, bool loop);
  // False when the reel is closing.
  bool Queue(std::stop_token stop, PictureStream& pictures, double time, int64_t number);

  const bool lockstep_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  Status status_;
  bool finished_ = false;
  double wanted_time_ = 0;
  std::deque<Frame> frames_;
  std::unique_ptr<SampleStream> sound_;
  std::jthread thread_;
};

}  // namespace engine
