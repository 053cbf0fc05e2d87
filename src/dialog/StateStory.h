// The story screen: plays one scene through the dialog player, records it, and routes the game on.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "shell/StateBase.h"

class PadHandler;

class StateStory : public StateBase {
 public:
  static constexpr int ID = STATE_STORY;

  explicit StateStory(std::string canvas_name);
  ~StateStory() override;

  void Init() override;
  void EnterState() override;
  float LeaveState() override;
  void Update() override;

  // What the next entry plays; see UIManager::ReadStory.
  void SetStoryID(std::string story_id) { story_id_ = std::move(story_id); }
  // Runs when the screen is left.
  void SetCallback(std::function<void()> callback) { callback_ = std::move(callback); }
  // A replay from the events collection, which records nothing.
  void SetInAlbum(bool in_album) { in_album_ = in_album; }
  const std::string& GetStoryID() const { return story_id_; }

  // When the scene's dialog has closed.
  void StoryEnd();

 private:
  std::string story_id_;
  std::function<void()> callback_;
  bool in_album_ = false;
  // The dialog closed during the fade-in, when the screen cannot be left.
  bool ends_after_fade_ = false;
  std::unique_ptr<PadHandler> pad_;
};
