// The renderer's copies of textures on the graphics card: made on first use, kept up to date, freed with their source.
#pragma once

#include <GLES3/gl3.h>

#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/render/Picture.h"

namespace engine {

class GlyphSheet;
class RenderTexture;
class Texture;

// A texture on the card. Its functions bind it to the active unit.
class Surface {
 public:
  Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  ~Surface();

  void Bind() const { glBindTexture(GL_TEXTURE_2D, texture_); }
  // Leaves the contents undefined when the size changes.
  void Resize(PictureSize size, GLenum format = GL_RGBA);
  // Makes it what is drawn to and read from.
  void Target();
  PictureSize Size() const { return size_; }

  // Of the contents, in the source's terms; 0 for none.
  uint64_t version = 0;

 private:
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
  PictureSize size_;
};

class TextureStore {
 public:
  // Both upload what has changed. False when there is nothing to show.
  bool Bind(Texture& texture);
  void Bind(GlyphSheet& sheet);

  Surface& SurfaceOf(Texture& texture);
  // Null when it was never painted.
  Surface* Find(const RenderTexture& texture);

  void FreeUnloaded();
  // Since the last call.
  int TakeUploadCount() { return std::exchange(uploads_, 0); }

 private:
  struct Entry {
    Watch<Texture> source;
    Surface surface;
  };

  void Upload(Texture& texture, Surface& surface);

  std::unordered_map<uint64_t, Entry> entries_;
  Surface glyphs_;
  const GlyphSheet* glyph_source_ = nullptr;
  int uploads_ = 0;
};

}  // namespace engine
