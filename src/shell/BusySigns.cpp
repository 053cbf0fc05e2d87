/*
 * Fades two skeleton animations in and out, and uses timers to switch them off once a fade has had
 * time to end. Starting an animation first cancels the switch-off that an earlier stop may have
 * left waiting. The constructors look the nodes up in the current scene, so that scene must hold
 * them, and leave everything switched off.
 */
#include "shell/BusySigns.h"

#include "engine/scene/Scene.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Image.h"
#include "services/SpineManager.h"
#include "services/TweenManager.h"
#include "services/utility/Platform.h"
#include "shell/Game.h"
#include "text/LocalizationUtil.h"

using namespace engine;

namespace {

constexpr float SPINNER_FADE_TIME = 0.5f;
constexpr float SAVING_FADE_TIME = 0.3f;
constexpr float BACKDROP_FADE_TIME = 0.2f;
// Added to the fade time so that the last of the fade is not cut off: the spinner goes off after
// 0.5 + 0.1 = 0.6 seconds, the saving sign after 0.3 + 0.1 = 0.4.
constexpr float SWITCH_OFF_MARGIN = 0.1f;
constexpr float BACKDROP_BLOCKS_INPUT_ABOVE = 0.4f;

}  // namespace

LoadingSpinner::LoadingSpinner() {
  const Node& anchor = Scene::Current().Require("CanvasOverlay/Background/anchor");
  auto& plain = anchor.Require<Skeleton>("sp_loading");
  auto& local = anchor.Require<Skeleton>("sp_loading_cn");
  // Both go off, because later calls reach only the one chosen below.
  plain.SetEnabled(false);
  local.SetEnabled(false);
  sp_loading_ = LocalizationUtil::IsLocalChina() ? &local : &plain;
}

void LoadingSpinner::Show() {
  // Without this, a Show that comes 0.2 seconds after a Hide would lose its spinner 0.4 seconds
  // later, when the old timer ran out.
  switch_off_.Cancel();
  Spines().EnableSpine(sp_loading_, true);
  Spines().FadeIn(sp_loading_, SPINNER_FADE_TIME);
}

void LoadingSpinner::Hide() {
  Spines().FadeOut(sp_loading_, SPINNER_FADE_TIME);
  switch_off_.Start(SPINNER_FADE_TIME + SWITCH_OFF_MARGIN, [this] { DisableLoading(); });
}

void LoadingSpinner::DisableLoading() { Spines().EnableSpine(sp_loading_, false); }

SaveAnimation::SaveAnimation()
    : img_bg_saving_(&Scene::Current().Require<Image>("CanvasSaving/BG")),
      sp_saving_(&Scene::Current().Require<Skeleton>("CanvasSaving/sp_saving")) {
  img_bg_saving_->GetNode().SetActive(false);
  sp_saving_->SetEnabled(false);
}

void SaveAnimation::PlaySaveAnimation() {
  hide_backdrop_.Cancel();
  switch_off_.Cancel();
  const bool in_black = Utility::IsPlayStationVita();
  if (in_black) {
    img_bg_saving_->GetNode().SetActive(true);
    img_bg_saving_->SetAlpha(0);
    Tweens().AddTweenAlpha(img_bg_saving_, 1, BACKDROP_FADE_TIME);
  }
  // White stands out against the black backdrop; without the backdrop the sign is black.
  sp_saving_->SetColor(in_black ? WHITE : BLACK);
  Spines().EnableSpine(sp_saving_, true);
  Spines().FadeIn(sp_saving_, SAVING_FADE_TIME);
}

void SaveAnimation::StopSaveAnimation() {
  SaveAnimationFadeOut();
  if (!Utility::IsPlayStationVita()) return;
  Tweens().AddTweenAlpha(img_bg_saving_, 0, BACKDROP_FADE_TIME, BACKDROP_FADE_TIME);
  hide_backdrop_.Start(SAVING_FADE_TIME + SWITCH_OFF_MARGIN, [this] { img_bg_saving_->GetNode().SetActive(false); });
}

// Called by itself, this leaves the backdrop as it is; StopSaveAnimation takes that down as well.
void SaveAnimation::SaveAnimationFadeOut() {
  Spines().FadeOut(sp_saving_, SAVING_FADE_TIME);
  switch_off_.Start(SAVING_FADE_TIME + SWITCH_OFF_MARGIN, [this] { Spines().EnableSpine(sp_saving_, false); });
}

// Goes by the backdrop's present alpha, not by whether a save is running: false at the start of
// the fade in, up to and including 0.4, and false again once the fade out has come down that far.
bool SaveAnimation::IsSavingInBlack() const {
  return img_bg_saving_->GetNode().IsActive() && img_bg_saving_->Alpha() > BACKDROP_BLOCKS_INPUT_ABOVE;
}
