#include "engine/font/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr int SUBPIXELS = 64;
constexpr int SIZE_STEPS_PER_PIXEL = 4;
// An imitated bold adds this fraction of the size to each stroke; an imitated italic leans by about 12 degrees.
constexpr int BOLD_DIVISOR = 32;
constexpr FT_Matrix SLANT{0x10000, 0x3600, 0, 0x10000};

// Small text needs glyphs at fractions of a pixel to be evenly spaced; large text would only fill the sheet with them.
int ShiftSteps(float pixel_size) { return pixel_size < 24 ? 4 : pixel_size < 56 ? 2 : 1; }

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
  static GlyphAtlas atlas;
  return atlas;
}

size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
  return uint64_t{key.face} << 44 ^ uint64_t { key.size } << 26 ^ uint64_t { key.index } << 9 ^ key.shift << 2 ^
         key.embolden << 1 ^ static_cast<unsigned>(key.slant);
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(const StyledFace& face, uint32_t index, float pixel_size, float shift) {
  const auto size_steps = std::lround(std::clamp(pixel_size, 1.0f, MAX_PIXEL_SIZE) * SIZE_STEPS_PER_PIXEL);
  const int shift_steps = ShiftSteps(pixel_size);
  const Key key{
      face.face->Id(),
      index,
      static_cast<uint32_t>(size_steps * SUBPIXELS / SIZE_STEPS_PER_PIXEL),
      static_cast<uint8_t>(static_cast<int>(shift * static_cast<float>(shift_steps)) * SUBPIXELS / shift_steps),
      face.embolden,
      face.slant};
  const auto [entry, added] = glyphs_.try_emplace(key);
  if (added) entry->second = Rasterise(*face.face, key);
  return entry->second;
}

GlyphAtlas::Glyph GlyphAtlas::Rasterise(FontFace& face, const Key& key) {
  constexpr FT_UInt DOTS_PER_INCH = 72;  // at which a point is a pixel
  const FT_Face outlines = face.Outlines();
  // Light hinting sharpens horizontal strokes and leaves widths alone, so the layout holds at every size.
  if (!outlines || FT_Set_Char_Size(outlines, 0, key.size, DOTS_PER_INCH, DOTS_PER_INCH) != 0 ||
      FT_Load_Glyph(outlines, key.index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
    return {};
  }
  const FT_GlyphSlot slot = outlines->glyph;
  if (key.embolden) FT_Outline_EmboldenXY(&slot->outline, key.size / BOLD_DIVISOR, key.size / BOLD_DIVISOR / 2);
  if (key.slant) FT_Outline_Transform(&slot->outline, &SLANT);
  FT_Outline_Translate(&slot->outline, key.shift, 0);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.width == 0 || slot->bitmap.rows == 0) return {};

  const int width = static_cast<int>(slot->bitmap.width);
  const int height = static_cast<int>(slot->bitmap.rows);
  const auto place = sheet_.Insert(width, height, slot->bitmap.buffer, slot->bitmap.pitch);
  if (!place) return {};
  // The sheet's empty margin is drawn too, which keeps the edges of turned or scaled text smooth.
  const int left = slot->bitmap_left;
  const int top = slot->bitmap_top;
  return {.pixels = {{left - 1, top - height - 1}, {left + width + 1, top + 1}},
          .texels = {{place->x - 1, place->y + height + 1}, {place->x + width + 1, place->y - 1}}};
}

void GlyphAtlas::MakeRoom() {
  const bool new_frame = std::exchange(frame_, Time::Frame()) != Time::Frame();
  if (new_frame && sheet_.UsedHeight() > GlyphSheet::MAX_HEIGHT / 2) Clear();
}

void GlyphAtlas::Clear() {
  glyphs_.clear();
  sheet_.Clear();
  rebuilt.Emit();
}

}  // namespace engine
