/*
 * Mixes sound through OpenAL, either to the default card or, for loopback, into memory that Render
 * returns. Play starts a voice and remembers it only weakly, and FeedVoices tops up those that are
 * still held. On a real device a thread calls FeedVoices; on a loopback one Render does, so
 * nothing advances between its calls.
 */
#include "engine/audio/AudioDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>

#include "engine/audio/SampleStream.h"
#include "engine/audio/Voice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A voice starts with two buffers of 4096 frames, about 186 ms at 44100 Hz, so several feeds come
// round before they run out.
constexpr std::chrono::milliseconds FEED_INTERVAL{50};
constexpr size_t LOOPBACK_CHANNELS = 2;
constexpr size_t LOOPBACK_FRAMES_BETWEEN_FEEDS = 1024;

AudioDevice* current = nullptr;

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open() {
  // The mixes are plain stereo, which the headphone model would only colour.
  constexpr ALCint ATTRIBUTES[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
  auto device = Adopt(alcOpenDevice(nullptr), ATTRIBUTES);
  if (!device) {
    LogWarning("No sound device could be opened; playing without sound");
    return nullptr;
  }
  // Started only once Adopt has made the context current, since feeding calls OpenAL. The bare
  // pointer holds because the destructor joins the thread before anything else goes.
  device->feeder_ = std::jthread([self = device.get()](std::stop_token stop) {
    while (!stop.stop_requested()) {
      self->FeedVoices();
      std::this_thread::sleep_for(FEED_INTERVAL);
    }
  });
  return device;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback() {
  constexpr ALCint ATTRIBUTES[] = {
      ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, LOOPBACK_RATE, 0};
  return Adopt(alcLoopbackOpenDeviceSOFT(nullptr), ATTRIBUTES);
}

std::unique_ptr<AudioDevice> AudioDevice::Adopt(ALCdevice* device, const int* attributes) {
  if (!device) return nullptr;
  // With a device already current no context is made, so the newly opened handle is closed again
  // and the caller gets null.
  ALCcontext* context = current ? nullptr : alcCreateContext(device, attributes);
  if (context) return std::unique_ptr<AudioDevice>(new AudioDevice(device, context));
  alcCloseDevice(device);
  return nullptr;
}

AudioDevice* AudioDevice::Current() { return current; }

AudioDevice::AudioDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
  alcMakeContextCurrent(context_);
  current = this;
}

AudioDevice::~AudioDevice() {
  // Assigning an empty thread asks the old one to stop and joins it, which can take one feed
  // interval. It comes first because the feeder uses the context.
  feeder_ = {};
  // Callers may hold voices longer than the device lives. Stopping them here frees their sources
  // while the context still exists and turns their later calls into no-ops.
  for (const auto& voice : LiveVoices()) voice->Stop();
  current = nullptr;
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

std::shared_ptr<Voice> AudioDevice::Play(std::unique_ptr<SampleStream> stream, float volume, bool loop) {
  auto voice = stream ? Voice::Start(std::move(stream), volume, loop) : nullptr;
  const std::lock_guard lock(mutex_);
  if (voice) voices_.push_back(voice);
  return voice;
}

std::vector<int16_t> AudioDevice::Render(double seconds) {
  const auto frames = static_cast<size_t>(seconds * LOOPBACK_RATE);
  std::vector<int16_t> samples(frames * LOOPBACK_CHANNELS);
  // Half a second is 22050 frames: 21 rounds of 1024, then one of 546, each after a feed.
  for (size_t done = 0; done < frames; done += LOOPBACK_FRAMES_BETWEEN_FEEDS) {
    FeedVoices();
    const size_t count = std::min(LOOPBACK_FRAMES_BETWEEN_FEEDS, frames - done);
    alcRenderSamplesSOFT(device_, &samples[done * LOOPBACK_CHANNELS], static_cast<ALCsizei>(count));
  }
  return samples;
}

// The lock covers only the list. Voices are fed after it is released, so decoding does not hold up
// Play, and the strong references keep each voice alive meanwhile.
std::vector<std::shared_ptr<Voice>> AudioDevice::LiveVoices() {
  const std::lock_guard lock(mutex_);
  std::erase_if(voices_, [](const auto& voice) { return voice.expired(); });
  std::vector<std::shared_ptr<Voice>> live;
  for (const auto& voice : voices_) {
    if (auto held = voice.lock()) live.push_back(std::move(held));
  }
  return live;
}

void AudioDevice::FeedVoices() {
  for (const auto& voice : LiveVoices()) voice->Feed();
}

}  // namespace engine
