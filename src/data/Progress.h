// What the story's rules may ask of the player's progress, and the little they may change in it.
#pragma once

#include <string>
#include <string_view>

struct AchievementsData;

class ProgressView {
 public:
  // The answer of GetRankState for an ending that has been reached.
  static constexpr int ENDING_ACHIEVED = 1;

  virtual ~ProgressView() = default;

  virtual bool GetLock(std::string_view level_id) const = 0;
  virtual bool GetLetterRead(std::string_view level_id, int side) const = 0;
  virtual bool HasHistory(std::string_view level_id) const = 0;
  virtual bool GetDoubleS(std::string_view level_id) const = 0;
  virtual int GetDoubleSCount() const = 0;
  virtual int GetRankState(std::string_view level_id, int side, std::string_view ending_id) const = 0;
  // Empty while the side has no ending. The temporary values are the endings being tried out on the map.
  virtual std::string GetSelectedEndingId(std::string_view level_id, int side, bool consider_temp_values) const = 0;
  virtual int GetRep() const = 0;
  virtual bool GetStoryRead(std::string_view story_id) const = 0;

  // The item that a profile group shows; empty for none.
  virtual std::string GetProfilesGroup(std::string_view character, std::string_view group_id) const = 0;
  // From 0 to 1.
  virtual float GetAchievementItem(std::string_view item_id) const = 0;
  virtual bool CheckMusicsOpened() const = 0;
  virtual bool CheckAlbumOpened() const = 0;
  virtual bool CheckDocumentsOpened() const = 0;
  virtual bool CheckProfilesOpened() const = 0;
  virtual bool CheckAlbumImageUnlocked(std::string_view image_id) const = 0;
  virtual bool CheckDocumentsItemUnlocked(std::string_view item_id) const = 0;
  virtual bool CheckDocumentsItemNew(std::string_view item_id) const = 0;
};

class ProgressWriter {
 public:
  virtual ~ProgressWriter() = default;

  virtual void SetLock(std::string_view level_id, bool block) = 0;
  // An empty item clears the group. Answers whether anything changed.
  virtual bool SetProfilesGroup(std::string_view character, std::string_view group_id, std::string_view item_id) = 0;
  // Raises the progress to completed / total, at most 1, and never lowers it.
  virtual bool SetAchievementItem(const AchievementsData& achievement, float completed, float total) = 0;
};
