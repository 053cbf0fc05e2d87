/*
 * Builds the quads for a placed layout, one pass for glyphs and one for inline pictures. Both look
 * up the pen and the colour of a unit of the plain text, and stop at the first unit without a pen,
 * since truncation cuts only the end.
 */
#include "engine/font/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/font/GlyphAtlas.h"
#include "engine/font/TextLayout.h"

namespace engine {
namespace {

// Markup wraps its pictures in <color=#0000FF00>. That marks a picture on show; any other clear colour hides it.
constexpr Pixel PICTURE_MARK{0, 0, 255, 0};

}  // namespace

void AddGlyphQuads(const TextLayout& layout, float pixels_per_unit, Pixel color, GlyphAtlas& atlas, Mesh& mesh) {
  for (const ShapedText::Glyph& shaped : layout.Shaped().Glyphs()) {
    if (shaped.unit >= std::ssize(layout.Pens())) break;
    const TextLayout::Pen& pen = layout.Pens()[shaped.unit];
    const Pixel ink = layout.Styled().colors[shaped.unit].value_or(color);
    // The test on size also keeps the division below from meeting a zero.
    if (ink.a == 0 || !(pen.size > 0)) continue;

    const float scale = std::min(pixels_per_unit, GlyphAtlas::MAX_PIXEL_SIZE / pen.size);
    const Vec2 exact = (pen.baseline + shaped.offset * pen.size) * scale;
    if (!std::isfinite(exact.x + exact.y)) continue;
    // The atlas gets the fraction of x, while y is rounded: a cursor at (10.3, 5.6) draws from
    // pixel (10, 6) with a shift of 0.3.
    const Vec2 whole{std::floor(exact.x), std::floor(exact.y + 0.5f)};
    const GlyphAtlas::Glyph& glyph = atlas.Get(shaped.face, shaped.index, pen.size * scale, exact.x - whole.x);
    if (glyph.pixels.IsEmpty()) continue;
    // Divided by the same scale, the whole pixels return to the layout's units.
    mesh.AddQuad({(whole + glyph.pixels.min) / scale, (whole + glyph.pixels.max) / scale}, glyph.texels, ink);
  }
}

void AddPictureQuads(const TextLayout& layout, Mesh& mesh) {
  for (const InlineQuad& quad : layout.Styled().quads) {
    if (quad.unit >= std::ssize(layout.Pens())) break;
    const TextLayout::Pen& pen = layout.Pens()[quad.unit];
    const Pixel ink = layout.Styled().colors[quad.unit].value_or(PICTURE_MARK);
    // Untagged and marked pictures are opaque; a colour with alpha 128 makes one half transparent.
    const uint8_t alpha = ink == PICTURE_MARK ? 255 : ink.a;
    if (alpha == 0) continue;
    mesh.AddQuad(Rect::FromSize({pen.baseline.x, pen.middle - pen.size / 2}, Vec2(pen.size)), quad.uv,
                 {255, 255, 255, alpha});
  }
}

}  // namespace engine
