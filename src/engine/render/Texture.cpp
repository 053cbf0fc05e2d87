/*
 * Holds a texture's pixels either as encoded bytes, decoded on demand, or as a plain picture, and
 * hands them out as premultiplied levels. Encoded bytes are decoded by Preload, or else by
 * TakeLevels, which gives the result away and so decodes again the next time. Update switches a
 * texture to the plain form. The version rises when the pixels or the repeating change.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Mipmaps.h"

namespace engine {
namespace {

uint64_t NextId() {
  static std::atomic<uint64_t> last = 0;
  return ++last;
}

// Filtering premultiplied pixels leaves no dark or light fringe where a shape meets transparency.
Picture Premultiplied(Picture picture) {
  for (Pixel& pixel : picture.Pixels()) {
    if (pixel.a != 255) pixel = pixel.Premultiplied();
  }
  return picture;
}

bool AllOpaque(const Picture& picture) {
  return !picture.Empty() && std::ranges::all_of(picture.Pixels(), [](Pixel pixel) { return pixel.a == 255; });
}

}  // namespace

Texture::Texture(std::string name, PictureSize size) : size_(size), id_(NextId()) { SetName(std::move(name)); }

Texture::Texture(std::string name, Picture picture)
    : Texture(std::move(name), PictureSize{picture.Width(), picture.Height()}) {
  picture_ = std::move(picture);
}

std::unique_ptr<Texture> Texture::FromEncoded(std::string name, std::string bytes) {
  // Only the size is read here, so damage further on shows up at the first decode.
  const auto size = Picture::PeekSize(bytes);
  if (!size) return nullptr;
  std::unique_ptr<Texture> texture(new Texture(std::move(name), *size));
  texture->encoded_ = std::move(bytes);
  return texture;
}

void Texture::Preload() {
  if (encoded_.empty() || !decoded_.empty()) return;
  if (auto picture = Picture::Decode(encoded_)) {
    // Must run before the next line moves the pixels away.
    opaque_ = AllOpaque(*picture);
    decoded_ = WithMipmaps(Premultiplied(std::move(*picture)));
    return;
  }
  LogError("The picture \"{}\" is damaged.", Name());
  // With the bytes gone, later calls return early instead of decoding and logging again.
  encoded_.clear();
}

void Texture::Update(Picture picture) {
  size_ = {picture.Width(), picture.Height()};
  picture_ = std::move(picture);
  encoded_.clear();
  decoded_ = {};
  updated_ = true;
  opaque_ = false;
  ++version_;
}

Picture Texture::ToPicture() const {
  return encoded_.empty() ? picture_ : Picture::Decode(encoded_).value_or(Picture());
}

void Texture::SetRepeats(bool repeats) {
  if (std::exchange(repeats_, repeats) != repeats) ++version_;
}

std::vector<Picture> Texture::TakeLevels() {
  Preload();
  // A damaged picture has just lost its bytes in Preload and falls through to `picture_`.
  if (!encoded_.empty()) return std::exchange(decoded_, {});
  // A texture that has changed once, such as a film, will change again before mipmaps could pay off.
  if (updated_ || picture_.Empty()) return {Premultiplied(picture_)};
  opaque_ = AllOpaque(picture_);
  return WithMipmaps(Premultiplied(picture_));
}

}  // namespace engine
