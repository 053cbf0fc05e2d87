// Streams a film of the streaming-assets folder into the raw image beside it, with its sound at the music volume.
#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class RawImage;
class VideoPlayer;
}  // namespace engine

class VideoPlayerPC : public engine::Component {
 public:
  static constexpr int STATUS_IDLE = -1;
  static constexpr int STATUS_REQUESTED = 0;
  static constexpr int STATUS_LOADING = 1;
  static constexpr int STATUS_PLAYING = 2;
  static constexpr int STATUS_ENDED = 3;
  // A film that is not ready by then counts as ended.
  static constexpr double PREPARE_TIME_OUT = 20;
  static constexpr std::string_view SKIP_ARGUMENT = "--skip-video";

  // The file of a film, by the name it is asked for.
  static std::string PathOf(const std::string& movie);

  void Play(const std::string& movie, bool loop);
  void Stop();

  int PlayerStatus = STATUS_IDLE;
  std::string MoviePath;

  void OnCreated() override;
  void Update() override;

 private:
  engine::Routine LoadVideo();
  void FrameReadyEvent(int64_t frame);
  void ShowBlack();

  engine::Ref<engine::RawImage> ri_video_;
  engine::Ref<engine::VideoPlayer> vp_video_;
  engine::Ref<engine::AudioSource> as_video_;
  engine::RoutineHandle loading_;
  bool is_loop_ = false;
  bool firstFrame = false;
};
