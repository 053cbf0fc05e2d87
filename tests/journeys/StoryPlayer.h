// Plays the shipped story from launch as a player would, through real input events only: it looks at what the screen
// asks for and answers it, and the letters are solved by the recorded moves, carried by hand on the board. The map, the
// letters and the boards take the mouse or a finger; the pad gets as far as the map.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "driver/GameDriver.h"
#include "support/Solutions.h"

class StateMenuLevel2;
class LevelBlockLogicV5;

class StoryPlayer : public GameDriver {
 public:
  // Decides which recorded ways through a letter are played, in their order; by default every one, the best last,
  // so that every ending is reached and the best is the one that stays.
  using Choice = std::function<std::vector<const Solution*>(const std::string& level_id)>;

  explicit StoryPlayer(GameSetup setup, Choice choice = {});

  // Every screen that has been current, from launch on.
  const std::set<int>& Entered() const { return entered_; }
  // Answers what each screen asks until `done` holds.
  void PlayUntil(std::string_view what, const std::function<bool()>& done, double limit_seconds = 12000);
  // From the opening pages, or wherever the title is reached, to a new game's first scene.
  void StartNewGame();
  // From the title, the game saved last.
  void Continue();
  // A letter already answered is to be answered again, as a change elsewhere has given it a new way to end.
  void AnswerAgain(const std::string& level_id) { finished_.erase(level_id); }

  // Where the player is: the screen, its letter, the dialog and the message.
  std::string Situation() const;
  // One step of play: whatever the screen in front of the player asks for. Answers false when nothing was to do.
  bool Act();

 private:
  bool ActOnMessage();
  bool ActOnDialog();
  bool ActOnMap();
  bool ActOnLetter();
  bool ActOnBoard();
  bool ActOnEnding();
  void PickHotspot();
  // With the pointer, that widget; with the pad, confirm on whatever it has chosen.
  void Point(const char* path);
  // The letter that the map should open next, with the side to open it by; null when none waits.
  LevelBlockLogicV5* NextLetter(StateMenuLevel2& map) const;
  bool SwitchIfDue(StateMenuLevel2& map);
  // Drags the map so that the node comes into view; answers whether it was there already.
  bool BringIntoView(const engine::Node& node);
  bool WantsToPlay(const std::string& level_id) const;
  void CarryOnBoard(const RecordedMove& move);
  void CarrySlip(const std::string& id, const std::string& beside, bool above, int side);

  Choice choice_;
  std::set<int> entered_;
  // Of the letter on the board: the ways still to play.
  std::string board_level_;
  std::vector<const Solution*> to_play_;
  std::set<std::string> finished_;
  // Of the picture whose hotspots are being tried.
  std::string hotspot_scene_;
  std::set<int> hotspots_picked_;
};
