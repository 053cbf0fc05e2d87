// What the letter screen and the ending screen have in common: a letter performed over its writer's paper.
#pragma once

#include <memory>
#include <string>

#include "shell/StateBase.h"

class LetterBackdrop;
class LineColumn;
class LinkNavigator;
class ReadingFlow;

class ReadingScreen : public StateBase {
 public:
  explicit ReadingScreen(std::string canvas_name);
  ~ReadingScreen() override;

  void Release() override;
  bool OnCanvasClick() override;

  // Opens the documents at the entry that a keyword links to.
  virtual void GotoDocumentsItem(const std::string& target) = 0;

  int Side() const { return side_; }
  // Input is ignored during a fade and under the red line.
  bool IsBusy() const;

 protected:
  int side_ = 0;
  int rowcount_ = 1;
};
