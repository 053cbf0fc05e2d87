// The progress of a game that has not begun: every letter locked and nothing collected.
#pragma once

#include "data/Progress.h"

// Answers the questions of ProgressView with constants, ignoring the arguments and holding no
// state. GetLock is the one that says true, because there true means closed. The 0 of GetRankState
// differs from ENDING_ACHIEVED, so no ending counts as reached, and the empty text of
// GetSelectedEndingId means that the side has no ending yet. A new pure virtual query in
// ProgressView needs an answer here too, or this class becomes abstract and cannot be created.
class NoProgress final : public ProgressView {
 public:
  bool GetLock(std::string_view) const override { return true; }
  bool GetLetterRead(std::string_view, int) const override { return false; }
  bool HasHistory(std::string_view) const override { return false; }
  bool GetDoubleS(std::string_view) const override { return false; }
  int GetDoubleSCount() const override { return 0; }
  int GetRankState(std::string_view, int, std::string_view) const override { return 0; }
  std::string GetSelectedEndingId(std::string_view, int, bool) const override { return {}; }
  int GetRep() const override { return 0; }
  bool GetStoryRead(std::string_view) const override { return false; }
  std::string GetProfilesGroup(std::string_view, std::string_view) const override { return {}; }
  float GetAchievementItem(std::string_view) const override { return 0; }
  bool CheckMusicsOpened() const override { return false; }
  bool CheckAlbumOpened() const override { return false; }
  bool CheckDocumentsOpened() const override { return false; }
  bool CheckProfilesOpened() const override { return false; }
  bool CheckAlbumImageUnlocked(std::string_view) const override { return false; }
  bool CheckDocumentsItemUnlocked(std::string_view) const override { return false; }
  bool CheckDocumentsItemNew(std::string_view) const override { return false; }
};
