/*
 * Drives one film through a status that callers can watch. Play only records a request; the next
 * Update starts LoadVideo, which prepares the film and sets it playing. Later Updates notice that
 * playback has stopped and mark the film ended. The picture stays black until a first frame is
 * reported.
 */
#include "front/VideoPlayerPC.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Os.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "services/SoundManager.h"
#include "services/utility/Names.h"
#include "services/utility/Platform.h"
#include "services/utility/Widgets.h"
#include "shell/Game.h"
#include "shell/UIManager.h"

using namespace engine;

std::string VideoPlayerPC::PathOf(const std::string& movie) {
  return Utility::GetStreamingAssetsPath4WWW() + "/Data/" + Utility::GetVideoName(movie) + ".mp4";
}

void VideoPlayerPC::OnCreated() {
  ri_video_ = &GetNode().GetOrAdd<RawImage>();
  as_video_ = &GetNode().GetOrAdd<AudioSource>();
  vp_video_ = &GetNode().GetOrAdd<VideoPlayer>();
  vp_video_->SetLooping(false);
  vp_video_->frame_ready.Connect(*this, [this](int64_t frame) { FrameReadyEvent(frame); });
  vp_video_->failed.Connect(*this, [this](const std::string& message) {
    LogError("Video Error {} {}", GetNode().Name(), message);
    // A film that cannot be opened, as when the decoder is not beside the program, would otherwise leave the screen
    // black until the time-out: it ends at once, as if it had played.
    if (PlayerStatus == STATUS_LOADING) Stop();
  });
  PlayerStatus = STATUS_IDLE;
  MoviePath.clear();
}

void VideoPlayerPC::Play(const std::string& movie, bool loop) {
  ShowBlack();
  is_loop_ = loop;
  // A skipped film goes straight to ENDED without loading, so whoever waits for that status goes
  // on as after a film that was shown.
  if (Os::HasArgument(SKIP_ARGUMENT)) {
    PlayerStatus = STATUS_ENDED;
    return;
  }
  PlayerStatus = STATUS_REQUESTED;
  MoviePath = PathOf(movie);
}

void VideoPlayerPC::Stop() {
  // Cancelled first, so that a load still waiting cannot resume and set PLAYING after this has set
  // ENDED.
  loading_.Stop();
  ShowBlack();
  vp_video_->Stop();
  as_video_->Stop();
  PlayerStatus = STATUS_ENDED;
}

void VideoPlayerPC::Update() {
  if (PlayerStatus == STATUS_PLAYING) {
    const StateBase* screen = Ui().GetState(UIManager::STATE_VIDEOPLAYBACK);
    // While the screen fades or another state is current, a stopped player does not count as the
    // film's end, and the status stays PLAYING.
    if (!vp_video_->IsPlaying() && Ui().CurrentState() == UIManager::STATE_VIDEOPLAYBACK && screen &&
        !screen->IsFading()) {
      vp_video_->Stop();
      as_video_->Stop();
      ShowBlack();
      PlayerStatus = STATUS_ENDED;
    }
  } else if (PlayerStatus == STATUS_REQUESTED) {
    // Set before the routine starts, so a status set by the routine is not overwritten and the
    // next Update starts no second load.
    PlayerStatus = STATUS_LOADING;
    loading_ = StartRoutine(*this, LoadVideo());
  }
}

Routine VideoPlayerPC::LoadVideo() {
  firstFrame = true;
  ShowBlack();
  vp_video_->SetLooping(is_loop_);
  as_video_->SetVolume(Sound().MuVolume());
  vp_video_->SetAudioSource(as_video_.Get());
  vp_video_->Prepare(MoviePath);
  const double deadline = Time::Now() + PREPARE_TIME_OUT;
  while (!vp_video_->IsPrepared()) {
    if (Time::Now() > deadline) {
      Stop();
      co_return;
    }
    co_await NextFrame{};
  }
  ri_video_->SetTexture(vp_video_->GetTexture());
  vp_video_->Play();
  PlayerStatus = STATUS_PLAYING;
}

void VideoPlayerPC::FrameReadyEvent(int64_t) {
  // Only the first frame of each load lifts the black tint; LoadVideo arms the flag again.
  if (!firstFrame) return;
  firstFrame = false;
  Utility::SetRawImageColor(*ri_video_, WHITE);
}

void VideoPlayerPC::ShowBlack() {
  ri_video_->SetTexture(nullptr);
  Utility::SetRawImageColor(*ri_video_, BLACK);
}
