/*
 * Checks Ogg Vorbis bytes held in memory, and decodes them through libvorbisfile as samples are
 * asked for. FromVorbis opens a stream just to validate the bytes and measure their length, then
 * drops it; each OpenStream starts another with a position of its own. Clip and streams point into
 * the same bytes, and share the owner that keeps them alive.
 */
#include "engine/audio/AudioClip.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstdio>

#include "engine/audio/SampleStream.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Must not move once opened: libvorbisfile keeps the pointer given as its data source and passes
// it back to the callbacks as `self`.
class VorbisStream : public SampleStream {
 public:
  static std::unique_ptr<VorbisStream> Open(std::string name, std::string_view bytes,
                                            std::shared_ptr<const void> owner) {
    std::unique_ptr<VorbisStream> stream(new VorbisStream(std::move(name), bytes, std::move(owner)));
    if (ov_open_callbacks(stream.get(), &stream->file_, nullptr, 0, {ReadBytes, Seek, nullptr, Tell}) != 0) {
      return nullptr;
    }
    // A single logical stream keeps its channels and rate to the end. A length that cannot be told
    // comes back negative, so it is refused too.
    const bool playable = ov_streams(&stream->file_) == 1 && stream->Channels() <= 2 && stream->Seconds() > 0;
    return playable ? std::move(stream) : nullptr;
  }

  ~VorbisStream() override { ov_clear(&file_); }

  int Channels() const override { return file_.vi->channels; }
  int Rate() const override { return static_cast<int>(file_.vi->rate); }
  double Seconds() { return ov_time_total(&file_, -1); }

  size_t Read(std::span<int16_t> samples) override {
    if (damaged_) return 0;
    constexpr int LITTLE_END_FIRST = 0, SIGNED = 1;
    const long bytes = ov_read(&file_, reinterpret_cast<char*>(samples.data()), static_cast<int>(samples.size_bytes()),
                               LITTLE_END_FIRST, sizeof(int16_t), SIGNED, nullptr);
    // Counts the samples of both channels: 4096 bytes are 2048 samples, or 1024 for each side in
    // stereo. It may be fewer than asked for, and is 0 at the end.
    if (bytes >= 0) return bytes / sizeof(int16_t);
    // Stays set even after Rewind, so a stream logs its damage once and gives nothing more.
    damaged_ = true;
    LogError("The sound {} is damaged", name_);
    return 0;
  }

  void Rewind() override { ov_pcm_seek(&file_, 0); }

 private:
  VorbisStream(std::string name, std::string_view bytes, std::shared_ptr<const void> owner)
      : name_(std::move(name)), bytes_(bytes), owner_(std::move(owner)) {}

  static size_t ReadBytes(void* target, size_t size, size_t count, void* self) {
    auto& stream = *static_cast<VorbisStream*>(self);
    // Seek keeps the position within the bytes, as copy throws for one beyond them. At the very
    // end nothing is copied, which reads as the end of the file.
    const size_t copied = stream.bytes_.copy(static_cast<char*>(target), size * count, stream.position_);
    stream.position_ += copied;
    return copied / size;
  }

  static int Seek(void* self, ogg_int64_t offset, int origin) {
    auto& stream = *static_cast<VorbisStream*>(self);
    const size_t from = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? stream.position_ : stream.bytes_.size();
    // With a 64-bit size_t a negative offset wraps: from 100, -40 lands on 60, while -101 becomes
    // a huge number and is refused.
    if (from + offset > stream.bytes_.size()) return -1;
    stream.position_ = from + offset;
    return 0;
  }

  static long Tell(void* self) { return static_cast<long>(static_cast<VorbisStream*>(self)->position_); }

  std::string name_;
  std::string_view bytes_;
  std::shared_ptr<const void> owner_;
  size_t position_ = 0;
  OggVorbis_File file_{};
  bool damaged_ = false;
};

}  // namespace

std::unique_ptr<AudioClip> AudioClip::FromVorbis(std::string name, std::string_view bytes,
                                                 std::shared_ptr<const void> owner) {
  const auto stream = VorbisStream::Open(name, bytes, owner);
  if (!stream) return nullptr;
  auto clip = std::make_unique<AudioClip>(std::move(name), static_cast<float>(stream->Seconds()));
  clip->bytes_ = bytes;
  clip->owner_ = std::move(owner);
  return clip;
}

AudioClip::AudioClip(std::string name, float length) : length_(length) { SetName(std::move(name)); }

std::unique_ptr<SampleStream> AudioClip::OpenStream() const {
  return bytes_.empty() ? nullptr : VorbisStream::Open(Name(), bytes_, owner_);
}

}  // namespace engine
