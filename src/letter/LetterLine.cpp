/*
 * Gives every row that a link covers in the laid out text an underline and a touch area.
 * SetDictionaryItems matches the shown text to the elements of the parsed line, gathers each
 * link's glyphs into one box per row, and has AddRow clone the first child of rectUnderlines and
 * of rectAreas for it. The clones start hidden until ShowRows or ShowUnderlines turns them on. The
 * text must have its final wording and layout before this, as the boxes are not updated later.
 */
#include "letter/LetterLine.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <optional>

#include "engine/core/Strings.h"
#include "engine/scene/Attributes.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "markup/ContentDisplay.h"
#include "markup/LetterParser.h"
#include "text/ProcessedRichText.h"

using namespace engine;

namespace {

// Beyond the glyphs, so that a finger need not be exact.
constexpr float AREA_MARGIN_X = 3;
constexpr float AREA_MARGIN_Y = 1;
constexpr float UNDERLINE_HEIGHT = 2;

// Marks, blanks and controls at the end of a row do not widen its underline.
bool Widens(char16_t unit) {
  // Half of a surrogate pair has a type of its own, so characters beyond 16 bits do widen the row.
  switch (u_charType(unit)) {
    case U_NON_SPACING_MARK:
    case U_SPACE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR: return false;
    default: return true;
  }
}

// For each unit of what the widget shows, the element of the line that it draws, or -1 for the tags and for breaks
// that the wrap put in. The shown text holds the same elements in the same order, with breaks added.
std::vector<int> ElementOfEachUnit(const ProcessedRichText& line, const std::string& shown_text) {
  // Walks both texts together and steps on in the line only at a match: for "ab" shown as a,
  // break, b the result is 0, -1, 1. An element of the line that is not shown would leave all
  // after it at -1.
  const ProcessedRichText shown(shown_text);
  std::vector<int> line_element(shown.ProcessedLengthInElements(), -1);
  for (int k = 0, i = 0; k < shown.ProcessedLengthInElements(); ++k) {
    if (i < line.ProcessedLengthInElements() && shown.GetElementAt(k) == line.GetElementAt(i)) line_element[k] = i++;
  }
  std::vector<int> units;
  const std::vector<int>& unit_to_shown = shown.CharacterIndexToElementIndex();
  units.reserve(unit_to_shown.size());
  for (const int k : unit_to_shown) units.push_back(k >= 0 && k < std::ssize(line_element) ? line_element[k] : -1);
  return units;
}

// Finds the last row that starts at or before the unit: with starts 0, 12 and 25, unit 11 is in
// row 0 and unit 12 in row 1.
int LineOfUnit(const std::vector<TextLine>& lines, int unit) {
  int line = 0;
  while (line + 1 < std::ssize(lines) && lines[line + 1].start <= unit) ++line;
  return line;
}

}  // namespace

void LetterLine::Load(const Attributes& attributes) {
  attributes.Read("underlines", rectUnderlines);
  attributes.Read("areas", rectAreas);
}

void LetterLine::Remap(const CloneMap& map) {
  map.Remap(rectUnderlines);
  map.Remap(rectAreas);
  // The copy lays out its own rows.
  rows_.clear();
}

// A link broken over two rows is listed twice, which keeps these indexes in step with those of
// ShowUnderlines.
std::vector<std::string> LetterLine::GetHyperlinkTargets() const {
  std::vector<std::string> targets;
  for (const LinkRow& row : rows_) targets.push_back(row.target);
  return targets;
}

void LetterLine::SetDictionaryItems(const ContentDisplay& line) {
  ClearRows();
  Text* text = GetNode().Get<Text>();
  if (!text || !line.content_ || line.documents_items_.empty()) return;

  const std::u16string shown = ToUtf16(text->GetText());
  const std::vector<int> elements = ElementOfEachUnit(*line.content_, text->GetText());
  const std::vector<TextLine>& lines = text->Lines();
  const std::vector<TextCharacter>& characters = text->Characters();
  const int units = std::min({std::ssize(elements), std::ssize(shown), std::ssize(characters)});

  for (const ContentSelectable& link : line.documents_items_) {
    std::optional<int> open_line;
    Rect box;
    for (int u = 0; u < units; ++u) {
      const int element = elements[u];
      // AfterElement is one past the link's last element. Tags and added breaks, at -1, drop out
      // here too.
      if (element < link.StartElement || element >= link.AfterElement || characters[u].width <= 0) continue;
      const int row = LineOfUnit(lines, u);
      const Vec2 cursor = characters[u].position;
      // An empty optional differs from any row, so the first glyph opens a box; a later change of
      // row closes the last box first.
      if (open_line != row) {
        if (open_line) AddRow(link.Target, box);
        open_line = row;
        const float top = lines[row].top;
        // Y grows upward: a top of -10 and a height of 24 give a box from -34 to -10.
        box = Rect{{cursor.x, top - lines[row].height}, {cursor.x + characters[u].width, top}};
      } else if (Widens(shown[u])) {
        box.max.x = std::max(box.max.x, cursor.x + characters[u].width);
      }
    }
    // The loop closes a box only when the next row begins, so the last one is added here.
    if (open_line) AddRow(link.Target, box);
  }
}

// Either clone may be absent, but the row is recorded all the same, so its target stays listed.
void LetterLine::AddRow(const std::string& target, const Rect& box) {
  LinkRow row{.target = target, .box = box};
  if (rectUnderlines && rectUnderlines->ChildCount() > 0) {
    Node& underline = rectUnderlines->Instantiate(rectUnderlines->Child(0));
    underline.SetName("HyperlinkUnderline: [" + target + "]");
    underline.SetPivot({0, 0});
    underline.SetLocalPosition(box.min);
    underline.SetSize({box.Width(), UNDERLINE_HEIGHT});
    if (Image* image = underline.Get<Image>()) {
      image->SetColor(HyperlinkColor());
      row.underline = image;
    }
    underline.SetActive(false);
  }
  if (rectAreas && rectAreas->ChildCount() > 0) {
    Node& area = rectAreas->Instantiate(rectAreas->Child(0));
    area.SetName("HyperlinkArea: [" + target + "]");
    area.SetPivot({0, 0});
    area.SetLocalPosition(box.min - Vec2{AREA_MARGIN_X, AREA_MARGIN_Y});
    // Twice the margin, as the position moved by one margin already: a box of 40 by 20 becomes 46
    // by 22, centered on the glyphs.
    area.SetSize(box.Size() + Vec2{2 * AREA_MARGIN_X, 2 * AREA_MARGIN_Y});
    if (Button* button = area.Get<Button>()) button->SetArg(target);
    area.SetActive(false);
    row.area = &area;
  }
  rows_.push_back(std::move(row));
}

void LetterLine::ClearRows() {
  for (LinkRow& row : rows_) {
    if (row.underline) row.underline->GetNode().DestroyNow();
    if (row.area) row.area->DestroyNow();
  }
  rows_.clear();
}

// Remap empties rows_ without destroying nodes, so clones copied along with their parents are
// removed here. Child 0 stays, as AddRow clones it.
void LetterLine::DropCopiedRows() {
  for (Node* parent : {rectUnderlines.Get(), rectAreas.Get()}) {
    while (parent && parent->ChildCount() > 1) parent->Child(parent->ChildCount() - 1).DestroyNow();
  }
}

void LetterLine::ShowRows(bool show) {
  for (LinkRow& row : rows_) {
    if (row.underline) row.underline->GetNode().SetActive(show);
    if (row.area) row.area->SetActive(show);
  }
}

// Leaves the touch areas alone and stops at the last row: of three rows, first 1 and count 5 reach
// rows 1 and 2.
void LetterLine::ShowUnderlines(size_t first, size_t count, bool show) {
  for (size_t i = first; i < std::min(rows_.size(), first + count); ++i) {
    if (rows_[i].underline) rows_[i].underline->GetNode().SetActive(show);
  }
}
