#include "stage/CgBlur.h"

#include <algorithm>

#include "shell/Game.h"
#include "shell/UIManager.h"
#include "stage/Stage.h"

void CgBlur::Start(LetterEventParamsBlur blur) {
  blur.Target = std::max(blur.Target, 0);
  const bool timed = blur.TransitionTime > 0;
  UIManager& ui = Ui();

  if (blur_) ui.CameraEffect2GaussianBlurValue(blur_->Target);
  const bool prevails = blur_ && rules_.timed_blur_prevails && blur_->Target > 0 && blur.Target > 0;
  if (!prevails) blur_.reset();

  blur_start_value_ = ui.CameraEffect2GaussianBlurValue();
  if (timed) {
    blur_.emplace(blur);
  } else {
    ui.CameraEffect2GaussianBlurValue(blur.Target);
  }
}

void CgBlur::CodeReuseUpdateBlur() {
  if (!blur_) return;
  const float progress = blur_->Get(blur_->Elapsed());
  Ui().CameraEffect2GaussianBlurValue(
      static_cast<int>(engine::Lerp<float>(blur_start_value_, blur_->Target, progress)));
  if (progress >= 1) blur_.reset();
}
