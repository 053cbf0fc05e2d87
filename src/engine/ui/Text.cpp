/*
 * Lays out a string and draws it as quads from a shared glyph atlas, repeating each stage only
 * when its input has changed. Reshape hands string, font and format to the layout and drops the
 * cached measurements, Layout fits the lines into the node's box, and RefreshMeshes rebuilds the
 * quads when the mesh is dirty or the scale, colour or atlas generation differs. Draw runs through
 * all three, while the preferred sizes need only Reshape. The text and format setters therefore do
 * no more than store a value and raise text_changed_.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/font/GlyphAtlas.h"
#include "engine/font/TextMesh.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/scene/Attributes.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// While a text grows or shrinks from frame to frame, its glyphs are stretched this far before new ones are made.
constexpr float MOST_MAGNIFIED = 1.15f;
constexpr float MOST_REDUCED = 0.7f;
// Scales closer than this differ only by rounding.
constexpr float SAME_SCALE = 1e-4f;
// Italics, accents and shadows reach out of the lines by less than this many ems.
constexpr float OVERHANG = 1;

// The tolerance is relative to b: at a scale of 2 it is 0.0002.
bool IsSameScale(float a, float b) { return std::abs(a - b) <= SAME_SCALE * b; }

// Upright text starts on a whole pixel, which puts every glyph's texels squarely on the display's.
Affine Snapped(Affine transform) {
  // Rotated or slanted text keeps its exact origin.
  if (transform.x.y == 0 && transform.y.x == 0) {
    transform.origin = {std::floor(transform.origin.x + 0.5f), std::floor(transform.origin.y + 0.5f)};
  }
  return transform;
}

}  // namespace

// A label should not take the clicks meant for what lies under it.
Text::Text() { SetPointerTarget(false); }

void Text::SetText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  text_changed_ = true;
}

void Text::SetFontSize(int size) {
  TextFormat format = format_;
  format.size = static_cast<float>(std::max(size, 0));
  SetFormat(format);
}

void Text::SetLineSpacing(float spacing) {
  TextFormat format = format_;
  format.line_spacing = spacing;
  SetFormat(format);
}

void Text::SetAlignment(TextAlignment alignment) {
  TextFormat format = format_;
  format.alignment = alignment;
  SetFormat(format);
}

// The |= preserves a change that is still waiting for Reshape; a plain assignment would lose it
// when an equal format is set afterwards.
void Text::SetFormat(const TextFormat& format) { text_changed_ |= std::exchange(format_, format) != format; }

void Text::Reshape() {
  const Font* font = GetFont();
  if (!font) font = Font::Default();
  const uint32_t font_id = font ? font->Id() : 0;
  // The font's id is compared on each call, so a different font is noticed even when no setter
  // raised the flag. Id 0 stands for no font at all.
  if (!text_changed_ && font_id == shaped_font_id_) return;
  text_changed_ = false;
  shaped_font_id_ = font_id;
  layout_.SetText(text_, font, format_);
  // Emptying this makes the next Layout place the lines and mark the mesh dirty even if the box is
  // the same.
  placed_in_.reset();
  preferred_width_.reset();
  measured_.reset();
}

const TextLayout& Text::Layout() {
  Reshape();
  const Rect box = GetNode().LocalRect();
  if (placed_in_ != box) {
    placed_in_ = box;
    layout_.Place(box);
    MarkMeshDirty();
  }
  return layout_;
}

float Text::PreferredWidth() {
  Reshape();
  if (!preferred_width_) preferred_width_ = layout_.PreferredWidth();
  return *preferred_width_;
}

float Text::PreferredHeight() {
  Reshape();
  const float width = GetNode().Size().x;
  // The height is kept with the width it was measured for, and a new width measures it again.
  if (!measured_ || measured_->x != width) measured_ = Vec2(width, layout_.PreferredHeight(width));
  return measured_->y;
}

std::optional<Rect> Text::Extent() {
  const Rect& lines = Layout().Bounds();
  const Vec2 margin(OVERHANG * format_.size);
  return Rect{lines.min - margin, lines.max + margin};
}

// Exact after a single change, such as a new window size, and as soon as an animation comes to rest.
float Text::RasterScale(float display_scale) {
  // Old glyphs are stretched only when the scale has changed in two calls running. From glyphs
  // built for 1, the scales 1.1, 1.2, 1.2 give 1.1 (first change, exact), 1.1 (animating and
  // within 1.265) and 1.2 (at rest). Each call alters this memory, so it belongs once in each
  // refresh.
  const bool scaling = !IsSameScale(std::exchange(last_display_scale_, display_scale), display_scale);
  const bool animating = std::exchange(was_scaling_, scaling) && scaling;
  const float built_for = look_.pixels_per_unit;
  const bool close = display_scale <= built_for * MOST_MAGNIFIED && display_scale >= built_for * MOST_REDUCED;
  return IsSameScale(built_for, display_scale) || (animating && close) ? built_for : display_scale;
}

void Text::RefreshMeshes(float display_scale) {
  // Comes first because it may mark the mesh dirty, which the test below has to see.
  const TextLayout& layout = Layout();
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  atlas.MakeRoom();
  // Alpha is left out of the look and reaches the glyphs through Draw's tint, so a fade does not
  // rebuild them.
  const Look look{RasterScale(display_scale), Pixel::From(GetColor().WithAlpha(1)), atlas.Generation()};
  if (!TakeMeshDirty() && look == look_) return;
  look_ = look;
  glyphs_.Clear();
  AddGlyphQuads(layout, look.pixels_per_unit, look.color, atlas, glyphs_);
  ApplyEffects(glyphs_);
  pictures_.Clear();
  AddPictureQuads(layout, pictures_);
}

void Text::Draw(DrawList& list, const Affine& to_pixels, Color tint) {
  const Material* material = GetMaterial();
  if (material) tint = tint * material->GetColor();
  tint.a *= Alpha();
  const float display_scale = Length(to_pixels.y);
  // The form !(x > 0) also stops NaN, for which x <= 0 would be false.
  if (text_.empty() || !(tint.a > 0) || !(display_scale > 0) || std::isinf(display_scale)) return;

  RefreshMeshes(display_scale);
  const Affine transform = Snapped(to_pixels);
  if (!pictures_.Empty() && material) {
    // Without a material that has this texture the pictures are left out, but the glyphs are still
    // drawn.
    if (Texture* icons = material->GetTexture("_IconTex")) list.Add(pictures_, transform, tint, icons);
  }
  list.AddGlyphs(glyphs_, transform, tint, GlyphAtlas::Shared().Sheet());
}

void Text::Load(const Attributes& attributes) {
  Graphic::Load(attributes);
  attributes.Read("text", text_);
  attributes.Read("font", font_);
  attributes.Read("font-size", format_.size);
  attributes.Read("min-font-size", format_.min_size);
  attributes.Read("line-spacing", format_.line_spacing);
  attributes.Read("wrap", format_.wrap);
  attributes.Read("truncate", format_.truncate);
  attributes.Read("rich", format_.rich);
  attributes.Read("bold", format_.bold);
  attributes.Read("italic", format_.italic);
  attributes.Read("lining-figures", format_.lining_figures);
  attributes.Read("align", format_.alignment,
                  {{"top-left", TextAlignment::UpperLeft},
                   {"top", TextAlignment::UpperCenter},
                   {"top-right", TextAlignment::UpperRight},
                   {"left", TextAlignment::MiddleLeft},
                   {"center", TextAlignment::MiddleCenter},
                   {"right", TextAlignment::MiddleRight},
                   {"bottom-left", TextAlignment::LowerLeft},
                   {"bottom", TextAlignment::LowerCenter},
                   {"bottom-right", TextAlignment::LowerRight}});
  // The fields above were written past the setters, so the flag has to be raised here.
  text_changed_ = true;
}

}  // namespace engine
