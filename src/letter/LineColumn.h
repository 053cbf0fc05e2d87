// The column of text lines of a reading screen: pooled widgets, laid out whole for reading at leisure or a page at a
// time for a performance.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "markup/ContentDisplay.h"

namespace engine {
class Node;
class Shadow;
class Text;
}  // namespace engine
class LetterLine;
class LocalizedText;

class LineColumn {
 public:
  // Where a letter's lines stand, left of the middle of the page; the list of endings puts its lines in the middle.
  static constexpr float LINE_X = -65;
  static constexpr float AREA_TOP = -130;
  static constexpr int SPARE_LINES = 50;

  // How the column is laid out: where its lines stand across, and how its area ends below the last line. A letter's
  // area keeps the room of the top below its last line; an ending's area ends one paragraph gap short of the last
  // line's room, and its pages are centred as if each ended in a page break.
  struct Style {
    float line_x = LINE_X;
    bool ending = false;
  };

  struct Line {
    engine::Ref<engine::Node> node;
    engine::Ref<engine::Text> text;
    engine::Ref<LocalizedText> localized;
    engine::Ref<LetterLine> letter_line;
    engine::Ref<engine::Shadow> shadow;
  };

  // The template is the first line and stays; copies of it wait beside it.
  explicit LineColumn(engine::Node& template_line);
  LineColumn(engine::Node& template_line, Style style, int spare_lines = SPARE_LINES);
  LineColumn(const LineColumn&) = delete;
  ~LineColumn();

  // The heights that lines are stacked by, until a line's own font keys say otherwise.
  void SetDefaultLineHeight(float line_height);

  // One widget for each display line, styled and laid out from the top. In a performance all start switched off.
  void Load(const std::vector<ContentDisplay>& cds, bool performance);
  // Each line shows the first `elements` of its text, the rest held invisible so that nothing moves.
  void ShowBeginnings(int elements = 0);
  void HideAllLines();
  // Shows the page that holds line n: from the line after the last page end before it to the next page end.
  // `hidden` hears of each line that goes.
  void ShowPage(int n, const std::function<void(int line)>& hidden);
  // Centres the shown lines on the screen.
  void TuneAreaPos(float screen_height);
  void SetShadowAlphaForLetterLines(float alpha);

  int Count() const { return static_cast<int>(lines_.size()); }
  const Line& At(int index) const { return lines_.at(index); }
  bool IsShown(int index) const;
  // From the top of the first line's room to the bottom of the last one's.
  float AreaHeight() const { return area_height_; }
  float LineHeight() const { return LINE_HEIGHT; }

 private:
  // What the layout keeps of each display line, so that it holds nothing of the letter's own.
  struct Shape {
    std::shared_ptr<ProcessedRichText> content;
    bool ends_page = false;
    float size = 1;
  };

  float HeightOf(int index);
  void Fit(int count);
  Line Wrap(engine::Node& node) const;

  Style style_;
  std::vector<Line> lines_;
  std::vector<Shape> shapes_;
  std::vector<engine::Ref<engine::Node>> pool_;
  engine::Ref<engine::Node> area_;
  float default_line_height_ = 0;
  // The metrics that lines are stacked by, read again from each line that has its own.
  float LINE_HEIGHT = 0;
  float PARAGRAPH_GAP = 0;
  float area_height_ = 0;
};
