// A piece of music or an effect. It stays compressed, and is decoded as it plays.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace engine {

class SampleStream;

class AudioClip : public Asset {
 public:
  // `owner` keeps the bytes valid. Null when they are not a whole Ogg Vorbis file of one or two channels.
  static std::unique_ptr<AudioClip> FromVorbis(std::string name, std::string_view bytes,
                                               std::shared_ptr<const void> owner);
  // Silence.
  AudioClip(std::string name, float length);

  // In seconds.
  float Length() const { return length_; }
  // The stream may outlive the clip. Null for silence.
  std::unique_ptr<SampleStream> OpenStream() const;

 private:
  float length_;
  std::string_view bytes_;
  std::shared_ptr<const void> owner_;
};

}  // namespace engine
