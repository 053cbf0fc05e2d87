#include "stage/CgLayers.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"
#include "framework/Const.h"
#include "services/utility/Widgets.h"
#include "shell/Game.h"
#include "shell/UIManager.h"

using namespace engine;
using Transition = LetterEventParamsCgPerformanceTransitionType;

namespace {

// Without a picture an image is a plain rectangle, and white text must stay readable over it.
void Film(RawImage& image, Texture* picture) {
  image.SetTexture(picture);
  image.SetColor(picture ? WHITE : BLACK);
}

void FilmBase(Texture* picture, int blur) {
  Film(Ui().ImgCg1(), picture);
  Ui().CameraEffect1GaussianBlurValue(blur);
}

void FilmOver(Texture* picture, int blur) {
  Film(Ui().ImgCg2(), picture);
  Ui().CameraEffect2GaussianBlurValue(blur);
}

}  // namespace

CgLayers::CgLayers(RawImage& base, RawImage& over, const StageRules& rules, Followers followers)
    : base_(&base), over_(&over), rules_(rules), followers_(std::move(followers)) {}

void CgLayers::Bind() {
  bound_ = true;
  UpdateRenderTextures();
}

void CgLayers::Unbind() {
  if (!std::exchange(bound_, false)) return;
  Ui().DisableRenderTexture1();
  Ui().DisableRenderTexture2();
}

void CgLayers::UpdateRenderTextures() {
  if (!bound_) return;
  // Filming again too, since a dialog over the screen may have stopped it as it closed.
  Ui().EnableRenderTexture1(*base_);
  Ui().EnableRenderTexture2(*over_);
}

void CgLayers::SetBackground(Texture* background) { background_ = background; }

void CgLayers::Reset() {
  cg_performance_.reset();
  direction_ = Direction::Leaving;
  ShowBackground();
  over_->SetAlpha(0);
  if (bound_) FilmOver(nullptr, 0);
  followers_.show_figure(1);
  followers_.show_shadows(0);
}

void CgLayers::ShowBackground() {
  if (rules_.has_background) {
    SetRawImageToLetterBackground();
  } else {
    if (bound_) SetRawImageToStoryBackground(Ui().ImgCg1());
    base_->SetColor(CLEAR);
    Utility::SetRTto1080P(base_->GetNode());
  }
  if (bound_) Ui().CameraEffect1GaussianBlurValue(0);
  base_->SetUvRect(CONST::DEFAULT_UV_RECT);
}

void CgLayers::SetRawImageToLetterBackground() {
  Utility::SetRTtoStretch(base_->GetNode());
  if (bound_) Film(Ui().ImgCg1(), background_.Get());
  base_->SetColor(WHITE);
}

void CgLayers::SetRawImageToStoryBackground(RawImage& image) { Film(image, nullptr); }

void CgLayers::MoveCgToBase() {
  FilmBase(Ui().ImgCg2().GetTexture(), Ui().CameraEffect2GaussianBlurValue());
  if (followers_.forget_blur) followers_.forget_blur();
  base_->SetColor(over_->GetColor());
  base_->SetUvRect(over_->UvRect());
  Utility::SetRTto1080P(base_->GetNode());
  base_->GetNode().SetSize(over_->GetNode().Size());
}

void CgLayers::Show(const Record& record, Texture* picture) {
  // Letters, endings and scenes take the cameras as they begin. Any other dialog that shows a CG takes them with its
  // first one: over the map, say, no camera would be filming, and its picture would not appear at all.
  if (!bound_) Bind();
  Interrupt();
  const bool replacing = IsShowingCg();
  if (replacing) {
    MoveCgToBase();
  } else {
    ShowBackground();
    followers_.show_figure(1);
  }

  FilmOver(picture, 0);
  const float brightness = record.ColorMultiplication;
  over_->SetColor({brightness, brightness, brightness, 0});
  SetRegion(record.RegionStart);
  Utility::SetRTto1080P(over_->GetNode());
  if (record.Size != Vec2(0)) over_->GetNode().SetSize(record.Size);
  Start(record, replacing ? Direction::Replacing : Direction::Appearing);
}

void CgLayers::Clear(const Record& record) {
  Interrupt();
  if (!IsShowingCg()) return;
  ShowBackground();
  followers_.show_figure(0);
  if (record.TransitionType == Transition::Shader) SetRegion(record.RegionStart);
  Start(record, Direction::Leaving);
}

void CgLayers::Start(const Record& record, Direction direction) {
  direction_ = direction;
  cg_performance_.emplace(record);
  if (record.TransitionType != Transition::Shader) return SetWipe(record, 1, 1);

  over_->SetAlpha(1);
  IsShowingCg() ? SetWipe(record, 1, 0) : SetWipe(record, -1, 1);
}

// An arriving CG stays where its pan has got to, so that the next one takes over from what is on the screen.
void CgLayers::Interrupt() {
  if (!cg_performance_) return;
  if (!IsShowingCg()) {
    if (followers_.forget_blur) followers_.forget_blur();
    return Finish();
  }
  over_->SetAlpha(1);
  SetWipe(*cg_performance_, 1, 1);
  followers_.show_figure(0);
  cg_performance_.reset();
}

void CgLayers::Finish() {
  const float cover = IsShowingCg() ? 1 : 0;
  if (!IsShowingCg()) ShowBackground();
  over_->SetAlpha(cover);
  SetRegion(cg_performance_->RegionEnd);
  followers_.show_figure(1 - cover);
  followers_.show_shadows(cover);
  cg_performance_.reset();
}

void CgLayers::CodeReuseUpdateCgPerformance() {
  if (!cg_performance_) return;
  const auto& cg = *cg_performance_;
  const float elapsed = cg.Elapsed();
  if (elapsed >= std::max(cg.TransitionTime, cg.TransitionTime2)) return Finish();
  if (cg.TransitionType == Transition::None) return;

  const float progress = cg.GetT1Progress(elapsed);
  const float cover = IsShowingCg() ? progress : 1 - progress;
  // A wipe is the material's work, and its picture holds still until the wipe ends.
  if (cg.TransitionType == Transition::Fade) {
    over_->SetAlpha(cover);
    SetRegion(cg.GetRegion(cg.GetT2Progress(elapsed)));
  }
  if (direction_ == Direction::Replacing) return;
  followers_.show_figure(1 - cover);
  followers_.show_shadows(cover);
}

void CgLayers::SetRegion(const Rect& region) {
  if (IsGiven(region)) over_->SetUvRect(region);
}

void CgLayers::SetWipe(const Record& record, float from, float to) {
  Utility::SetCgShaderProperties(over_->OwnMaterial(), {record.ShaderAngle, record.TransitionTime}, from, to);
}
