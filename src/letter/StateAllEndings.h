// The endings browser: a tag for every ending of one side, and the text of whichever is chosen.
#pragma once

#include <string>

#include "shell/StateBase.h"

class StateAllEndings : public StateBase {
 public:
  static constexpr int ID = STATE_ALLENDINGS;

  explicit StateAllEndings(std::string canvas_name);
  ~StateAllEndings() override;

  using StateBase::SetLevelID;
  void SetLevelID(const std::string& level_id, const std::string& name_code);

  void OnReturnToLetter();
  void OnLetterMoved(engine::Vec2 position);

  void ReadNextSide();
  void ReadPrevSide();
  // Once the red line has covered the screen.
  void ReadNextSideContinue();
  void ReadPrevSideContinue();
};
