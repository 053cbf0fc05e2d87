// A picture that can be drawn. It needs no graphics context: the renderer uploads it when it is first drawn.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/Picture.h"

namespace engine {

// Texture coordinates run from (0, 0) at the bottom left to (1, 1) at the top right.
class Texture : public Asset {
 public:
  // Keeps the bytes of a picture file and decodes them when they are needed. Null when they are not a picture.
  static std::unique_ptr<Texture> FromEncoded(std::string name, std::string bytes);
  Texture(std::string name, Picture picture);

  int Width() const { return size_.width; }
  int Height() const { return size_.height; }
  Vec2 Size() const { return {static_cast<float>(size_.width), static_cast<float>(size_.height)}; }

  // Decodes now, with the mipmaps, so that the first draw need not. A worker may call it before it hands the texture
  // over.
  void Preload();
  // Replaces the pixels, at any size. Cheap enough for every frame of a film.
  void Update(Picture picture);
  // A copy of the pixels; empty when they cannot be decoded.
  virtual Picture ToPicture() const;

  // Whether coordinates outside 0..1 repeat the picture instead of stretching its edge.
  bool Repeats() const { return repeats_; }
  void SetRepeats(bool repeats);

  // Known once the pixels have been decoded: every one of them is opaque. Until then, and for a film, false.
  bool IsOpaque() const { return opaque_; }

  // Unique for the whole run, unlike the address.
  uint64_t Id() const { return id_; }
  // Differs whenever the contents do.
  uint64_t Version() const { return version_; }

 protected:
  Texture(std::string name, PictureSize size);

  PictureSize size_;
  uint64_t version_ = 1;

 private:
  friend class TextureStore;

  // Premultiplied pixels for the graphics card, then their mipmaps unless the texture changes like a film. Decoded
  // ones are given away, since the file can make them again. Never empty; its first picture is, when there is nothing.
  std::vector<Picture> TakeLevels();

  uint64_t id_;
  std::string encoded_;
  std::vector<Picture> decoded_;  // from `encoded_`, as TakeLevels() gives them, until they are uploaded
  Picture picture_;               // for a texture that has no file
  bool repeats_ = false;
  bool updated_ = false;
  // Written by whichever thread decodes.
  std::atomic<bool> opaque_ = false;
};

}  // namespace engine
