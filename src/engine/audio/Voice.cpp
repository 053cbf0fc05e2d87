/*
 * Streams decoded samples through a ring of OpenAL buffers: Feed collects the played ones into
 * spare_, Fill decodes into them, and they are queued again. A nonzero source_ means the voice is
 * live. The mutex lets the feeding thread and the owner of the voice call in at the same time.
 */
#include "engine/audio/Voice.h"

#include <AL/al.h>

#include "engine/audio/SampleStream.h"

namespace engine {
namespace {

constexpr size_t FRAMES_A_BUFFER = 4096;
// Enough to last until the device's thread takes over, and little enough to decode within a frame.
constexpr size_t BUFFERS_AT_START = 2;

}  // namespace

std::shared_ptr<Voice> Voice::Start(std::unique_ptr<SampleStream> stream, float volume, bool loop) {
  std::shared_ptr<Voice> voice(new Voice(std::move(stream), loop));
  // The constructor leaves source_ at zero when OpenAL has no source to give, and the destructor
  // then has nothing to free.
  if (!voice->source_) return nullptr;
  voice->SetVolume(volume);
  voice->Feed(BUFFERS_AT_START);
  return voice;
}

Voice::Voice(std::unique_ptr<SampleStream> stream, bool loop) : stream_(std::move(stream)), loop_(loop) {
  alGenSources(1, &source_);
  if (!source_) return;
  alGenBuffers(BUFFER_COUNT, buffers_.data());
  spare_.assign(buffers_.begin(), buffers_.end());
}

Voice::~Voice() { Stop(); }

void Voice::SetVolume(float volume) {
  const std::lock_guard lock(mutex_);
  if (source_) alSourcef(source_, AL_GAIN, volume);
}

void Voice::SetLoop(bool loop) {
  const std::lock_guard lock(mutex_);
  loop_ = loop;
}

void Voice::Stop() {
  const std::lock_guard lock(mutex_);
  if (!source_) return;
  // The source goes first, because OpenAL will not delete a buffer that is still queued on one.
  // The zero left in source_ makes later Feed, SetVolume and Stop calls return at once.
  alDeleteSources(1, &source_);
  alDeleteBuffers(BUFFER_COUNT, buffers_.data());
  source_ = 0;
}

void Voice::Feed(size_t limit) {
  const std::lock_guard lock(mutex_);
  if (!source_) return;
  ALint state = 0, heard = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &heard);
  // Each call writes the name of the oldest played buffer into the new slot. Played buffers must
  // leave the queue before a stopped source restarts, or they would be heard again.
  for (; heard > 0; --heard) alSourceUnqueueBuffers(source_, 1, &spare_.emplace_back());

  size_t queued = 0;
  // Fill is tested last, so samples are decoded only when a buffer is there to take them.
  for (; queued < limit && !spare_.empty() && Fill(spare_.back()); ++queued) {
    alSourceQueueBuffers(source_, 1, &spare_.back());
    spare_.pop_back();
  }
  // A source that ran dry has stopped by itself.
  if (queued > 0 && state != AL_PLAYING) alSourcePlay(source_);
}

bool Voice::Fill(unsigned buffer) {
  std::array<int16_t, FRAMES_A_BUFFER * 2> storage;
  const auto samples = std::span(storage).first(FRAMES_A_BUFFER * stream_->Channels());
  size_t filled = 0;
  while (filled < samples.size()) {
    size_t count = stream_->Read(samples.subspan(filled));
    // Rewinds once per empty read. If the stream still gives nothing, the loop ends below instead
    // of spinning on an empty sound.
    if (count == 0 && loop_) {
      stream_->Rewind();
      count = stream_->Read(samples.subspan(filled));
    }
    if (count == 0) break;
    filled += count;
  }
  // A partly filled buffer is still queued, so the tail of a sound is heard; only a wholly empty
  // one counts as the end.
  if (filled == 0) return false;
  alBufferData(buffer, stream_->Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
               static_cast<ALsizei>(filled * sizeof(int16_t)), stream_->Rate());
  return true;
}

}  // namespace engine
