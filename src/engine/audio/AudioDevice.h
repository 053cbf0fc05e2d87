// The sound card. While there is none, everything plays silently and otherwise behaves the same.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

class SampleStream;
class Voice;

// There is at most one. Its own thread keeps the voices fed, so a long frame leaves no gap in the music.
class AudioDevice {
 public:
  static constexpr int LOOPBACK_RATE = 44100;

  // Null, with a warning, when no card can be opened.
  static std::unique_ptr<AudioDevice> Open();
  // A device that plays only into Render.
  static std::unique_ptr<AudioDevice> OpenLoopback();
  static AudioDevice* Current();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  ~AudioDevice();

  // The sound lasts no longer than the voice is held. Null when there is no stream, or no voice to spare.
  std::shared_ptr<Voice> Play(std::unique_ptr<SampleStream> stream, float volume, bool loop);

  // The next stretch of a loopback device's output: left and right samples in turn.
  std::vector<int16_t> Render(double seconds);

 private:
  static std::unique_ptr<AudioDevice> Adopt(ALCdevice_struct* device, const int* attributes);
  AudioDevice(ALCdevice_struct* device, ALCcontext_struct* context);

  std::vector<std::shared_ptr<Voice>> LiveVoices();
  void FeedVoices();

  ALCdevice_struct* device_;
  ALCcontext_struct* context_;
  std::mutex mutex_;
  std::vector<std::weak_ptr<Voice>> voices_;
  std::jthread feeder_;
};

}  // namespace engine
