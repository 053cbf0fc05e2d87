/*
 * Runs a screen's fades by the real clock. Hide either switches the canvas at once or starts a
 * fade, and Update advances that fade each frame, unless loads or text hold it back, until its
 * time is over. Init must come first, since it finds the canvas that the other methods work on.
 */
#include "shell/StateBase.h"

#include <algorithm>

#include "dialog/MessageManager.h"
#include "dialog/SideMenuManager.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "shell/Game.h"
#include "shell/UIManager.h"

namespace {

float FadeTimeOf(StateBase::Effect effect) {
  switch (effect) {
    case StateBase::EFFECT_FADE: return StateBase::FADE_TIME;
    case StateBase::EFFECT_FADELONG: return StateBase::FADELONG_TIME;
    case StateBase::EFFECT_FADELONGER: return StateBase::FADELONGER_TIME;
    case StateBase::EFFECT_FADE_WHEN_DONE_READING_LETTER: return StateBase::FADE_TIME_WHEN_DONE_READING_LETTER;
    // EFFECT_NONE has no length, and Update treats 0 as a fade that is over at once.
    default: return 0;
  }
}

}  // namespace

void StateBase::Init() {
  canvas_obj_ = &engine::Scene::Current().Require(canvas_name_);
  canvas_ = &canvas_obj_->Require<engine::Canvas>();
  canvas_cg_ = &canvas_obj_->GetOrAdd<engine::CanvasGroup>();
  canvas_->Fit();
}

void StateBase::EnterState() {
  active_ = true;
  state_flag_ = 1;
  // A canvas follows the window's shape by itself, but only while it is showing.
  CanvasActive(true);
}

float StateBase::LeaveState() {
  active_ = false;
  return 0;
}

void StateBase::LeftState() {
  // A fade still running, in or out, jumps to its hidden end; with none running, the canvas is
  // left as it is.
  if (!IsFading()) return;
  ShowShare(0);
  fade_flag_ = NOT_FADING;
  CanvasActive(false);
}

// The side menu sees only a click that no message took.
bool StateBase::OnCanvasClick() { return Messages().OnClick() || SideMenu().OnClick(); }

void StateBase::Hide(bool hide, Effect effect, bool use_overlay) {
  hide_effect_ = effect;
  use_overlay_ = use_overlay;
  if (effect == EFFECT_NONE) {
    if (use_overlay) Ui().SetOverlayAlpha(hide ? 1 : 0);
    CanvasActive(!hide);
  } else if (hide) {
    FadeOut();
  } else {
    // Must come before FadeIn: it sets the canvas's alpha to 1, which would undo the hidden start
    // of a fade without the overlay.
    CanvasActive(true);
    FadeIn();
  }
}

void StateBase::FadeIn() { StartFade(FADING_IN); }
void StateBase::FadeOut() { StartFade(FADING_OUT); }

void StateBase::StartFade(Fade fade) {
  ShowShare(fade == FADING_IN ? 0 : 1);
  start_time_ = engine::Time::Real();
  fade_flag_ = fade;
}

bool StateBase::IsFadeHeldBack() const {
  const bool loading = std::ranges::any_of(list_ablao_, [](const auto& load) { return !load.IsDone(); });
  return loading || (fade_flag_ == FADING_IN && needs_text_wrapping_ > 0);
}

void StateBase::Update() {
  if (!IsFading()) return;
  if (IsFadeHeldBack()) {
    // The clock is moved along while the fade waits, so that afterwards it plays in full instead
    // of jumping ahead.
    start_time_ = engine::Time::Real();
    return;
  }
  const bool fading_in = fade_flag_ == FADING_IN;
  if (fading_in) state_flag_ = 0;

  const float duration = FadeTimeOf(hide_effect_);
  const double elapsed = engine::Time::Real() - start_time_;
  // The test for 0 also keeps the division below from running with no duration. With FADE_TIME,
  // 0.05 seconds elapsed is a progress of 0.25.
  const bool over = elapsed > duration || duration == 0;
  const float progress = over ? 1 : static_cast<float>(elapsed / duration);
  ShowShare(fading_in ? progress : 1 - progress);
  if (!over) return;
  fade_flag_ = NOT_FADING;
  if (!fading_in) CanvasActive(false);
}

void StateBase::ShowShare(float visible) {
  if (use_overlay_) {
    // The overlay covers the screen, so its alpha runs the other way: a quarter visible is an
    // overlay at 0.75.
    Ui().SetOverlayAlpha(1 - visible);
  } else {
    canvas_cg_->SetAlpha(visible);
  }
}

void StateBase::CanvasActive(bool active) {
  canvas_obj_->SetActive(active);
  // The alpha is set too, or a canvas that had faded out would be switched on but stay invisible.
  canvas_cg_->SetAlpha(active ? 1 : 0);
}

engine::Vec2 StateBase::GetCanvasScale() const { return engine::Vec2(canvas_->ScaleFactor()); }
