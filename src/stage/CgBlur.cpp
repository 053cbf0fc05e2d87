/*
 * Moves the blur of the upper CG camera to the strength an event asks for, at once or in steps.
 * Start settles the transition still running, picks the strength to begin from, and then sets the
 * camera or leaves a timed record for CodeReuseUpdateBlur to play out frame by frame.
 */
#include "stage/CgBlur.h"

#include <algorithm>

#include "shell/Game.h"
#include "shell/UIManager.h"
#include "stage/Stage.h"

void CgBlur::Start(LetterEventParamsBlur blur) {
  blur.Target = std::max(blur.Target, 0);
  const bool timed = blur.TransitionTime > 0;
  UIManager& ui = Ui();

  const bool was_running = blur_.has_value();
  if (was_running) {
    ui.CameraEffect2GaussianBlurValue(blur_->Target);
    if (blur_->Target == 0) blur_raw_over_ = 0;
  }
  const bool prevails = blur_ && rules_.timed_blur_prevails && blur_->Target > 0 && blur.Target > 0;
  if (!prevails) blur_.reset();

  const bool own = was_running || blur_raw_over_ != 0 || !rules_.blur_starts_from_own;
  const int start = own ? ui.CameraEffect2GaussianBlurValue() : 0;
  if (timed) {
    // No blur stays no blur.
    if (start == 0 && blur.Target < 1) return;
    blur_start_value_ = start;
    blur_.emplace(blur);
    ui.CameraEffect2GaussianBlurValue(start);
    blur_raw_over_ = SET_BY_EVENT;
  } else {
    blur_start_value_ = start;
    ui.CameraEffect2GaussianBlurValue(blur.Target);
    blur_raw_over_ = blur.Target == 0 ? 0 : SET_BY_EVENT;
  }
}

void CgBlur::CodeReuseUpdateBlur() {
  if (!blur_) return;
  const float progress = blur_->Get(blur_->Elapsed());
  // Strengths are whole numbers, so the fraction is cut off: halfway from 0 to 5 gives 2.
  Ui().CameraEffect2GaussianBlurValue(
      static_cast<int>(engine::Lerp<float>(blur_start_value_, blur_->Target, progress)));
  if (progress >= 1) blur_.reset();
}
