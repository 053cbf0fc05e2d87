/*
 * Opens one track of a file and decodes it on demand. Decode asks the codec for a frame and feeds
 * it packets through SendPacket until one comes out; Rewind puts file, codec and packet count back
 * to the start. Stream and Frame may be used only after Open has succeeded.
 */
#include "Track.h"

namespace engine {

// FFmpeg's functions accept null here, so a track whose Open failed halfway is released the same
// way.
Track::~Track() {
  av_frame_free(&frame_);
  av_packet_free(&packet_);
  avcodec_free_context(&codec_);
  avformat_close_input(&file_);
}

int Track::Open(const char* path, AVMediaType type) {
  // With the protocol and the format named, neither a path nor a file's contents can lead FFmpeg anywhere else.
  const std::string address = std::string("file:") + path;
  if (const int code = avformat_open_input(&file_, address.c_str(), av_find_input_format("mp4"), nullptr); code < 0) {
    return code;
  }
  const AVCodec* decoder = nullptr;
  const int index = av_find_best_stream(file_, type, -1, -1, &decoder, 0);
  if (index < 0) return index;
  stream_ = file_->streams[index];
  for (unsigned i = 0; i < file_->nb_streams; ++i) {
    // The demuxer can then skip the packets of the other tracks.
    if (file_->streams[i] != stream_) file_->streams[i]->discard = AVDISCARD_ALL;
  }

  codec_ = avcodec_alloc_context3(decoder);
  if (!codec_ || !packet_ || !frame_) return AVERROR(ENOMEM);
  if (const int code = avcodec_parameters_to_context(codec_, stream_->codecpar); code < 0) return code;
  codec_->pkt_timebase = stream_->time_base;
  return avcodec_open2(codec_, decoder, nullptr);
}

int Track::Decode() {
  while (true) {
    // A packet need not yield exactly one frame. Only EAGAIN means that the codec wants more
    // input; a frame, the end and errors all go to the caller.
    if (const int code = avcodec_receive_frame(codec_, frame_); code != AVERROR(EAGAIN)) return code;
    if (const int code = SendPacket(); code < 0) return code;
  }
}

int Track::SendPacket() {
  int code = av_read_frame(file_, packet_);
  if (code == AVERROR_EOF) {
    // A file that was cut short ends like any other, but before its index says that it does.
    const bool whole = packets_read_ >= avformat_index_get_entries_count(stream_);
    // The null packet makes the codec give out the frames it still holds, and then AVERROR_EOF.
    // With 300 index entries and only 120 packets read, the file counts as damaged instead.
    return whole ? avcodec_send_packet(codec_, nullptr) : AVERROR_INVALIDDATA;
  }
  if (code >= 0 && packet_->stream_index == stream_->index) {
    ++packets_read_;
    code = avcodec_send_packet(codec_, packet_);
  }
  // The codec keeps its own reference to the data. A packet of another track is dropped with code
  // 0, and Decode goes round again.
  av_packet_unref(packet_);
  return code;
}

void Track::Rewind() {
  const AVIndexEntry* first = avformat_index_get_entry(stream_, 0);
  av_seek_frame(file_, stream_->index, first ? first->timestamp : 0, AVSEEK_FLAG_BACKWARD);
  // Drops frames from before the seek and ends the draining, after which the codec would take no
  // more packets.
  avcodec_flush_buffers(codec_);
  packets_read_ = 0;
}

std::string Track::Describe(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE];
  return av_make_error_string(text, sizeof text, code);
}

}  // namespace engine
