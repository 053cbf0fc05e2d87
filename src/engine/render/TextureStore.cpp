/*
 * Keeps one copy on the card for each texture id and uploads it again when the texture's version
 * differs from the one recorded with the copy. Drawing goes through Bind, which finds or makes the
 * entry, stamps it with the current frame and refreshes it if it is stale. FreeUnused advances
 * that frame count and uses the stamps to choose which copies go when they exceed the budget.
 * Glyphs have a surface and a texture unit of their own, and are updated by rows.
 */
#include "engine/render/TextureStore.h"

#include <algorithm>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/GlyphSheet.h"
#include "engine/render/Mipmaps.h"
#include "engine/render/Programs.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

void SetWrap(GLint mode) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

}  // namespace

Surface::Surface() {
  glGenTextures(1, &texture_);
  Bind();
  // The GL default for minifying reads mipmaps; a surface with only level 0 would then be
  // incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, SMALLEST_MIPMAP);
  SetWrap(GL_CLAMP_TO_EDGE);
}

Surface::~Surface() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

void Surface::Resize(PictureSize size, GLenum format) {
  Bind();
  // The bind comes before this return because callers upload straight afterwards. Only the size is
  // compared, so a surface has to keep to one format.
  if (std::exchange(size_, size) == size) return;
  glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, size.width, size.height, 0, format,
               GL_UNSIGNED_BYTE, nullptr);
}

void Surface::Target() {
  const bool first_time = framebuffer_ == 0;
  if (first_time) glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // Once is enough: the attachment names the texture, not its storage, so it outlasts a later
  // Resize.
  if (first_time) glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  glViewport(0, 0, size_.width, size_.height);
}

// The reference stays valid while other entries are added, since an unordered_map does not move
// its elements, but not once FreeUnused erases this one.
TextureStore::Entry& TextureStore::EntryOf(Texture& texture) {
  const auto [entry, added] = entries_.try_emplace(texture.Id());
  if (added) entry->second.source = &texture;
  entry->second.used = frame_;
  return entry->second;
}

Surface& TextureStore::SurfaceOf(Texture& texture) { return EntryOf(texture).surface; }

Surface* TextureStore::Find(const RenderTexture& texture) {
  const auto entry = entries_.find(texture.Id());
  return entry == entries_.end() || entry->second.surface.Size().width == 0 ? nullptr : &entry->second.surface;
}

bool TextureStore::Bind(Texture& texture) {
  Entry& entry = EntryOf(texture);
  Surface& surface = entry.surface;
  // A new surface has version 0 and textures start at 1, so the first bind uploads. A render
  // texture is painted on the card and has nothing to upload.
  if (surface.version != texture.Version() && !dynamic_cast<RenderTexture*>(&texture)) Upload(texture, entry);
  surface.Bind();
  return surface.Size().width > 0;
}

void TextureStore::Upload(Texture& texture, Entry& entry) {
  Surface& surface = entry.surface;
  const std::vector<Picture> levels = texture.TakeLevels();
  const Picture& picture = levels.front();
  // Recorded even for an empty picture, so that one that cannot be decoded is not tried again at
  // every draw.
  surface.version = texture.Version();
  surface.Resize({picture.Width(), picture.Height()});
  entry.bytes = 0;
  // Levels of 4x4, 2x2 and 1x1 count 64 + 16 + 4 = 84 bytes. The 64-bit factor comes first so that
  // the product cannot overflow an int.
  for (const Picture& level : levels) entry.bytes += int64_t{4} * level.Width() * level.Height();
  if (picture.Empty()) return;
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture.Width(), picture.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                  picture.Pixels().data());
  for (GLint level = 1; level < static_cast<GLint>(levels.size()); ++level) {
    const Picture& smaller = levels[level];
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, smaller.Width(), smaller.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 smaller.Pixels().data());
  }
  SetWrap(texture.Repeats() ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  // Only up to the levels given, which may stop short of the smallest for a tiny picture.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()) - 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels.size() > 1 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  ++uploads_;
}

void TextureStore::Bind(GlyphSheet& sheet) {
  glActiveTexture(GL_TEXTURE0 + UNIT_GLYPHS);
  GlyphSheet::Rows rows = sheet.TakeChangedRows();
  const PictureSize size{GlyphSheet::WIDTH, sheet.Height()};
  // Another sheet, a new generation or a new size makes the old contents useless, so all rows are
  // sent. Otherwise rows {10, 14} send four, 10 to 13.
  if (glyph_source_ != &sheet || glyphs_.version != sheet.Generation() || glyphs_.Size() != size) {
    rows = {0, size.height};
  }
  glyph_source_ = &sheet;
  glyphs_.version = sheet.Generation();
  glyphs_.Resize(size, GL_RED);
  if (rows.first < rows.after) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, size.width, rows.after - rows.first, GL_RED, GL_UNSIGNED_BYTE,
                    sheet.Row(rows.first));
    ++uploads_;
  }
  // Surfaces bind to the active unit, so without this the next picture would replace the glyphs.
  glActiveTexture(GL_TEXTURE0 + UNIT_PICTURE);
}

void TextureStore::FreeUnused(const DrawList& list, int64_t budget_bytes, uint64_t idle_frames) {
  std::erase_if(entries_, [](const auto& entry) { return !entry.second.source; });
  const uint64_t frame = ++frame_;
  for (const DrawList::Batch& batch : list.Batches()) {
    if (!batch.texture) continue;
    // Looked up without adding, so a texture that has not been uploaded gets no empty entry here.
    const auto entry = entries_.find(batch.texture->Id());
    if (entry != entries_.end()) entry->second.used = frame;
  }
  int64_t held = HeldBytes();
  if (held <= budget_bytes) return;
  unused_.clear();
  for (const auto& [id, entry] : entries_) {
    // Zero bytes marks a painted copy, which must stay. With `idle_frames` 3 at frame 10, a copy
    // last used in frame 6 may go and one from frame 7 stays.
    if (entry.bytes > 0 && entry.used + idle_frames < frame) unused_.emplace_back(entry.used, id);
  }
  std::ranges::sort(unused_);
  for (const auto& [used, id] : unused_) {
    if (held <= budget_bytes) break;
    const auto entry = entries_.find(id);
    held -= entry->second.bytes;
    entries_.erase(entry);
  }
}

int64_t TextureStore::HeldBytes() const {
  int64_t held = 0;
  for (const auto& [id, entry] : entries_) held += entry.bytes;
  return held;
}

}  // namespace engine
