#include "shell/RedLine.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "services/TweenManager.h"
#include "shell/Game.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

constexpr float FADE_DURATION = 0.5f;
constexpr float REDLINE_DURATION = 0.7f;
// Wider than any screen is tall by 16:9, so that the stroke runs off both edges.
constexpr float REDLINE_WIDTH_BEGIN = 64;
constexpr float REDLINE_WIDTH_END = 2208;
// A little after the stroke is drawn, so that the change is never seen.
constexpr float COVERED_AFTER = 0.8f;

}  // namespace

void RedLine::Init() {
  canvas_ = &Scene::Current().Require("CanvasRedLine");
  group_ = &canvas_->GetOrAdd<CanvasGroup>();
  line_ = &canvas_->Require("RedLine");
  group_->SetAlpha(0);
  line_->SetSize({REDLINE_WIDTH_BEGIN, line_->Size().y});
  canvas_->SetActive(false);
  is_showing_ = false;
}

void RedLine::Show() {
  switch_off_.Cancel();
  canvas_->SetActive(true);
  line_->SetSize({REDLINE_WIDTH_BEGIN, line_->Size().y});
  Tweens().AddTweenAlpha(group_, 1, FADE_DURATION);
  Tweens().AddTweenSize(line_.Get(), {REDLINE_WIDTH_END, line_->Size().y}, REDLINE_DURATION);
  is_showing_ = true;
  covered_.Start(COVERED_AFTER, [] { Ui().ReadNextLetterContinue(); });
}

void RedLine::Hide() {
  Tweens().AddTweenAlpha(group_, 0, FADE_DURATION);
  is_showing_ = false;
  switch_off_.Start(FADE_DURATION, [this] { canvas_->SetActive(false); });
}
