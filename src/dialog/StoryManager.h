// Starts the scenes of the frame story as their moments come, and the countdown to the closing chapter.
#pragma once

#include <string>

class ProgressView;

class StoryManager {
 public:
  // Seconds on the clock once the countdown's scene has been read.
  static constexpr int FINAL_CD_TIME = 5400;

  void Init() { cur_story_id_.clear(); }
  // Empty unless a story started here is playing.
  const std::string& CurrentStoryId() const { return cur_story_id_; }

  // Hands the story that is due, if any, to the story screen. On true the caller changes to that screen.
  bool CheckEnterMenu();
  // Between letters, the first story whose moment has come and that is still unread; null for none. Whether the game
  // has already ended well is for the caller to ask.
  static const char* DueStory(const ProgressView& progress, bool rest_time_over);
  bool SatisfyBestFinalEnding() const;
  // Changes to the story screen itself.
  void StartBestFinalEndingDirectly();
  // The caller changes to the story screen.
  void StartStoryDirectly(const std::string& story_id);
  // When the story screen is left.
  void StoryEnd();

 private:
  std::string cur_story_id_;
};
