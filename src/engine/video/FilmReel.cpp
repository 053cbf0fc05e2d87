/*
 * Decodes a film on its own thread into a short queue, from which pictures are taken by time. Run
 * opens the film and publishes its size, length and sound, DecodeAll goes through the pictures
 * round by round, and Queue converts those worth showing. The mutex guards what the two sides
 * share, and one condition variable signals both room in the queue and new pictures.
 */
#include "engine/video/FilmReel.h"

#include "engine/video/FilmDecoder.h"

namespace engine {
namespace {

constexpr size_t PICTURES_AHEAD = 4;
// A picture this many intervals behind the clock is not worth converting; but a machine that cannot keep up at all
// still shows one picture in so many.
constexpr double LATE_INTERVALS = 2;
constexpr int SHOWN_EVEN_IF_LATE = 12;

}  // namespace

FilmReel::FilmReel(std::string path, bool loop, bool lockstep)
    : lockstep_(lockstep),
      thread_([this, path = std::move(path), loop](std::stop_token stop) { Run(stop, path, loop); }) {}

// The thread is the last member and so is destroyed first: it is told to stop and joined while the
// queue and the mutex still exist.
FilmReel::~FilmReel() = default;

FilmReel::Status FilmReel::GetStatus() {
  std::unique_lock lock(mutex_);
  if (lockstep_) changed_.wait(lock, [&] { return finished_ || !frames_.empty(); });
  status_.exhausted = finished_ && frames_.empty();
  return status_;
}

std::optional<FilmReel::Frame> FilmReel::TakeFrame(double time) {
  std::unique_lock lock(mutex_);
  wanted_time_ = time;
  std::optional<Frame> newest;
  while (true) {
    // In lockstep, the newest picture due is known only when a later one is queued or the decoder
    // has finished.
    if (lockstep_) changed_.wait(lock, [&] { return finished_ || !frames_.empty(); });
    if (frames_.empty() || frames_.front().time > time) return newest;
    newest = std::move(frames_.front());
    frames_.pop_front();
    changed_.notify_all();
  }
}

std::unique_ptr<SampleStream> FilmReel::TakeSound() {
  const std::lock_guard lock(mutex_);
  return std::move(sound_);
}

void FilmReel::Run(std::stop_token stop, const std::string& path, bool loop) {
  FilmStreams film = OpenFilm(path);
  if (film.pictures) {
    {
      const std::lock_guard lock(mutex_);
      status_.size = {film.pictures->Width(), film.pictures->Height()};
      status_.length = film.pictures->Length();
      sound_ = std::move(film.sound);
    }
    film.error = DecodeAll(stop, *film.pictures, loop);
  }
  const std::lock_guard lock(mutex_);
  if (!film.error.empty()) status_.error = path + ": " + film.error;
  finished_ = true;
  changed_.notify_all();
}

std::string FilmReel::DecodeAll(std::stop_token stop, PictureStream& pictures, bool loop) {
  // With a length of 10, the picture at 0.5 in the second round gets the time 10.5.
  for (double round_start = 0;; round_start += pictures.Length()) {
    std::string error;
    int64_t number = 0;
    while (const auto time = pictures.Next(error)) {
      if (!Queue(stop, pictures, round_start + *time, number++)) return {};
    }
    if (error.empty() && number == 0) error = "The film has no pictures";
    if (!error.empty() || !loop) return error;
    pictures.Rewind();
  }
}

bool FilmReel::Queue(std::stop_token stop, PictureStream& pictures, double time, int64_t number) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, stop, [&] { return frames_.size() < PICTURES_AHEAD; });
  if (stop.stop_requested()) return false;
  // With an interval of 0.04 and a wanted time of 1.10, the picture for 1.00 is late, since 1.08 <
  // 1.10. Number 0 is never dropped.
  const bool late = time + LATE_INTERVALS * pictures.PictureInterval() < wanted_time_;
  if (late && number % SHOWN_EVEN_IF_LATE != 0) return true;

  // The conversion runs unlocked, so that it does not hold up the taker. Only this thread adds
  // frames, so the queue cannot fill up meanwhile.
  lock.unlock();
  Picture picture(pictures.Width(), pictures.Height());
  pictures.CopyTo({reinterpret_cast<uint8_t*>(picture.Pixels().data()), picture.Pixels().size_bytes()});
  lock.lock();
  frames_.push_back({time, number, std::move(picture)});
  status_.opened = true;
  changed_.notify_all();
  return true;
}

}  // namespace engine
