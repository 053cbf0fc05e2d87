// The letter screen: one side of a level, performed line by line or laid out whole with its buttons.
#pragma once

#include <string>

#include "letter/ReadingScreen.h"

class StateLetter2 : public ReadingScreen {
 public:
  static constexpr int ID = STATE_LETTER;
  enum ReadingMode { MODE_DISPLAY = 0, MODE_TEXT = 1 };

  explicit StateLetter2(std::string canvas_name);
  ~StateLetter2() override;

  // The track of a side with that ending: the ending's own, or else the side's.
  static std::string GetDefaultBgm(const std::string& level_id, int side, const std::string& ending_id);
  // An empty name is the title's tune.
  static void PlayBGM(const std::string& music);

  using StateBase::SetLevelID;
  void SetLevelID(const std::string& level_id, const std::string& name_code);
  // A letter of several sides stays under the board until the board is left.
  void HideDirectlyToMenuLevel();

  ReadingMode GetReadingMode() const;
  bool IsAllEndingsFeatureCurrentlyEnabled() const;
  // The first line of an unread letter waits for this while a tutorial speaks.
  void AppendShowLine();

  void OnPlay();
  void OnReturnToHome();
  void OnSwitchReadingMode(bool slow_fadeout);
  void OnButtonAllEndings();
  void GotoDocumentsItem(const std::string& target) override;
  void OnLetterMoved(engine::Vec2 position);

  void ReadNextLetter();
  void ReadPrevLetter();
  // Once the red line has covered the screen.
  void ReadNextLetterContinue();
  void ReadPrevLetterContinue();
};
