// The film module: a film's tracks as the engine's streams of pictures and samples.
extern "C" {
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

#include "Track.h"
#include "engine/video/FilmDecoder.h"

namespace engine {
namespace {

constexpr int MAX_SIDE = 4096;
constexpr int BYTES_A_PIXEL = 4;
constexpr int SOUND_CHANNELS = 2;

// The size is fixed by the track's header. Frames are scaled to it, so the caller's buffer fits
// even if the decoded size differs.
class FilmPictures : public PictureStream {
 public:
  ~FilmPictures() override {
    sws_freeContext(converter_);
    av_frame_free(&converted_);
  }

  int Open(const char* path) {
    if (const int code = track_.Open(path, AVMEDIA_TYPE_VIDEO); code < 0) return code;
    const bool fits = std::min(Width(), Height()) > 0 && std::max(Width(), Height()) <= MAX_SIDE;
    // PictureInterval divides by the number of frames, and Next clamps to the length, so both must
    // be above zero. The negated test also turns away a length that is not a number.
    if (!fits || track_.Stream().nb_frames <= 0 || !(Length() > 0)) return AVERROR_INVALIDDATA;
    if (!converted_) return AVERROR(ENOMEM);
    converted_->format = AV_PIX_FMT_RGBA;
    converted_->width = Width();
    converted_->height = Height();
    // With 0, FFmpeg chooses the alignment, so a row of the buffer may be longer than its pixels.
    return av_frame_get_buffer(converted_, 0);
  }

  int Width() const override { return track_.Stream().codecpar->width; }
  int Height() const override { return track_.Stream().codecpar->height; }
  double Length() const override { return Seconds(track_.Stream().duration); }
  double PictureInterval() const override { return Length() / track_.Stream().nb_frames; }

  std::optional<double> Next(std::string& error) override {
    int code = track_.Decode();
    // CopyTo cannot report a failure, so a frame that has no converter has to fail here.
    if (code == 0) code = MatchConverter();
    // A picture stamped slightly before the start, say at -0.04, is shown at 0.
    if (code == 0) return std::clamp(Seconds(track_.Frame().best_effort_timestamp), 0.0, Length());
    if (code != AVERROR_EOF) error = Track::Describe(code);
    return std::nullopt;
  }

  // By way of a frame of FFmpeg's own, since its converters write past the end of a row.
  void CopyTo(std::span<uint8_t> pixels) override {
    const AVFrame& frame = track_.Frame();
    sws_scale(converter_, frame.data, frame.linesize, 0, frame.height, converted_->data, converted_->linesize);
    const int row = Width() * BYTES_A_PIXEL;
    // Copied row by row, because the target has no padding: at a width of 1918 its rows are 7672
    // bytes apart, while `linesize` may be more.
    for (int y = 0; y < Height(); ++y) {
      std::copy_n(converted_->data[0] + y * converted_->linesize[0], row, &pixels[y * row]);
    }
  }

  void Rewind() override { track_.Rewind(); }

 private:
  double Seconds(int64_t ticks) const { return ticks * av_q2d(track_.Stream().time_base); }

  int MatchConverter() {
    const AVFrame& frame = track_.Frame();
    // Hands back the same converter while sizes and formats stay as they were, and otherwise frees
    // it and makes another.
    converter_ = sws_getCachedContext(converter_, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                      Width(), Height(), AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!converter_) return AVERROR_INVALIDDATA;
    // Contrast and saturation are 16.16 fixed-point numbers, so this is 1.0.
    constexpr int UNCHANGED = 1 << 16;
    const int* coefficients = sws_getCoefficients(frame.colorspace);
    // Set for every frame, since a change of colour space or range alone does not lead to a new
    // converter. The source range follows the frame; the output always has the full range.
    sws_setColorspaceDetails(converter_, coefficients, frame.color_range == AVCOL_RANGE_JPEG, coefficients, true, 0,
                             UNCHANGED, UNCHANGED);
    return 0;
  }

  Track track_;
  SwsContext* converter_ = nullptr;
  AVFrame* converted_ = av_frame_alloc();
};

// Samples come out as interleaved 16-bit stereo at the track's own rate, whatever its layout and
// format.
class FilmSound : public SampleStream {
 public:
  ~FilmSound() override {
    swr_free(&converter_);
    av_frame_free(&converted_);
  }

  bool Open(const char* path) { return converter_ && converted_ && track_.Open(path, AVMEDIA_TYPE_AUDIO) == 0; }

  int Channels() const override { return SOUND_CHANNELS; }
  int Rate() const override { return track_.Stream().codecpar->sample_rate; }

  // Hands out what is left of the last converted frame before decoding another. A stereo frame of
  // 1024 samples gives 2048 values: a caller with room for 1500 gets 1500, then 548. The answer 0
  // stands for the end and for a fault alike.
  size_t Read(std::span<int16_t> samples) override {
    while (unread_.empty()) {
      if (track_.Decode() < 0 || !Convert()) return 0;
    }
    const size_t count = std::min(samples.size(), unread_.size());
    std::copy_n(unread_.begin(), count, samples.begin());
    unread_ = unread_.subspan(count);
    return count;
  }

  void Rewind() override {
    track_.Rewind();
    // Otherwise the tail of the old round would be heard at the start of the new one.
    unread_ = {};
  }

 private:
  bool Convert() {
    // This frees the buffer that `unread_` points into, so Convert may only be called once that is
    // empty. It also clears the fields, which is why they are set again each time.
    av_frame_unref(converted_);
    converted_->format = AV_SAMPLE_FMT_S16;
    converted_->sample_rate = Rate();
    av_channel_layout_default(&converted_->ch_layout, SOUND_CHANNELS);
    // The first call sets up the converter from the two frames. As the output has no buffer yet,
    // one is allocated to fit.
    if (swr_convert_frame(converter_, converted_, &track_.Frame()) < 0) return false;
    unread_ = {reinterpret_cast<const int16_t*>(converted_->data[0]),
               static_cast<size_t>(converted_->nb_samples) * SOUND_CHANNELS};
    return true;
  }

  Track track_;
  SwrContext* converter_ = swr_alloc();
  AVFrame* converted_ = av_frame_alloc();
  std::span<const int16_t> unread_;
};

}  // namespace
}  // namespace engine

void OpenFilmInModule(const char* path, engine::FilmStreams* streams) {
  // Failures reach the game's log through `error`.
  [[maybe_unused]] static const bool silenced = (av_log_set_level(AV_LOG_QUIET), true);

  auto pictures = std::make_unique<engine::FilmPictures>();
  if (const int code = pictures->Open(path); code < 0) {
    streams->error = engine::Track::Describe(code);
    return;
  }
  streams->pictures = std::move(pictures);
  // Sound is optional: if its track is missing or cannot be opened, the film plays silent.
  if (auto sound = std::make_unique<engine::FilmSound>(); sound->Open(path)) streams->sound = std::move(sound);
}
