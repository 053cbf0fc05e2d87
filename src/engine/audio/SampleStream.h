// Sound that is decoded as it is played.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

// Used by one thread at a time.
class SampleStream {
 public:
  virtual ~SampleStream() = default;

  // One or two.
  virtual int Channels() const = 0;
  virtual int Rate() const = 0;
  // Writes interleaved samples and answers how many; 0 at the end, or where the sound is damaged.
  virtual size_t Read(std::span<int16_t> samples) = 0;
  virtual void Rewind() = 0;
};

}  // namespace engine
