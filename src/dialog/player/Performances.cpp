/*
 * Drives a dialog's visuals outside the speech box. CG, blur and picture calls go straight to the
 * stage, while the static, title and eyes overlays are nodes below the anchor that stay inactive
 * until played. A lost recording runs on two clocks at once, tweens for the opacity of the static
 * and two timers for the cut and the clean-up, so their lengths have to agree. EndOverlays stops
 * both clocks.
 */
#include "dialog/player/Performances.h"

#include "engine/scene/Node.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "services/TweenManager.h"
#include "services/widgets/SpriteSheet4Image.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "stage/Stage.h"

using namespace engine;

namespace {

constexpr std::string_view EYES_ANIMATION = "animation";

// The static's opacity: each step starts when the one before ends.
struct Flicker {
  float seconds;
  float alpha;
};
constexpr float FILM_FRAME = 1.0f / 30;
// In frames the steps last 1, 7, 2, 1, 3 and 2, as 0.1 seconds is 3 frames at 30 a second. The two
// durations below are sums over this table and have to change with it.
constexpr Flicker STATIC_FLICKER[] = {
    {1 * FILM_FRAME, 0.12f}, {7 * FILM_FRAME, 0.15f}, {2 * FILM_FRAME, 0.55f},
    {1 * FILM_FRAME, 0.15f}, {0.1f, 0.14f},           {2 * FILM_FRAME, 0},
};
// The first three steps take 1 + 7 + 2 = 10 frames, so the CG changes just as the static reaches
// 0.55, its densest.
constexpr float CUT_SECONDS = 1.0f / 3;
// The sum of all six steps; a smaller value would switch the static off before its last fade is
// over.
constexpr float STATIC_SECONDS = 16 * FILM_FRAME;

}  // namespace

Performances::Performances(Node& base_anchor)
    : stage_(std::make_unique<Stage>(base_anchor, StageRules::DIALOG)),
      static_(&base_anchor.Require<Image>("RawVideo")),
      static_frames_(&base_anchor.Require<SpriteSheet4Image>("RawVideo")),
      title_(&base_anchor.Require("PictureTesk")),
      eyes_(&base_anchor.Require("OpenMyEyes")) {
  static_->GetNode().SetActive(false);
  title_->SetActive(false);
  eyes_->SetActive(false);
}

Performances::~Performances() = default;

RawImage& Performances::OverLayer() const { return stage_->OverLayer(); }

// Every dialog starts with both pictures sharp, also a tutorial over a letter's blurred CG.
void Performances::Clear(bool story) {
  stage_->Calm();
  if (story) stage_->Bind();
  stage_->Reset();
  Ui().CameraEffect1GaussianBlurValue(0);
  Ui().CameraEffect2GaussianBlurValue(0);
}

void Performances::ResetPictures() { stage_->ResetPictures(); }

// Also after a dialog that was not a story but showed a CG, and so took the cameras.
void Performances::Release() { stage_->Unbind(); }

void Performances::Update() { stage_->Update(); }

void Performances::PerformCg(std::string_view scene_name, Vec2 size, float fade_duration) {
  stage_->PerformCg(scene_name, size, fade_duration);
}

void Performances::Blur(int value, float duration) { stage_->Blur(value, duration); }

void Performances::PerformPicture(int index, std::string_view pic_name, float fade_duration, Vec2 position, Vec2 size) {
  stage_->PerformPicture(index, pic_name, fade_duration, position, size);
}

void Performances::PlayTitle() {
  title_->SetActive(true);
  title_->Require<SpriteSheet4Image>().Play();
}

void Performances::EndTitle() { title_->SetActive(false); }

void Performances::OpenEyes(std::string_view scene_name) {
  PerformCg(scene_name, {0, 0}, 0);
  eyes_->SetActive(true);
  eyes_->Require<Skeleton>().SetAnimation(EYES_ANIMATION, false);
}

void Performances::LoseRecording(std::string_view scene_name, Vec2 size) {
  static_->SetAlpha(0);
  static_->GetNode().SetActive(true);
  static_frames_->Play();
  float start = 0;
  // All six tweens are queued now, each with the sum of the earlier lengths as its start: 0, 1, 8,
  // 10, 11 and 14 frames.
  for (const auto& [seconds, alpha] : STATIC_FLICKER) {
    Tweens().AddTweenAlpha(static_, alpha, seconds, start);
    start += seconds;
  }
  // The name is copied into a string because the caller's view may be gone when the timer fires.
  cut_.Start(CUT_SECONDS, [this, name = std::string(scene_name), size] { PerformCg(name, size, 0); });
  static_gone_.Start(STATIC_SECONDS, [this] {
    static_->SetAlpha(0);
    static_->GetNode().SetActive(false);
  });
}

// The title is not touched here; EndTitle hides that one.
void Performances::EndOverlays() {
  // A cut that came after the close would take the picture cameras from the screen below.
  cut_.Cancel();
  static_gone_.Cancel();
  Tweens().RemoveTweens(static_);
  static_->GetNode().SetActive(false);
  eyes_->SetActive(false);
}

// Shifts by half the layer's size and flips y, without scaling. On a layer of 1920 by 1080, (0, 0)
// becomes (-960, 540) and (960, 540) becomes (0, 0).
Vec2 Performances::FromPictureFrame(Vec2 point) const {
  const Vec2 layer = OverLayer().GetNode().Size();
  return {point.x - layer.x / 2, layer.y / 2 - point.y};
}
