// Plays the steps of a dialog one after another, each by the command word that it begins with.
#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Timer.h"

class ClickToPlay;
class Performances;
class SpeechBox;
struct DialogContent;

class ScriptRunner : public engine::Tracked {
 public:
  // A step that lasts this long is left on the next frame. Waiting does not rely on it staying above zero, since a
  // processor that flushes tiny numbers to zero reads it as zero.
  static constexpr float MINIMUM_DELAY = std::numeric_limits<float>::denorm_min();
  // A story scene waits while its screen fades in.
  static constexpr float STORY_PRE_DELAY = 1.5f;
  // Narration moves on by itself this long after it is complete.
  static constexpr float NARRATION_PAUSE = 1.0f;

  struct Parts {
    SpeechBox& box;
    Performances& performances;
    ClickToPlay& hotspots;
    // Closes the dialog; the runner is idle by the time it returns.
    std::function<void()> close;
    // Shows a letter on the map and opens its window; only called while the map is the current screen.
    std::function<void(const std::string& level_id, int side)> move_open;
  };

  static bool IsStoryId(std::string_view id);
  // Replays from the events collection record nothing.
  static bool IsReplay();

  explicit ScriptRunner(Parts parts);
  ~ScriptRunner();

  // A story scene first waits for its screen; anything else is ready at once.
  void Load(const std::string& dialog_id);
  void Load(std::vector<std::string> dcids);
  // Shows the first step unless the scene is waiting.
  void Begin();
  // Idle, with nothing left to call back later.
  void Clear();

  // Counts the step's delay down; true while it takes the frame.
  bool Update();
  // Completes the line, or goes on to the next step.
  void OnConfirmGeneral();
  // A pick in a hotspot scene, at a point of the picture.
  void OnConfirmClickToPlay(engine::Vec2 point);
  // Shows the whole line, without what follows its end.
  void ForceEndDialog();
  // When a story scene closes, outside replays.
  void MarkRead() const;

  bool IsInDialog() const { return cur_dc_ids_.has_value(); }
  bool IsDelaying() const { return delay_pending_; }
  bool IsChoosing() const { return options_shown_; }
  // Narration moves on by itself, and takes no input.
  bool IsNarration() const;
  const std::string& StartStoryId() const { return start_story_id_; }
  const std::string& CurrentStoryId() const { return cur_story_id_; }
  int Index() const { return cur_dc_id_index_; }
  // Null while idle.
  const DialogContent* CurrentStep() const { return cur_dc_; }
  float DelayLeft() const { return delay_pending_ ? delay_time_ : 0; }

 private:
  struct Command;
  class Arguments;
  static const Command COMMANDS[];

  void RefreshDialog();
  void Advance();
  void ShowNext();
  void ReplaceDialog(const std::string& id);
  void Wait(float seconds);
  std::optional<std::string> StepText() const;
  void OnDialogEnded();
  void SwitchDialog(int index);
  void SetFlag(const std::string& flag_key, int index);
  void SwitchClickToPlay(int spot);
  // For a choice or a timer that may come after its step has gone.
  std::function<void()> WhileCurrent(std::function<void()> action);

  // Each answers false when the step cannot be played and is to be skipped.
  bool RefreshDialogDefault(bool delay);
  bool RefreshDialogStory(bool delay);
  bool RefreshDialogLeave(bool delay);
  bool RefreshDialogFadeInAndDelay(bool delay);
  bool RefreshDialogFadeOutAndDelay(bool delay);
  bool RefreshDialogBlurAndDelay(bool delay);
  bool RefreshDialogPicFadeInAndDelay(bool delay);
  bool RefreshDialogPicFadeOutAndDelay(bool delay);
  bool RefreshDialogPicTesk(bool delay);
  bool RefreshDialogDelay(bool delay);
  bool RefreshDialogOpenEye(bool delay);
  bool RefreshDialogLoseRec(bool delay);
  bool RefreshDialogBgm(bool delay);
  bool RefreshDialogSound(bool delay);
  bool RefreshDialogMoveOpen(bool delay);
  bool RefreshDialogClickToPlay(bool delay);
  bool RefreshDialogSwitch(bool delay);
  bool RefreshDialogFlag(bool delay);
  bool RefreshDialogGoto(bool delay);
  bool RefreshPicture(bool show, bool delay);
  // The options of a choice, one a line; none is logged.
  std::optional<std::vector<std::string>> Options();

  Parts parts_;
  std::optional<std::vector<std::string>> cur_dc_ids_;
  int cur_dc_id_index_ = 0;
  const DialogContent* cur_dc_ = nullptr;
  std::string start_story_id_;
  std::string cur_story_id_;
  // The delay is kept apart from whether there is one, for the reason given at MINIMUM_DELAY.
  float delay_time_ = 0;
  bool delay_pending_ = false;
  bool options_shown_ = false;
  // Changes with every step shown, and with every start and close.
  int step_token_ = 0;
  engine::Timer narration_timer_;
};
