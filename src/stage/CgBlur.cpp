#include "stage/CgBlur.h"

#include <algorithm>

#include "shell/CgCamera.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "stage/Stage.h"

void CgBlur::Start(LetterEventParamsBlur blur) {
  blur.Target = std::max(blur.Target, 0);
  const bool timed = blur.TransitionTime > 0;
  CgCamera& camera = Ui().Cg2();

  if (blur_) camera.SetBlurValue(blur_->Target);
  const bool prevails = blur_ && rules_.timed_blur_prevails && blur_->Target > 0 && blur.Target > 0;
  if (!prevails) blur_.reset();

  blur_start_value_ = camera.BlurValue();
  if (timed) {
    blur_.emplace(blur);
  } else {
    camera.SetBlurValue(blur.Target);
  }
}

void CgBlur::Update() {
  if (!blur_) return;
  const float progress = blur_->Get(blur_->Elapsed());
  Ui().Cg2().SetBlurValue(static_cast<int>(engine::Lerp<float>(blur_start_value_, blur_->Target, progress)));
  if (progress >= 1) blur_.reset();
}
