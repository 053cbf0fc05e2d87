/*
 * Turns the events of a text into sound and pictures. Callbacks hands out one handler for each
 * kind of event it plays, and each handler either calls the sound manager or starts a performance
 * in one of the parts: layers, blur, shake, tremble or picture slots. Update then advances the
 * running performances and has to be called every frame. The upper layer's blur strength is
 * shared: CG changes set it too, and they tell the blur part through a follower when its own value
 * no longer holds.
 */
#include "stage/Stage.h"

#include <fmt/format.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "services/SoundManager.h"
#include "services/SpineManager.h"
#include "services/utility/Screen.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "stage/CgBlur.h"
#include "stage/CgLayers.h"
#include "stage/PictureSlot.h"
#include "stage/Shaking.h"
#include "stage/StagePictures.h"

using namespace engine;

namespace {

constexpr std::string_view STAB_SOUND = "stab_flesh";
constexpr Vec2 STAB_AMPLITUDE{2, 4};
constexpr float STAB_PHASE_SECONDS = 0.1f;

Node& FindPart(const Node& root, std::string_view name) {
  Node* part = root.FindDescendant(name);
  // A layout that lacks a node fails here, while the stage is being built, and not later in the
  // middle of a scene.
  if (!part) throw FatalError(fmt::format("{}: a stage needs a node \"{}\"", root.Path(), name));
  return *part;
}

RawImage& FindImage(const Node& root, std::string_view name) { return FindPart(root, name).Require<RawImage>(); }

// These pictures stand above the speech box, which takes more of a wide screen and less of a narrow one.
void FitToScreen(LetterEventParamsPicturePerformance& picture, std::string_view name) {
  // Other pictures keep the scale and position that their event gives.
  if (!name.starts_with("head_") && !name.starts_with("photo0") && name != "papernote") return;
  const float wideness = Utility::GetUIFittingScaleFactor();
  const float shrink = wideness > 0 ? 0.2f : 0.25f;
  const float rise = wideness > 0 ? 35 : 100;
  // At a wideness of 0.5 the scale is 1 - 0.2 * 0.5 = 0.9 and the picture rises by 17.5; at -0.5
  // the scale is 1.125 and it sinks by 50. The event's own scales are replaced, while a position
  // left open as NaN stays NaN and so still means "as it is".
  picture.ScaleStart = picture.ScaleEnd = 1 - shrink * wideness;
  picture.PositionStart.y += rise * wideness;
  picture.PositionEnd.y += rise * wideness;
}

template <class Record>
void StopSound(Stage&, const Record& stop) {
  // The two stop events may have different enums for their transitions, so the enum is taken from
  // the record. Without a fade the sound gets a fade time of 0.
  const bool fades = stop.TransitionType == decltype(stop.TransitionType)::Fade;
  Sound().StopSE(stop.Target, fades ? stop.TransitionTime : 0);
}

// Plays events of one type for as long as the stage lives.
template <class Record, class Action>
void Hear(LetterEventCallbacks& callbacks, Ref<Stage> stage, Action action) {
  callbacks.On<Record>([stage, action](const std::shared_ptr<Record>& event) {
    if (stage && event) action(*stage, *event);
  });
}

}  // namespace

// The members refer to each other: layers and blur hold a reference to the rules, and the
// followers capture `this`. So a Parts must stay at one address, which the unique_ptr in Stage
// provides, and the rules given to the constructor must outlive the stage. The followers name
// blur, which is built after layers; this works because the constructor of CgLayers only stores
// them.
struct Stage::Parts {
  Parts(const Node& root, const StageRules& stage_rules, Hooks stage_hooks)
      : rules(stage_rules),
        hooks(std::move(stage_hooks)),
        layers(FindImage(root, "RawBase"), FindImage(root, "RawOver"), rules,
               {[this](float share) { ShowFigure(share); }, [this](float share) { ShowShadows(share); },
                [this] { blur.Forget(); }}),
        tremble(FindPart(root, "Picture0Anchor")) {
    // The root needs one node for each index, from Picture0 up to PICTURES_COUNT - 1.
    for (int i = 0; i < PICTURES_COUNT; ++i) slots.emplace_back(FindImage(root, fmt::format("Picture{}", i)));
    shake.Add(layers.Base().GetNode());
    shake.Add(layers.Over().GetNode());
  }

  void ShowFigure(float share) const {
    // A skeleton takes precedence over an image. It is only switched on or off, so it stays on
    // through a crossfade until the share reaches 0, whereas an image fades in proportion.
    if (figure_skeleton) {
      Spines().EnableSpine(figure_skeleton.Get(), share > 0);
    } else if (figure_image) {
      figure_image->SetAlpha(share * FIG_ALPHA);
    }
  }

  void ShowShadows(float share) const {
    const bool wanted = !hooks.shadow_on || hooks.shadow_on();
    // A share of 0 passes even when shadows are not wanted, so that shadows already on the screen
    // can still be cleared.
    if (hooks.set_shadow_alpha && (wanted || share == 0)) hooks.set_shadow_alpha(share * SHADOW_ALPHA);
  }

  const StageRules& rules;
  Hooks hooks;
  StagePictures pictures{rules};
  CgLayers layers;
  CgBlur blur{rules};
  CameraShake shake;
  PictureTremble tremble;
  std::vector<PictureSlot> slots;
  Ref<Image> figure_image;
  Ref<Skeleton> figure_skeleton;
  std::optional<double> last_stab_time;  // Set while stabbing.
};

Stage::Stage(const Node& root, const StageRules& rules) : Stage(root, rules, {}) {}

Stage::Stage(const Node& root, const StageRules& rules, Hooks hooks)
    : parts_(std::make_unique<Parts>(root, rules, std::move(hooks))) {}

// Defined here because Parts is a complete type only in this file. Destroying it also stops a
// running shake, and with it the pad's vibration.
Stage::~Stage() = default;

void Stage::AddShaken(Node& node) { parts_->shake.Add(node); }
void Stage::SetBackground(Texture* background) { parts_->layers.SetBackground(background); }

void Stage::SetFigure(Image* image, Skeleton* skeleton) {
  parts_->figure_image = image;
  parts_->figure_skeleton = skeleton;
}

void Stage::Bind() { parts_->layers.Bind(); }

void Stage::Unbind() {
  // The cameras may be another stage's before it would have ended.
  parts_->blur.Cancel();
  parts_->layers.Unbind();
}

void Stage::Reset() {
  Calm();
  // While bound, this is what makes the upper camera sharp again; the blur's Cancel only drops its
  // own record and leaves the camera alone.
  parts_->layers.Reset();
  parts_->blur.Cancel();
  parts_->tremble.Stop();
  ResetPictures();
}

void Stage::ResetPictures() {
  for (PictureSlot& slot : parts_->slots) slot.Reset();
}

void Stage::Calm() {
  parts_->shake.Stop();
  // Stopping the shake alone would not last, since the next stab would start a new one.
  StopStabs();
}

void Stage::UpdateRenderTextures() { parts_->layers.UpdateRenderTextures(); }

void Stage::Update() {
  // Comes first so that both cameras are filming again before the parts change what they show.
  UpdateRenderTextures();
  parts_->shake.CodeReuseUpdateCameraShake();
  parts_->layers.CodeReuseUpdateCgPerformance();
  parts_->blur.CodeReuseUpdateBlur();
  parts_->tremble.CodeReuseUpdatePictureTremble();
  for (PictureSlot& slot : parts_->slots) slot.CodeReuseUpdatePicturePerformance();
  // A jolt started here first moves the layers in the next update, because the shake has already
  // had its turn.
  CodeReuseUpdateStabs();
}

std::vector<AssetBundles::AssetBundleLoadOperation> Stage::Prefetch(std::span<const LetterEventPtr> events) const {
  std::vector<AssetBundles::AssetBundleLoadOperation> loads;
  for (const LetterEventPtr& event : events) {
    const auto cg = EventAs<LetterEventParamsCgPerformance>(event);
    // An empty target asks for the CG to be cleared, so there is nothing to load.
    if (cg && !cg->Target.empty()) parts_->pictures.PrefetchCg(cg->Target, loads);
  }
  return loads;
}

// Decoration events get no callback: they show nothing.
LetterEventCallbacks Stage::Callbacks() {
  LetterEventCallbacks on;
  Hear<LetterEventParamsMusic>(on, this, [](Stage& stage, auto& music) {
    const auto& real_music = stage.parts_->hooks.real_music;
    Sound().PlayMU(real_music ? real_music(music.Target) : music.Target, false, music.FadeOutTime, music.FadeInTime);
  });
  Hear<LetterEventParamsSoundEffect>(on, this, [](Stage& stage, auto& e) { stage.PlaySoundEffect(e); });
  Hear<LetterEventParamsEnvironmentalSound>(on, this, [](Stage& stage, auto& e) { stage.PlayEnvironmentalSound(e); });
  Hear<LetterEventParamsStopSoundEffect>(on, this, StopSound<LetterEventParamsStopSoundEffect>);
  Hear<LetterEventParamsStopEnvironmentalSound>(on, this, StopSound<LetterEventParamsStopEnvironmentalSound>);
  Hear<LetterEventParamsCameraShake>(on, this, [](Stage& stage, auto& e) { stage.ShakeCamera(e); });
  // Under rules where the lines do not drive the pictures, only the sounds and the camera shake
  // are played.
  if (!parts_->rules.lines_drive_pictures) return on;

  Hear<LetterEventParamsCgPerformance>(on, this, [](Stage& stage, auto& e) { stage.PerformCg(e); });
  Hear<LetterEventParamsBlur>(on, this, [](Stage& stage, auto& e) { stage.Blur(e); });
  Hear<LetterEventParamsPictureTremble>(on, this, [](Stage& stage, auto& e) { stage.MakePictureTremble(e); });
  Hear<LetterEventParamsStopPictureTremble>(on, this, [](Stage& stage, auto&) { stage.StopPictureFromTrembling(); });
  Hear<LetterEventParamsPicturePerformance>(on, this, [](Stage& stage, auto& e) { stage.PerformPicture(e); });
  Hear<LetterEventParamsStartStabs>(on, this, [](Stage& stage, auto&) { stage.StartStabs(); });
  Hear<LetterEventParamsStopStabs>(on, this, [](Stage& stage, auto&) { stage.StopStabs(); });
  return on;
}

void Stage::PlaySoundEffect(const LetterEventParamsSoundEffect& sound) {
  Sound().PlaySE(sound.Target, sound.FadeInTime);
}

// The sounds of a place go on until they are stopped.
void Stage::PlayEnvironmentalSound(const LetterEventParamsEnvironmentalSound& sound) {
  Sound().PlaySE(sound.Target, sound.FadeInTime, true);
}

void Stage::ShakeCamera(const LetterEventParamsCameraShake& shake) {
  if (parts_->rules.shake_blackens_overlay) Ui().SetOverlayColor(BLACK);
  parts_->shake.Start(shake);
}

void Stage::PerformCg(const LetterEventParamsCgPerformance& cg) {
  if (cg.Target.empty()) return parts_->layers.Clear(cg);
  parts_->pictures.MarkCgSeen(cg.Target);
  parts_->layers.Show(cg, parts_->pictures.LoadCg(cg.Target));
}

void Stage::Blur(const LetterEventParamsBlur& blur) { parts_->blur.Start(blur); }

void Stage::PerformPicture(const LetterEventParamsPicturePerformance& picture) {
  if (picture.Index < 0 || picture.Index >= PICTURES_COUNT) return;
  PictureSlot& slot = parts_->slots[picture.Index];
  // The event is left untouched because FitToScreen adds to the positions: playing an altered
  // event again would shift the picture a second time.
  auto placed = picture;
  if (picture.Target.empty()) {
    // An event that hides a picture carries no name, so the name comes from the texture on show.
    // The fitting then matches the one used on arrival, and the picture does not jump as it starts
    // to fade.
    const Texture* shown = slot.GetImage().GetTexture();
    if (parts_->rules.fits_pictures && shown) FitToScreen(placed, shown->Name());
    return slot.Hide(placed);
  }
  if (parts_->rules.fits_pictures) FitToScreen(placed, picture.Target);
  parts_->pictures.MarkPictureSeen(picture.Target);
  slot.Show(placed, parts_->pictures.LoadPicture(picture.Target));
}

void Stage::MakePictureTremble(const LetterEventParamsPictureTremble& tremble) {
  parts_->tremble.Start(tremble.Amplitude);
}

void Stage::StopPictureFromTrembling() { parts_->tremble.Stop(); }
// Minus infinity makes the time since the last stab infinite, so the first one comes with the very
// next update, whatever the interval.
void Stage::StartStabs() { parts_->last_stab_time = -std::numeric_limits<double>::infinity(); }
void Stage::StopStabs() { parts_->last_stab_time.reset(); }

void Stage::CodeReuseUpdateStabs() {
  auto& last = parts_->last_stab_time;
  if (!last || Time::Now() - *last <= STAB_TIME_INTERVAL) return;
  // Counting restarts from now, so a long frame brings one stab and not a burst to catch up.
  last = Time::Now();
  LetterEventParamsSoundEffect stab;
  stab.Target = STAB_SOUND;
  PlaySoundEffect(stab);
  LetterEventParamsCameraShake jolt;
  jolt.Amplitude = STAB_AMPLITUDE;
  // Three phases of 0.1 seconds make a jolt of 0.3 seconds.
  jolt.FadeInTime = jolt.CentralTime = jolt.FadeOutTime = STAB_PHASE_SECONDS;
  ShakeCamera(jolt);
}

void Stage::PerformCg(std::string_view scene_name, Vec2 size, float fade_duration) {
  LetterEventParamsCgPerformance cg;
  cg.Target = scene_name;
  cg.ColorMultiplication = 1;
  cg.TransitionType = LetterEventParamsCgPerformanceTransitionType::Fade;
  cg.TransitionTime = fade_duration;
  cg.Size = size;
  // Going through the event version gives a call from code the same treatment as a line of text:
  // an empty name clears the CG, and any other is marked as seen.
  PerformCg(cg);
}

void Stage::Blur(int value, float duration) {
  LetterEventParamsBlur blur;
  blur.Target = value;
  blur.TransitionTime = duration;
  Blur(blur);
}

void Stage::PerformPicture(int index, std::string_view pic_name, float fade_duration, Vec2 position, Vec2 size) {
  LetterEventParamsPicturePerformance picture;
  picture.Index = index;
  picture.Target = pic_name;
  picture.TransitionTime = fade_duration;
  // With equal ends the picture fades in place and does not travel.
  picture.PositionStart = picture.PositionEnd = position;
  picture.Size = size;
  PerformPicture(picture);
}

bool Stage::IsShowingCg() const { return parts_->layers.IsShowingCg(); }
bool Stage::IsShaking() const { return parts_->shake.IsRunning(); }
RawImage& Stage::BaseLayer() const { return parts_->layers.Base(); }
RawImage& Stage::OverLayer() const { return parts_->layers.Over(); }
// An index out of range throws here, while PerformPicture ignores it.
RawImage& Stage::PictureAt(int index) const { return parts_->slots.at(index).GetImage(); }
