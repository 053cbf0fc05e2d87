// Opens letters of the fixture story and reads them as a player would, with whichever controls the game was given.
#pragma once

#include <string>

#include "driver/GameDriver.h"
#include "letter/StateLetter2.h"
#include "shell/UIManager.h"

class LetterReader {
 public:
  explicit LetterReader(GameDriver& game) : game_(game) {}

  StateLetter2& Letter() const { return Ui().GetState<StateLetter2>(); }

  // As the map does.
  void Open(const std::string& level_id, const std::string& name_code);
  // A click or a touch on the page, or the pad's confirm.
  void ReadOn();
  // Reads on whenever the letter waits, until it has been read and laid out whole.
  void ReadToTheEnd(double limit_seconds = 60);
  bool IsLaidOut() const;
  // Reads through whatever speaks over the letter: its speech, or a tutorial's tip.
  void ReadDialogs();
  // The words on the lines that show.
  std::string ShownText() const;

 private:
  GameDriver& game_;
};
