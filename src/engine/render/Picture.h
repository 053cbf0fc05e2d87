// Pixels in memory: what picture files decode to, and what screenshots and thumbnails are made of.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A colour as four bytes.
struct Pixel {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  static constexpr Pixel From(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
  // Channel by channel, as a tint.
  constexpr Pixel operator*(Pixel o) const { return {Times(r, o.r), Times(g, o.g), Times(b, o.b), Times(a, o.a)}; }
  constexpr Pixel Premultiplied() const { return *this * Pixel{a, a, a, 255}; }
  bool operator==(const Pixel&) const = default;

 private:
  // NaN reads as 0.
  static constexpr uint8_t Byte(float v) { return v >= 1 ? 255 : v > 0 ? static_cast<uint8_t>(v * 255 + 0.5f) : 0; }
  static constexpr uint8_t Times(unsigned x, unsigned y) { return static_cast<uint8_t>((x * y + 127) / 255); }
};

inline constexpr Pixel WHITE_PIXEL{255, 255, 255, 255};
inline constexpr Pixel BLACK_PIXEL{0, 0, 0, 255};

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

// Row 0 is the TOP row. Alpha is straight, not premultiplied.
class Picture {
 public:
  static constexpr int MAX_SIDE = 8192;
  static constexpr int DEFAULT_JPEG_QUALITY = 90;

  Picture() = default;
  Picture(int width, int height, Pixel fill = {});

  // Reads the bytes of a WebP, PNG or JPEG file. Nothing when they are damaged, of another kind or too large.
  static std::optional<Picture> Decode(std::string_view bytes);
  // The same, reading no further than the file's header.
  static std::optional<PictureSize> PeekSize(std::string_view bytes);
  // The bytes of a file; empty on failure.
  std::string EncodePng() const;
  // Drops the alpha: 24-bit colour.
  std::string EncodePngRgb() const;
  std::string EncodeJpeg(int quality = DEFAULT_JPEG_QUALITY) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return pixels_.empty(); }
  Pixel At(int x, int y) const { return pixels_[Index(x, y)]; }
  Pixel& At(int x, int y) { return pixels_[Index(x, y)]; }
  std::span<const Pixel> Pixels() const { return pixels_; }
  std::span<Pixel> Pixels() { return pixels_; }

  // Both replace pixels, with (x, y) the top left corner; what falls outside is left out.
  void Fill(int x, int y, int width, int height, Pixel color);
  void Blit(const Picture& source, int x, int y);

  Picture Scaled(int width, int height) const;
  void FlipRows();

  bool operator==(const Picture&) const = default;

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

}  // namespace engine
