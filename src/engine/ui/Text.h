// A graphic that shows rich text, sharp at whatever size it has on the display.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/font/Font.h"
#include "engine/font/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Tags: <b> <i> <size=40> <color=#rrggbbaa> <material=0> and <quad size=34 x=0 y=0 width=1 height=1 />. A quad shows
// that part of the "_IconTex" of the text's material. The text's alpha and its material's "_Color" apply to everything.
//
// The layout is brought up to date whenever it is asked about, also while the node is hidden. Its positions are in
// the node's own space: canvas units from the pivot, y up.
class Text : public Graphic {
 public:
  Text();

  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);

  // Null when it has none of its own; it is then drawn in Font::Default().
  Font* GetFont() const { return font_.Get(); }
  void SetFont(Font* font) { font_ = font; }

  int FontSize() const { return static_cast<int>(format_.size); }
  void SetFontSize(int size);
  // Lines are LINE_HEIGHT_PER_SIZE x the font size x this apart.
  float LineSpacing() const { return format_.line_spacing; }
  void SetLineSpacing(float spacing);
  TextAlignment Alignment() const { return format_.alignment; }
  void SetAlignment(TextAlignment alignment);
  // The rest: wrapping, shrinking to fit, bold and so on.
  const TextFormat& Format() const { return format_; }
  void SetFormat(const TextFormat& format);

  // See TextLayout. The references last until the text or its rectangle next changes.
  const TextLayout& Layout();
  const std::vector<TextLine>& Lines() { return Layout().Lines(); }
  const std::vector<TextCharacter>& Characters() { return Layout().Characters(); }

  // Without wrapping; and wrapped at the node's present width.
  float PreferredWidth() override;
  float PreferredHeight() override;

  std::optional<Rect> Extent() override;
  void Draw(DrawList& list, const Affine& to_pixels, Color tint) override;
  void Load(const Attributes& attributes) override;

 protected:
  // Draw compares the colour itself, so that a fade rebuilds nothing.
  void OnColorChanged() override {}

 private:
  // What the meshes were built for.
  struct Look {
    float pixels_per_unit = 0;
    Pixel color;
    uint64_t atlas_generation = 0;
    bool operator==(const Look&) const = default;
  };

  void Reshape();
  float RasterScale(float display_scale);
  void RefreshMeshes(float display_scale);

  std::string text_;
  AssetLink<Font> font_;
  TextFormat format_;

  TextLayout layout_;
  bool text_changed_ = true;
  uint32_t shaped_font_id_ = 0;
  std::optional<Rect> placed_in_;
  std::optional<float> preferred_width_;
  std::optional<Vec2> measured_;  // a width, and the height needed at that width

  Mesh glyphs_;
  Mesh pictures_;
  Look look_;
  float last_display_scale_ = 0;
  bool was_scaling_ = false;
};

}  // namespace engine
