#include "shell/RedLine.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "services/TweenManager.h"
#include "shell/Game.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

constexpr float FADE_TIME = 0.5f;
constexpr float STROKE_TIME = 0.7f;
// A little after the stroke is drawn, so that the change is never seen.
constexpr float COVERED_AFTER = 0.8f;
constexpr Vec2 NO_STROKE{0, 1};
constexpr Vec2 FULL_STROKE{1, 1};

}  // namespace

void RedLine::Init() {
  canvas_ = &Scene::Current().Require("CanvasRedLine");
  group_ = &canvas_->GetOrAdd<CanvasGroup>();
  line_ = &canvas_->Require("Line");
  group_->SetAlpha(0);
  line_->SetScale(NO_STROKE);
  canvas_->SetActive(false);
  is_showing_ = false;
}

void RedLine::Show() {
  switch_off_.Cancel();
  canvas_->SetActive(true);
  line_->SetScale(NO_STROKE);
  Tweens().AddTweenAlpha(group_, 1, FADE_TIME);
  Tweens().AddTweenScale(line_.Get(), FULL_STROKE, STROKE_TIME, 0, Ease::EaseOutCubic);
  is_showing_ = true;
  covered_.Start(COVERED_AFTER, [] { Ui().ReadNextLetterContinue(); });
}

void RedLine::Hide() {
  Tweens().AddTweenAlpha(group_, 0, FADE_TIME);
  is_showing_ = false;
  switch_off_.Start(FADE_TIME, [this] { canvas_->SetActive(false); });
}
