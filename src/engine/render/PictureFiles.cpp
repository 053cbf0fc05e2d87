// Picture's file formats.
#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <memory>

#include "engine/render/Picture.h"

namespace engine {
namespace {

using namespace std::string_view_literals;
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr auto PNG_SIGNATURE = "\x89PNG\r\n\x1a\n"sv;
// The closing chunk has no data, so its checksum is the same in every PNG and can be matched along
// with its name.
constexpr auto PNG_END = "IEND\xae\x42\x60\x82"sv;
constexpr auto JPEG_START = "\xff\xd8"sv;
constexpr auto JPEG_SCAN = "\xff\xda"sv;
constexpr auto JPEG_END = "\xff\xd9"sv;

// Reads past the end give 0, which no valid size is.
struct Header {
  // Only a view: the file's bytes must outlive it.
  std::string_view bytes;

  // The cast keeps bytes from 0x80 up from being sign-extended where char is signed.
  uint32_t Byte(size_t at) const { return at < bytes.size() ? static_cast<uint8_t>(bytes[at]) : 0; }
  uint32_t Big16(size_t at) const { return Byte(at) << 8 | Byte(at + 1); }
  uint32_t Big32(size_t at) const { return Big16(at) << 16 | Big16(at + 2); }
  uint32_t Little32(size_t at) const { return Byte(at) | Byte(at + 1) << 8 | Byte(at + 2) << 16 | Byte(at + 3) << 24; }
  // `substr` throws when it starts past the end, so the position is tested first.
  bool Has(size_t at, std::string_view text) const { return at <= bytes.size() && bytes.substr(at).starts_with(text); }
};

std::optional<PictureSize> Checked(uint32_t width, uint32_t height) {
  if (width == 0 || height == 0 || width > Picture::MAX_SIDE || height > Picture::MAX_SIDE) return std::nullopt;
  return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PictureSize> PngSize(const Header& file) {
  // The decoder does not notice a short read.
  if (!file.Has(12, "IHDR") || file.bytes.rfind(PNG_END) == std::string_view::npos) return std::nullopt;
  // The signature takes 8 bytes and the chunk's length and name 4 each, so the width starts at 16.
  return Checked(file.Big32(16), file.Big32(20));
}

std::optional<PictureSize> WebpSize(const Header& file) {
  constexpr uint32_t BITS_14 = 0x3fff;
  constexpr uint32_t BITS_24 = 0xffffff;
  // The RIFF length leaves out the 8 bytes up to and including itself: a file of 100 bytes states
  // 92. Extra bytes at the end are tolerated.
  const bool truncated = size_t{file.Little32(4)} + 8 > file.bytes.size();
  if (truncated) return std::nullopt;
  if (file.Has(12, "VP8 ")) return Checked(file.Little32(26) & BITS_14, file.Little32(28) & BITS_14);
  // Both sides are stored less one, in 14 bits each, the height right above the width.
  if (file.Has(12, "VP8L")) return Checked((file.Little32(21) & BITS_14) + 1, (file.Little32(21) >> 14 & BITS_14) + 1);
  // Here the sides are three bytes each, again less one; the mask drops the fourth byte read.
  if (file.Has(12, "VP8X")) return Checked((file.Little32(24) & BITS_24) + 1, (file.Little32(27) & BITS_24) + 1);
  return std::nullopt;
}

// Asks for an end marker after the last scan marker, then walks the segments to the frame header.
// Without a scan, `rfind` gives npos and the search from there finds nothing, so such a file is
// refused as well.
std::optional<PictureSize> JpegSize(const Header& file) {
  // The decoder would paint the missing part of a truncated file grey and call it a success.
  if (file.bytes.find(JPEG_END, file.bytes.rfind(JPEG_SCAN)) == std::string_view::npos) return std::nullopt;
  // A segment's length counts its own two bytes but not the two of the marker. From position 2, a
  // length of 16 leads to 20. The step is at least 2 and reads past the end give 0, so the loop
  // ends on damaged files too.
  for (size_t at = JPEG_START.size(); file.Byte(at) == 0xff; at += 2 + file.Big16(at + 2)) {
    const uint32_t marker = file.Byte(at + 1);
    const bool frame_header = marker >= 0xc0 && marker <= 0xc2;
    // The height comes before the width in a frame header.
    if (frame_header) return Checked(file.Big16(at + 7), file.Big16(at + 5));
  }
  return std::nullopt;
}

// The library sets its codecs up on first use, which is not safe from two threads at once.
void PrepareCodecs() {
  // A local static is initialised once, and other threads that get here meanwhile wait for it.
  [[maybe_unused]] static const int ready = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP);
}

template <typename Save>
std::string Encode(const Picture& picture, Save save, bool alpha = true) {
  if (picture.Empty()) return {};
  PrepareCodecs();
  // The surface borrows the picture's pixels without copying or freeing them, so the picture must
  // outlive it.
  Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(picture.Pixels().data()), picture.Width(),
                                                     picture.Height(), 32, picture.Width() * 4, SDL_PIXELFORMAT_RGBA32),
                  SDL_FreeSurface);
  // The converted copy owns its pixels; `reset` frees the old surface only after the conversion
  // has read it.
  if (surface && !alpha) surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB24, 0));
  std::string bytes;
  // A stream that appends to `bytes`. It has no close callback, so `save` must leave it open,
  // which is why the callers pass 0 for the library's close flag.
  SDL_RWops sink{};
  sink.hidden.unknown.data1 = &bytes;
  sink.seek = [](SDL_RWops*, Sint64, int) { return Sint64{0}; };
  sink.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  // A failed save may have written something already; that part is dropped.
  if (!surface || save(surface.get(), &sink) != 0) return {};
  return bytes;
}

}  // namespace

std::optional<PictureSize> Picture::PeekSize(std::string_view bytes) {
  const Header file{bytes};
  if (file.Has(0, PNG_SIGNATURE)) return PngSize(file);
  if (file.Has(0, "RIFF") && file.Has(8, "WEBP")) return WebpSize(file);
  if (file.Has(0, JPEG_START)) return JpegSize(file);
  return std::nullopt;
}

std::optional<Picture> Picture::Decode(std::string_view bytes) {
  // The size is checked first, so that a few hostile bytes cannot ask for gigabytes.
  const auto size = PeekSize(bytes);
  if (!size || bytes.size() > INT_MAX) return std::nullopt;
  PrepareCodecs();
  // The 1 has the library close the stream, whether or not loading succeeds.
  Surface surface(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1), SDL_FreeSurface);
  if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  // The copy below goes by the header's size, so a surface of another size must not get that far.
  if (!surface || PictureSize{surface->w, surface->h} != *size) return std::nullopt;

  Picture picture(size->width, size->height);
  const auto* row = static_cast<const char*>(surface->pixels);
  // Copied row by row, because a surface's rows may be padded while the picture's are not.
  for (int y = 0; y < size->height; ++y, row += surface->pitch) {
    SDL_memcpy(&picture.At(0, y), row, size->width * sizeof(Pixel));
  }
  return picture;
}

std::string Picture::EncodePng() const {
  return Encode(*this, [](SDL_Surface* surface, SDL_RWops* sink) { return IMG_SavePNG_RW(surface, sink, 0); });
}

std::string Picture::EncodePngRgb() const {
  return Encode(
      *this, [](SDL_Surface* surface, SDL_RWops* sink) { return IMG_SavePNG_RW(surface, sink, 0); }, false);
}

std::string Picture::EncodeJpeg(int quality) const {
  return Encode(*this,
                [=](SDL_Surface* surface, SDL_RWops* sink) { return IMG_SaveJPG_RW(surface, sink, 0, quality); });
}

}  // namespace engine
