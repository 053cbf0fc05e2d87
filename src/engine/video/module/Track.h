// One track of an MP4 file, decoded frame by frame with FFmpeg.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <string>

namespace engine {

class Track {
 public:
  Track() = default;
  Track(const Track&) = delete;
  Track& operator=(const Track&) = delete;
  ~Track();

  // Both answer 0, or one of FFmpeg's negative codes; the end of the track is AVERROR_EOF.
  int Open(const char* path, AVMediaType type);
  int Decode();
  void Rewind();

  const AVStream& Stream() const { return *stream_; }
  const AVFrame& Frame() const { return *frame_; }

  static std::string Describe(int code);

 private:
  int SendPacket();

  AVFormatContext* file_ = nullptr;
  AVStream* stream_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVPacket* packet_ = av_packet_alloc();
  AVFrame* frame_ = av_frame_alloc();
  int64_t packets_read_ = 0;
};

}  // namespace engine
