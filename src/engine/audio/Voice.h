// One sound on its way to the device, decoded a little ahead of what is heard. Any thread may use it.
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class SampleStream;

class Voice {
 public:
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;
  ~Voice();

  void SetVolume(float volume);
  void SetLoop(bool loop);

 private:
  friend class AudioDevice;

  static constexpr size_t BUFFER_COUNT = 6;

  static std::shared_ptr<Voice> Start(std::unique_ptr<SampleStream> stream, float volume, bool loop);
  Voice(std::unique_ptr<SampleStream> stream, bool loop);

  // Takes back the buffers that have been heard, and queues at most `limit` fresh ones.
  void Feed(size_t limit = BUFFER_COUNT);
  bool Fill(unsigned buffer);
  // For good: gives back all that it holds of the device.
  void Stop();

  std::mutex mutex_;
  std::unique_ptr<SampleStream> stream_;
  bool loop_;
  unsigned source_ = 0;
  std::array<unsigned, BUFFER_COUNT> buffers_{};
  std::vector<unsigned> spare_;
};

}  // namespace engine
