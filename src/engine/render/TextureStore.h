// The renderer's copies of textures on the graphics card: made on first use, kept up to date, freed with their source
// or once they have gone unused while the copies hold more than a budget.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Picture.h"

namespace engine {

class DrawList;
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

  // Called before each frame is drawn from `list`. Frees the copies of textures whose source has gone, then, while the
  // copies hold more than `budget_bytes`, those of pictures that the last `idle_frames` lists have not shown, the
  // longest unshown first; they are made again when they are next drawn. What a list shows counts as shown whether or
  // not its part of the window is redrawn.
  void FreeUnused(const DrawList& list, int64_t budget_bytes, uint64_t idle_frames);
  // Of the copies of pictures, not counting render textures or the glyphs.
  int64_t HeldBytes() const;
  // Since the last call.
  int TakeUploadCount() { return std::exchange(uploads_, 0); }

 private:
  struct Entry {
    Watch<Texture> source;
    Surface surface;
    int64_t bytes = 0;  // uploaded; a render texture's copy is painted, and cannot be made again from a source
    uint64_t used = 0;
  };

  Entry& EntryOf(Texture& texture);
  void Upload(Texture& texture, Entry& entry);

  std::unordered_map<uint64_t, Entry> entries_;
  uint64_t frame_ = 0;
  std::vector<std::pair<uint64_t, uint64_t>> unused_;  // last used and id, kept so that a frame allocates nothing
  Surface glyphs_;
  const GlyphSheet* glyph_source_ = nullptr;
  int uploads_ = 0;
};

}  // namespace engine
