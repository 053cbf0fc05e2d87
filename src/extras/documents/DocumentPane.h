// The text of one document, laid out line by line and cut into the pages that its breaks ask for.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "markup/ContentDisplay.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class DocumentPane {
 public:
  static constexpr float AREA_TOP = -100;
  // What a line's text settings last said; the height of a line until then.
  static float LINE_HEIGHT;

  // `first_line` is the template that every other line copies.
  explicit DocumentPane(engine::Text& first_line);

  // Back to the template alone.
  void Reset();
  // An empty id shows an empty page.
  void Load(const std::string& item_id);
  void ShowPage(int page);

  int Page() const { return content_page_index_; }
  int PageCount() const { return content_page_count_; }
  bool IsOnLastPage() const { return content_page_index_ == content_page_count_ - 1; }
  int LineCount() const { return static_cast<int>(txt_lines_.size()); }
  // Lines with a picture follow the alpha of the screen.
  void SetPictureAlpha(float alpha);

 private:
  int PageOf(int line) const;

  std::vector<engine::Ref<engine::Text>> txt_lines_;
  std::vector<ContentDisplay> cd_lines_;
  int content_page_index_ = 0;
  int content_page_count_ = 1;
};
