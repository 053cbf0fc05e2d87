// The two small animations that say the game is busy: loading a screen, and writing a save.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Timer.h"

namespace engine {
class Image;
class Skeleton;
}  // namespace engine

class LoadingSpinner {
 public:
  LoadingSpinner();

  void Show();
  // Fades it out, then switches it off.
  void Hide();

 private:
  void DisableLoading();

  engine::Ref<engine::Skeleton> sp_loading_;
  engine::Timer switch_off_;
};

class SaveAnimation {
 public:
  SaveAnimation();

  // On the handheld console it also blacks out the screen.
  void PlaySaveAnimation();
  void StopSaveAnimation();
  void SaveAnimationFadeOut();
  bool IsSavingInBlack() const;

 private:
  engine::Ref<engine::Image> img_bg_saving_;
  engine::Ref<engine::Skeleton> sp_saving_;
  engine::Timer hide_backdrop_;
  engine::Timer switch_off_;
};
