// Beside the Text of a line: underlines its keyword links and makes them clickable, row by wrapped row.
//   <LetterLine underlines="Underlines" areas="Areas"/>, as in scenes/widgets/LetterLine.xml
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
struct ContentDisplay;

class LetterLine : public engine::Component {
 public:
  // The part of a link that lies on one row. The rows of a link follow each other.
  struct LinkRow {
    std::string target;
    engine::Rect box;  // In the line's space.
    engine::Ref<engine::Image> underline;
    engine::Ref<engine::Node> area;
  };

  // Call it once the line is wrapped and styled, while its Text shows the whole line. The rows start out hidden.
  void SetDictionaryItems(const ContentDisplay& line);
  // A line without links.
  void ClearDictionaryItems() { ClearRows(); }
  // On a copy of a line: takes away the rows that came with the copy, which belong to the original.
  void DropCopiedRows();
  const std::vector<LinkRow>& GetHyperlinkRows() const { return rows_; }
  std::vector<std::string> GetHyperlinkTargets() const;

  // Show or hide the underlines together with the areas.
  void EnableHyperlinkAreas() { ShowRows(true); }
  void DisableHyperlinkAreas() { ShowRows(false); }
  // Only the underlines, for the pad.
  void ShowUnderlines(size_t first, size_t count, bool show);

  void Load(const engine::Attributes& attributes) override;
  void Remap(const engine::CloneMap& map) override;

 private:
  void AddRow(const std::string& target, const engine::Rect& box);
  void ClearRows();
  void ShowRows(bool show);

  engine::Ref<engine::Node> rectUnderlines;
  engine::Ref<engine::Node> rectAreas;
  std::vector<LinkRow> rows_;
};
