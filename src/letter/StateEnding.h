// The ending screen: performs the new ending of each side that has one, then returns to the board.
#pragma once

#include <string>

#include "letter/ReadingScreen.h"

class StateEnding : public ReadingScreen {
 public:
  static constexpr int ID = STATE_ENDING;

  explicit StateEnding(std::string canvas_name);
  ~StateEnding() override;

  using StateBase::SetLevelID;
  // The side to be played first.
  void SetLevelID(const std::string& level_id, int side);

  // A tutorial that began on this screen has ended.
  void OnDialogRead();
  void GotoDocumentsItem(const std::string& target) override;
  // Once the red line has covered the screen.
  void ReadNextEndingContinue();
};
