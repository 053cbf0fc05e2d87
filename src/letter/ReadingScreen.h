// What the letter screen and the ending screen have in common: a letter performed over its writer's paper.
#pragma once

#include <memory>
#include <string>

#include "shell/StateBase.h"

class ReadingScreen : public StateBase {
 public:
  explicit ReadingScreen(std::string canvas_name);
  ~ReadingScreen() override;

  // Opens the documents at the entry that a keyword links to.
  virtual void GotoDocumentsItem(const std::string& target) = 0;
  // A click on a keyword's area, which must not count as a click on the page.
  static void ClickHyperLink(const std::string& target);

  int Side() const { return side_; }
  int RowCount() const { return rowcount_; }
  // Input is ignored during a fade and under the red line.
  bool IsBusy() const;

 protected:
  int side_ = 0;
  int rowcount_ = 1;
};
