// The endings being tried out for the sides of one letter: the map walks its sides in turn, offers for each only the
// endings that one submitted arrangement gave together with the choices already made, and writes them all at the end.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "save/records/SequenceSave.h"

class EndingSlots {
 public:
  void Begin(std::string_view level_id, int side, int rows);
  // The run is over: nothing is answered any more. `Abort` also forgets the choices.
  void End();
  void Abort();
  bool IsRunning() const { return !level_id_.empty(); }

  const std::string& LevelId() const { return level_id_; }
  int Rows() const { return rows_; }
  // Sides already confirmed in this run.
  int TempCurrentStage() const { return stage_; }
  // -1 once a run has ended.
  int TempCurrentSide() const { return side_; }
  const std::map<int, std::string>& TempEndingIndices() const { return choices_; }

  void Choose(std::string_view ending_id) { choices_[side_] = ending_id; }
  // What the save record answers for a side while this letter is being switched.
  std::optional<std::string> Temporary(std::string_view level_id, int side) const;

  bool IsLastRow() const { return stage_ + 1 >= rows_; }
  // On to the next side, keeping its choice.
  void Advance();
  // Back to the side before, forgetting the choice of the one left.
  void StepBack();

  // At the first side every reached and available ending can be chosen; later ones only what agrees with the
  // choices so far in one valid submission. The default ending agrees while every choice is the default.
  bool IsSelectable(std::string_view ending_id, const std::vector<SequencePtr>& histories) const;

  // The side windows hold the selected side (1), the one before (2) and the one after (3); these map the window of
  // the side being chosen to its neighbour's. A one-sided letter, or no window (0), stays where it is.
  static int NextWindow(int rows, int window);
  static int PrevWindow(int rows, int window);

 private:
  std::string level_id_;
  std::map<int, std::string> choices_;
  int rows_ = 1;
  int stage_ = 0;
  int side_ = 0;
};
