// The choice between Normal and Very hard that starts a new game, with a description of the choice under the pointer.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Timer.h"
#include "save/records/OptionsSave.h"
#include "shell/StateBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class LocalizedText;
class PadHandler;
class PointerMenu;

class StateDifficulty : public StateBase {
 public:
  static constexpr int ID = STATE_DIFFICULTY;
  // Entering sets APPEARING, the end of the fade sets SHOWN, and a confirm sets DISAPPEARING.
  // READY is only the value before the first entry; leaving does not restore it, so the next entry
  // starts again from APPEARING.
  static constexpr int STATE_READY = 0;
  static constexpr int STATE_APPEARING = 1;
  static constexpr int STATE_SHOWN = 2;
  static constexpr int STATE_DISAPPEARING = 3;
  // Despite the names, both heights belong to the selection frame: its size on entry and the size
  // it grows to after a confirm.
  static constexpr float SEPARATOR_DEFAULT_HEIGHT = 128;
  static constexpr float SEPARATOR_MAX_HEIGHT = 1212;
  static constexpr float SCALEUP_DURATION = 1.0f;
  static constexpr std::string_view BUNDLE = "ui-difficulty.bundle";
  static constexpr std::string_view FIRST_STORY = "STORY00_0";
  // Used as array indices and in `1 - index`, so these two values must stay 0 and 1.
  static constexpr int NORMAL = 0;
  static constexpr int VERY_HARD = 1;
  static constexpr int NONE = -1;

  // What each choice stores.
  static EDifficulty DifficultyOf(int index) { return index == VERY_HARD ? EDifficulty::VERY_HARD : EDifficulty::EASY; }

  explicit StateDifficulty(std::string canvas_name);
  ~StateDifficulty() override;

  void Init() override;
  void EnterState() override;
  float LeaveState() override;
  void LeftState() override;
  void Update() override;

  void OnQuit();
  // Each direction names a fixed choice instead of stepping, so pressing up on Normal stays there
  // and nothing wraps around.
  void OnButtonUp() { PadSelect(NORMAL); }
  void OnButtonDown() { PadSelect(VERY_HARD); }
  void OnLeftStickPressedUp() { PadSelect(NORMAL); }
  void OnLeftStickPressedDown() { PadSelect(VERY_HARD); }
  void OnButtonConfirm();
  void OnButtonCancel();

  int DifficultyState() const { return difficulty_state_; }
  // The selection as callers should see it; the raw index outlives a disarm.
  int SelectedIndex() const { return options_selected_ ? options_last_selected_index_ : NONE; }

 private:
  // Runs in Init, and again on each entry on PC. It needs the references that Init looks up.
  void InitUIFitting();
  void PadSelect(int index);
  void UpdateOptions(bool selected, int index);
  void ShowChoice(int index);
  void ShowWarning(int index);
  void ConfirmDifficulty();
  void FinishDifficulty();
  engine::Node& Choice(int index) const;
  engine::Image& ChoiceImage(int index) const;

  // Both hold callbacks into this object and are created in Init, so no other method may use them
  // earlier.
  std::unique_ptr<PadHandler> h_;
  std::unique_ptr<PointerMenu> pointer_;
  engine::Ref<engine::Node> child_transform_;
  engine::Ref<engine::Node> rt_selected_frame_;
  engine::Ref<engine::Node> rt_anchor_;
  engine::Ref<engine::Node> rt_normal_;
  engine::Ref<engine::Image> img_normal_;
  engine::Ref<engine::Node> rt_very_hard_;
  engine::Ref<engine::Image> img_very_hard_;
  engine::Ref<engine::Image> img_separator_;
  engine::Ref<engine::Text> txt_warning_;
  engine::Ref<LocalizedText> lt_warning_;
  engine::Ref<engine::Button> btn_quit_;
  // Shared by the end of the fade in and the delay after a confirm, one at a time.
  engine::Timer timer_;
  int difficulty_state_ = STATE_READY;
  bool options_selected_ = false;
  // Keeps the last choice after a disarm; it means a live selection only while options_selected_
  // is true.
  int options_last_selected_index_ = NONE;
};
