/*
 * Breaks shaped text into rows and gives every source unit a place in a box whose y axis points
 * up. SetText parses and shapes; Place then picks a scale, measures the whole text to align it,
 * and breaks it again row by row to fill the results. BreakRow takes its scale as an argument, so
 * FitScale and the preferred sizes can try a layout without touching what Place has stored.
 * Shaping is in ems and is not repeated for another scale.
 */
#include "engine/font/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Capitals and ideographs both have their middle about this many ems above the baseline.
constexpr float MIDDLE_ABOVE_BASELINE = 0.35f;
// Keeps rounding from wrapping a text in a box of exactly its own width.
constexpr float TOLERANCE = 0.01f;
constexpr float UNLIMITED = std::numeric_limits<float>::infinity();

// How much of the spare room lies to the left of the text, and above it.
Vec2 SpareRoomBefore(TextAlignment alignment) {
  const int index = static_cast<int>(alignment);
  // Relies on the order of TextAlignment, three columns by three rows: MiddleRight is 5, which
  // gives column 2 and row 1, hence (1, 0.5).
  return Vec2(index % 3, index / 3) * 0.5f;
}

}  // namespace

void TextLayout::SetText(std::string_view text, const Font* font, const TextFormat& format) {
  format_ = format;
  styled_.Parse(text, format.rich, {.bold = format.bold, .italic = format.italic});
  shaped_.Update(styled_, font, format.lining_figures);
}

float TextLayout::SizeAt(int unit, float scale) const {
  const float size = styled_.forms[unit].size;
  return (size > 0 ? size : format_.size) * scale;
}

// With units 10 wide and a width of 45, "aa bbb" reaches 50 at its second b, so the row ends at
// the last break, before the first b. A line feed belongs to the row that it ends.
TextLayout::Row TextLayout::BreakRow(int start, float width, float scale) const {
  const auto& units = shaped_.Units();
  const float limit = format_.wrap ? width + TOLERANCE : UNLIMITED;
  Row row{.start = start, .end = static_cast<int>(units.size())};
  int last_break = start;
  float x = 0;
  for (int at = start; at < row.end; ++at) {
    if (styled_.plain[at] == u'\n') {
      row.end = at + 1;
      break;
    }
    if (units[at].may_start_line) last_break = at;
    x += units[at].advance * SizeAt(at, scale);
    // Blanks may overhang, and a cluster is never cut. The first unit stays even if it is too
    // wide, so each row of a text that is not empty takes at least one unit and the callers' loops
    // come to an end.
    if (x > limit && at > start && units[at].starts_cluster && !units[at].blank) {
      // No break was found after the row's start, so the word itself is cut before this unit.
      row.splits_word = last_break == start;
      row.end = row.splits_word ? at : last_break;
    }
  }
  MeasureRow(row, scale);
  return row;
}

void TextLayout::MeasureRow(Row& row, float scale) const {
  float x = 0;
  for (int at = row.start; at < row.end; ++at) {
    const ShapedText::Unit& unit = shaped_.Units()[at];
    const float size = SizeAt(at, scale);
    x += unit.advance * size;
    if (!unit.blank) row.width = x;
    // A picture counts with its bare size, text with its line height: a picture of 30 beside text
    // of 20 gives a row of max(30, 25) = 30.
    float& largest = styled_.forms[at].quad ? row.height : row.text_size;
    largest = std::max(largest, size);
  }
  // An empty row, or one of pictures alone, is still as high as a line of ordinary text.
  if (row.text_size == 0) row.text_size = format_.size * scale;
  row.height = std::max(row.height, row.text_size * LINE_HEIGHT_PER_SIZE);
}

// What the line spacing adds below a row.
float TextLayout::Leading(const Row& row) const {
  return (format_.line_spacing - 1) * row.text_size * LINE_HEIGHT_PER_SIZE;
}

TextLayout::Extent TextLayout::Measure(float width, float scale) const {
  Extent extent;
  for (int start = 0;;) {
    const Row row = BreakRow(start, width, scale);
    extent.size = {std::max(extent.size.x, row.width), extent.size.y + row.height};
    extent.splits_word |= row.splits_word;
    start = row.end;
    // Tested after the first row, so empty text measures one line high, and before the leading, so
    // none is added below the last row.
    if (start == std::ssize(styled_.plain)) return extent;
    extent.size.y += Leading(row);
  }
}

float TextLayout::PreferredWidth() const { return Measure(UNLIMITED, 1).size.x; }
float TextLayout::PreferredHeight(float width) const { return Measure(width, 1).size.y; }

// Whole steps of size keep like labels alike, and the number of rasterised sizes small.
float TextLayout::FitScale(Vec2 room) const {
  if (!(format_.min_size > 0 && format_.min_size < format_.size)) return 1;
  // With size 32 and min_size 20 this tries 32, 31 and so on down to 21. If none fits, 20 is taken
  // unmeasured, and the text may still overflow.
  for (int step = 0; format_.size - static_cast<float>(step) > format_.min_size; ++step) {
    const float scale = 1 - static_cast<float>(step) / format_.size;
    const Extent extent = Measure(room.x, scale);
    if (!extent.splits_word && extent.size.x <= room.x + TOLERANCE && extent.size.y <= room.y + TOLERANCE) return scale;
  }
  return format_.min_size / format_.size;
}

void TextLayout::Place(const Rect& box) {
  lines_.clear();
  characters_.clear();
  pens_.clear();
  scale_ = FitScale(box.Size());

  const Vec2 before = SpareRoomBefore(format_.alignment);
  const Vec2 size = Measure(box.Width(), scale_).size;
  // A truncated text that is too high counts as just filling the box, so it starts at the top
  // whatever the alignment. Without truncation the spare room turns negative, and a text aligned
  // to the bottom rises above the box.
  const float height = format_.truncate ? std::min(size.y, std::max(box.Height(), 0.0f)) : size.y;
  float top = box.max.y - (box.Height() - height) * before.y;
  bounds_ = Rect::FromSize({box.min.x + (box.Width() - size.x) * before.x, top - size.y}, size);

  int start = 0;
  do {
    const Row row = BreakRow(start, box.Width(), scale_);
    // As many pens as units before this row means that no earlier row was dropped. Once one is,
    // the rest are too, so the pens always cover an unbroken run from the start of the text.
    const bool drawn =
        !format_.truncate || start == 0 || (std::ssize(pens_) == start && top - row.height >= box.min.y - TOLERANCE);
    PlaceRow(row, {box.min.x + (box.Width() - row.width) * before.x, top}, drawn);
    top -= row.height + Leading(row);
    start = row.end;
  } while (start < std::ssize(styled_.plain));
}

void TextLayout::PlaceRow(const Row& row, Vec2 top_left, bool drawn) {
  lines_.push_back({static_cast<int>(characters_.size()), top_left.y, row.height, row.width});
  const float middle = top_left.y - row.height / 2;
  const float baseline = middle - MIDDLE_ABOVE_BASELINE * row.text_size;
  Vec2 cursor = top_left;
  // `characters_` is indexed by source unit, so the units of a tag are filled in with no width at
  // the cursor. For "a<b>c", entries 1 to 3 lie between the two letters.
  const auto pass_tags_until = [&](int source_index) { characters_.resize(source_index, {cursor, 0}); };

  for (int at = row.start; at < row.end; ++at) {
    const float size = SizeAt(at, scale_);
    const float width = shaped_.Units()[at].advance * size;
    pass_tags_until(styled_.source_index[at]);
    characters_.push_back({cursor, width});
    if (drawn) pens_.push_back({{cursor.x, baseline}, size, middle});
    cursor.x += width;
  }

  // A tag at a wrap stays on the upper line, so that a link which ends there does not reach into the next.
  if (row.end == std::ssize(styled_.plain)) {
    // This case comes first because an empty row has no last unit for the next test to look at.
    pass_tags_until(styled_.source_length + 1);
  } else if (styled_.plain[row.end - 1] != u'\n') {
    pass_tags_until(styled_.source_index[row.end]);
  }
}

}  // namespace engine
