// Breaks a text into lines and places its characters in a box. It works in canvas units, so lines break at the same
// words in a window of any size.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/font/ShapedText.h"
#include "engine/font/StyledText.h"

namespace engine {

// The height of a line as a multiple of its font size, whatever the face: a fallback face never moves a line.
inline constexpr float LINE_HEIGHT_PER_SIZE = 1.25f;

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct TextFormat {
  float size = 32;
  float min_size = 0;  // above 0, the text shrinks as far as this to fit its box
  float line_spacing = 1;
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool wrap = true;
  bool truncate = false;  // lines below the box are not drawn, except the first
  bool rich = true;
  bool bold = false;
  bool italic = false;
  // Figures of capital height, where numbers must be read; a face's own, such as old-style ones, otherwise.
  bool lining_figures = false;
  bool operator==(const TextFormat&) const = default;
};

struct TextLine {
  int start = 0;  // in UTF-16 units of the source, tags included
  float top = 0;
  float height = 0;  // without the line spacing
  float width = 0;   // without blanks at the end
};

struct TextCharacter {
  Vec2 position{};  // the cursor before it: its left edge and the top of its line
  float width = 0;  // 0 for the units of a tag, and for all but the first of a cluster
};

class TextLayout {
 public:
  // Where a unit of the plain text is drawn.
  struct Pen {
    Vec2 baseline{};
    float size = 0;
    float middle = 0;  // the y on which inline pictures are centred
  };

  // With no font the characters take no room. The font must outlive any use of `Shaped`.
  void SetText(std::string_view text, const Font* font, const TextFormat& format);
  // Fills in all that follows. The box's space is the space of every position.
  void Place(const Rect& box);

  // At least one. A line feed at the very end starts no further line.
  const std::vector<TextLine>& Lines() const { return lines_; }
  // One for each UTF-16 unit of the source, tags included, and one more for the cursor at the end.
  const std::vector<TextCharacter>& Characters() const { return characters_; }
  // Smaller than the format's size when the text shrank to fit.
  float FittedSize() const { return format_.size * scale_; }
  // Around the lines.
  const Rect& Bounds() const { return bounds_; }

  // Both at the format's full size, and without need of `Place`. Unwrapped, and wrapped at `width`.
  float PreferredWidth() const;
  float PreferredHeight(float width) const;

  const StyledText& Styled() const { return styled_; }
  const ShapedText& Shaped() const { return shaped_; }
  // Truncation leaves the last units without one.
  const std::vector<Pen>& Pens() const { return pens_; }

 private:
  // A line of the plain text.
  struct Row {
    int start = 0;
    int end = 0;
    float width = 0;
    float text_size = 0;
    float height = 0;
    bool splits_word = false;
  };

  struct Extent {
    Vec2 size{};
    bool splits_word = false;
  };

  float SizeAt(int unit, float scale) const;
  Row BreakRow(int start, float width, float scale) const;
  void MeasureRow(Row& row, float scale) const;
  float Leading(const Row& row) const;
  Extent Measure(float width, float scale) const;
  float FitScale(Vec2 room) const;
  void PlaceRow(const Row& row, Vec2 top_left, bool drawn);

  TextFormat format_;
  StyledText styled_;
  ShapedText shaped_;

  float scale_ = 1;
  Rect bounds_;
  std::vector<TextLine> lines_;
  std::vector<TextCharacter> characters_;
  std::vector<Pen> pens_;
};

}  // namespace engine
