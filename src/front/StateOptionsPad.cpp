// The options under the pad: left and right change the selected row, up and down move along the rows.
#include <algorithm>
#include <initializer_list>

#include "front/StateOptions.h"
#include "input/HeldDirections.h"
#include "services/SoundManager.h"
#include "shell/Game.h"

// Maps a left press on the selected row to that row's change, or to the boop when the row is
// already at its left end. At MusicVolume 3 it calls OnMusicVolume(2); at 0 it refuses. Rows with
// nothing to step, such as RESET_TO_DEFAULTS, match no test and fall through in silence.
void StateOptions::OnButtonLeft(bool boop) {
  const std::string row = SelectedRow();
  const auto refuse = [&] {
    if (boop) Sound().PlayBoop();
  };
  if (row == "MUSIC_VOLUME")
    return temp_options_.MusicVolume > 0 ? OnMusicVolume(temp_options_.MusicVolume - 1) : refuse();
  if (row == "EFFECT_VOLUME") {
    return temp_options_.EffectVolume > 0 ? OnEffectsVolume(temp_options_.EffectVolume - 1) : refuse();
  }
  if (row == "SKIP_TEXTS") return temp_options_.SkipTexts == ESkipTexts::ON ? OnSkipTextsOff() : refuse();
  if (row == "DIFFICULTY") return temp_options_.Difficulty == EDifficulty::VERY_HARD ? OnDifficultyEasy() : refuse();
  if (row == "OPERATEMODE")
    return temp_options_.OperateMode == EOperateMode::JOYSTICK ? OnOperateModeKeyboard() : refuse();
  // StepLanguage wraps round its list, so this row has no end at which to refuse.
  if (row == "LANGUAGES") return OnPrevLanguage();
  if (row == "RESOLUTIONS") return temp_resolution_full_screen_ ? OnWindowed() : refuse();
}

void StateOptions::OnButtonRight(bool boop) {
  const std::string row = SelectedRow();
  const auto refuse = [&] {
    if (boop) Sound().PlayBoop();
  };
  if (row == "MUSIC_VOLUME") {
    // The bound is tested here because OnMusicVolume does not clamp what it is given.
    return temp_options_.MusicVolume < MAX_VOLUME ? OnMusicVolume(temp_options_.MusicVolume + 1) : refuse();
  }
  if (row == "EFFECT_VOLUME") {
    return temp_options_.EffectVolume < MAX_VOLUME ? OnEffectsVolume(temp_options_.EffectVolume + 1) : refuse();
  }
  if (row == "SKIP_TEXTS") return temp_options_.SkipTexts == ESkipTexts::OFF ? OnSkipTextsOn() : refuse();
  if (row == "DIFFICULTY") return temp_options_.Difficulty == EDifficulty::EASY ? OnDifficultyVeryHard() : refuse();
  if (row == "OPERATEMODE")
    return temp_options_.OperateMode == EOperateMode::KEYBOARD ? OnOperateModeJoystick() : refuse();
  if (row == "LANGUAGES") return OnNextLanguage();
  if (row == "RESOLUTIONS") return !temp_resolution_full_screen_ ? OnFullScreen() : refuse();
}

void StateOptions::OnButtonDown() {
  Sound().PlayButtonClick2();
  const int count = static_cast<int>(available_options_.size());
  // Wraps from the last row to the first: with 5 rows, (4 + 1) % 5 is 0. There must be at least
  // one row, as count is the divisor.
  selected_option_index_ = (selected_option_index_ + 1) % count;
  UpdateSelectedFrame(true);
}

void StateOptions::OnButtonUp() {
  Sound().PlayButtonClick2();
  const int count = static_cast<int>(available_options_.size());
  // Adding count first keeps the dividend from going negative, since % keeps the sign in C++: from
  // row 0 of 5, (0 + 5 - 1) % 5 is 4.
  selected_option_index_ = (selected_option_index_ + count - 1) % count;
  UpdateSelectedFrame(true);
}

void StateOptions::OnDirection(const HeldStep& step) {
  switch (step.direction) {
    // A repeat from a held direction passes false, so holding left against the end of a row boops
    // on the first step and then stays quiet.
    case PadDirection::LEFT: return OnButtonLeft(!step.is_repeat);
    case PadDirection::RIGHT: return OnButtonRight(!step.is_repeat);
    case PadDirection::DOWN: return OnButtonDown();
    case PadDirection::UP: return OnButtonUp();
  }
}

void StateOptions::OnButtonConfirm() {
  if (IsFading()) return;
  const std::string row = SelectedRow();
  if (row == "RESET_TO_DEFAULTS") OnResetToDefaults();
  if (row == "ADJUST_SCREEN") OnAdjustScreen();
}

void StateOptions::OnButtonCancel() {
  if (IsFading()) return;
  // With edits pending, cancel means dropping them; with none it simply goes back.
  IsOptionsChanged() ? OnCancel() : OnBack();
}

void StateOptions::OnButtonApplySettings() {
  if (!IsFading() && IsOptionsChanged()) OnOk();
}

// A shoulder waits while the selection may be moving; the stick held sideways does not move it.
bool StateOptions::IsShoulderBlocked() const {
  using enum ConsoleInputAbstractButton;
  return std::ranges::any_of(std::initializer_list{DPL, DPR, DPD, DPU, LSD, LSU},
                             [this](ConsoleInputAbstractButton control) { return held_->IsHeld(control); });
}

void StateOptions::OnButtonPressedTL1() {
  // The shoulders step through the sizes, while left and right on this same row switch between
  // window and full screen.
  if (IsFading() || IsShoulderBlocked() || SelectedRow() != "RESOLUTIONS") return;
  OnPrevResolution();
}

void StateOptions::OnButtonPressedTR1() {
  if (IsFading() || IsShoulderBlocked() || SelectedRow() != "RESOLUTIONS") return;
  OnNextResolution();
}
