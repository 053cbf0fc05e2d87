/*
 * Keeps a column of line widgets and stacks them downwards by measured height. Load first matches
 * the number of widgets to the display lines, then styles them, then wraps and places them, since
 * heights depend on both style and wrapping. What later calls need of each line stays in shapes_,
 * which runs parallel to lines_. A performance then pages by switching the Text components on and
 * off with ShowPage, and TuneAreaPos stacks the shown lines again around the middle of the screen.
 * LINE_HEIGHT and PARAGRAPH_GAP are shared state that HeightOf rewrites as it goes.
 */
#include "letter/LineColumn.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/Node.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "letter/LetterLine.h"
#include "text/LocalizedText.h"
#include "text/ProcessedRichText.h"

using namespace engine;

namespace {

constexpr std::string_view CONTENT_TAG = "LETTER_CONTENT";
// The room above the first line and below the last one.
constexpr float AREA_MARGIN = -LineColumn::AREA_TOP;

// The style key of a line: no font gives LETTER_CONTENT, and a font "abc" gives
// LETTER_CONTENT_ABC. The lambda takes unsigned char because toupper is undefined for negative
// values.
std::string TagOf(const ContentDisplay& cd) {
  if (cd.font_.empty()) return std::string(CONTENT_TAG);
  std::string font = cd.font_;
  std::ranges::transform(font, font.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return std::string(CONTENT_TAG) + "_" + font;
}

}  // namespace

LineColumn::LineColumn(Node& template_line) : LineColumn(template_line, Style{}) {}

LineColumn::LineColumn(Node& template_line, Style style, int spare_lines)
    : style_(style), area_(template_line.Parent()) {
  lines_.push_back(Wrap(template_line));
  for (int i = 0; i < spare_lines; ++i) {
    Node& spare = area_->Instantiate(template_line);
    if (auto* copy = spare.Get<LetterLine>()) copy->DropCopiedRows();
    spare.SetActive(false);
    pool_.emplace_back(&spare);
  }
}

LineColumn::~LineColumn() = default;

LineColumn::Line LineColumn::Wrap(Node& node) const {
  return {.node = &node,
          .text = &node.Require<Text>(),
          .localized = node.Get<LocalizedText>(),
          .letter_line = node.Get<LetterLine>(),
          .shadow = node.Get<Shadow>()};
}

void LineColumn::SetDefaultLineHeight(float line_height) {
  default_line_height_ = line_height;
  LINE_HEIGHT = PARAGRAPH_GAP = line_height;
}

// Takes widgets from the pool before copying the template, and returns surplus ones from the back.
// The count is held at 1 or more, so lines_.front() is there to copy from.
void LineColumn::Fit(int count) {
  count = std::max(count, 1);
  while (std::ssize(lines_) < count) {
    Ref<Node> node;
    // Pooled references that test empty are dropped until a usable one turns up.
    while (!pool_.empty() && !node) {
      node = pool_.back();
      pool_.pop_back();
    }
    if (!node) {
      node = &area_->Instantiate(*lines_.front().node);
      if (auto* copy = node->Get<LetterLine>()) copy->DropCopiedRows();
    }
    node->SetActive(true);
    lines_.push_back(Wrap(*node));
  }
  // The template never goes back.
  while (std::ssize(lines_) > count) {
    Line line = lines_.back();
    lines_.pop_back();
    if (!line.node) continue;
    // Links go before the widget is pooled, so that its next line does not start with them.
    if (line.letter_line) line.letter_line->ClearDictionaryItems();
    line.node->SetActive(false);
    pool_.push_back(line.node);
  }
}

void LineColumn::Load(const std::vector<ContentDisplay>& cds, bool performance) {
  Fit(static_cast<int>(cds.size()));
  shapes_.clear();
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (i >= cds.size()) {
      // A letter with no lines at all keeps the template, empty.
      line.text->SetText("");
      line.node->SetActive(false);
      shapes_.push_back({});
      continue;
    }
    const ContentDisplay& cd = cds[i];
    shapes_.push_back({.content = cd.content_, .ends_page = cd.ff_, .size = cd.size_});
    line.node->SetActive(true);
    line.text->SetEnabled(true);
    line.node->SetName("LetterLine: [" + cd.content_id_ + "]");
    // Must come before the wrapping below: HeightOf reads the line height that belongs to this tag
    // and scale.
    if (line.localized) {
      line.localized->tagName = TagOf(cd);
      line.localized->scaleFactor = cd.size_;
      LocalizedText::SafeRefresh(line.localized.Get());
    }
  }

  // With two lines of height 40 and a gap of 40, a letter's area is 130 + 80 + 130 = 340 and an
  // ending's 130 + 80 - 40 = 170.
  area_height_ = AREA_MARGIN;
  float y = AREA_TOP;
  LINE_HEIGHT = PARAGRAPH_GAP = default_line_height_;
  for (int i = 0; i < Count(); ++i) {
    const Line& line = lines_[i];
    // A line without content takes no room and keeps its old position.
    if (!shapes_[i].content) continue;
    shapes_[i].content->WrapForText(*line.text);
    line.node->SetAnchoredPosition({style_.line_x, y});
    const float height = HeightOf(i);
    area_height_ += height;
    y -= height;
  }
  area_height_ += style_.ending ? -PARAGRAPH_GAP : AREA_MARGIN;
  area_->SetHeight(area_height_);
  if (performance) HideAllLines();
}

// Also updates the shared metrics, so a line with no height of its own is measured by those of the
// line measured before it. A line height of 60 at size 1.5 makes the gap 40; three rows that end a
// page then take 60 * 3 + 40 = 220. The floor of 0.01 keeps a size of zero from dividing by zero.
float LineColumn::HeightOf(int index) {
  const Line& line = lines_[index];
  if (line.localized && line.localized->LineHeight > 0) {
    LINE_HEIGHT = line.localized->LineHeight;
    PARAGRAPH_GAP = LINE_HEIGHT / std::max(shapes_[index].size, 0.01f);
  }
  const float rows = static_cast<float>(line.text->Lines().size());
  // Whole units, so that lines sit on whole units.
  return std::floor(LINE_HEIGHT * rows + (shapes_[index].ends_page ? PARAGRAPH_GAP : 0));
}

void LineColumn::ShowBeginnings(int elements) {
  // Before the first Load there is a template line but no shape yet, hence the smaller of the two
  // counts.
  for (int i = 0; i < std::min(Count(), static_cast<int>(shapes_.size())); ++i) {
    if (shapes_[i].content)
      lines_[i].text->SetText(shapes_[i].content->GetSubstringForTextEffectOneByOne(elements, false));
  }
}

void LineColumn::HideAllLines() {
  for (const Line& line : lines_) line.text->SetEnabled(false);
}

// Both tests are needed: paging switches off only the Text and leaves the node active.
bool LineColumn::IsShown(int index) const {
  return index >= 0 && index < Count() && lines_[index].node->IsActive() && lines_[index].text->IsEnabled();
}

void LineColumn::ShowPage(int n, const std::function<void(int line)>& hidden) {
  const auto hide = [&](int i) {
    // Lines already off are skipped, so the callback hears only of real changes.
    if (!lines_[i].text->IsEnabled()) return;
    lines_[i].text->SetEnabled(false);
    if (hidden) hidden(i);
  };
  int first = 0;
  for (int i = n - 1; i >= 0; --i) {
    if (shapes_[i].ends_page) {
      first = i + 1;
      break;
    }
  }
  for (int i = 0; i < first; ++i) hide(i);
  bool page_ended = false;
  for (int i = std::max(n, 0); i < Count(); ++i) {
    if (page_ended) {
      hide(i);
      continue;
    }
    lines_[i].text->SetEnabled(true);
    page_ended = shapes_[i].ends_page;
  }
}

void LineColumn::TuneAreaPos(float screen_height) {
  float total = 0;
  int last_shown = -1;
  for (int i = 0; i < Count(); ++i) {
    if (!IsShown(i)) continue;
    total += HeightOf(i);
    last_shown = i;
  }
  // The gap is still the one left by measuring the last shown line, whose trailing room should not
  // push the page off centre.
  if (last_shown >= 0 && (style_.ending || shapes_[last_shown].ends_page)) total -= PARAGRAPH_GAP;
  // Positions run downwards from zero: 300 units of text on a screen of 1080 start at -390.
  // Truncating keeps the lines on whole units.
  float top = std::trunc((total - screen_height) * 0.5f);
  for (int i = 0; i < Count(); ++i) {
    const float height = HeightOf(i);
    if (!IsShown(i)) continue;
    lines_[i].node->SetAnchoredPosition({style_.line_x, top});
    top -= height;
  }
}

void LineColumn::SetShadowAlphaForLetterLines(float alpha) {
  for (const Line& line : lines_) {
    if (line.shadow) line.shadow->SetAlpha(alpha);
  }
}
