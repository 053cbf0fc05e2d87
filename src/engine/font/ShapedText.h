// The glyphs of a text and the places where its lines may break. All measures are in ems, so one shaping serves every
// size and width.
#pragma once

#include <string>
#include <vector>

#include "engine/font/Font.h"
#include "engine/font/StyledText.h"

namespace engine {

class ShapedText {
 public:
  struct Glyph {
    StyledFace face;
    uint32_t index = 0;
    int unit = 0;   // the first of its cluster
    Vec2 offset{};  // from the cursor at that unit
  };

  // One for each UTF-16 unit of the plain text.
  struct Unit {
    float advance = 0;  // a cluster's lies on its first unit
    bool starts_cluster = false;
    bool may_start_line = false;
    bool blank = false;  // may hang over the end of a line
  };

  // Does nothing while characters, forms and font stay the same, as they do while a text is revealed by its colours.
  void Update(const StyledText& text, const Font* font, bool lining_figures = false);

  const std::vector<Glyph>& Glyphs() const { return glyphs_; }
  const std::vector<Unit>& Units() const { return units_; }

 private:
  void FindBreaks();
  void ShapeAll(const Font* font);
  void ShapeRun(int start, int end, StyledFace face);

  std::u16string plain_;
  std::vector<Letterform> forms_;
  uint32_t font_id_ = 0;
  bool lining_figures_ = false;

  std::vector<Glyph> glyphs_;
  std::vector<Unit> units_;
};

}  // namespace engine
