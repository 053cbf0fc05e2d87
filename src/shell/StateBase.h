// The base of every screen: its canvas, its life cycle and its fades.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "services/AssetBundleLoadOperation.h"
#include "shell/StateIds.h"

namespace engine {
class Canvas;
class CanvasGroup;
struct PointerEvent;
}  // namespace engine

// A screen declares `static constexpr int ID` and inherits the constructor. Its overrides call these first.
class StateBase : public engine::Tracked, public StateIds {
 public:
  enum Effect {
    EFFECT_NONE = 0,
    EFFECT_FADE = 1,
    EFFECT_FADELONG = 2,
    EFFECT_FADELONGER = 3,
    EFFECT_FADE_WHEN_DONE_READING_LETTER = 10,
  };
  enum Fade { NOT_FADING = 0, FADING_IN = 1, FADING_OUT = 2 };

  static constexpr float FADE_TIME = 0.2f;
  static constexpr float FADELONG_TIME = 0.8f;
  static constexpr float FADELONGER_TIME = 1.5f;
  static constexpr float FADE_TIME_WHEN_DONE_READING_LETTER = 1.0f;

  explicit StateBase(std::string canvas_name) : canvas_name_(std::move(canvas_name)) {}
  StateBase(const StateBase&) = delete;
  virtual ~StateBase() = default;

  virtual void Init();
  virtual std::string GetLevelID() const { return level_id_; }
  // When the application quits.
  virtual void Release() {}
  virtual void EnterState();
  // Anything but 0 makes the change wait until the fade has ended.
  virtual float LeaveState();
  virtual void LeftState();
  // True when a message or the side menu took the click.
  virtual bool OnCanvasClick();
  // The player clicked under pad controls with no pad connected, and the pointer's controls are in use now. A screen
  // that showed controls for the pad alone shows its pointer controls in their place.
  virtual void OnPadLost() {}
  virtual void SetLevelID(const std::string& id) { level_id_ = id; }
  // Fades drive the shared overlay, or else the alpha of the screen's own canvas.
  virtual void Hide(bool hide, Effect effect, bool use_overlay = true);
  // Called every frame on every screen, current or not, so that one that has left still finishes its fade.
  virtual void Update();
  virtual void OnAreaDrag(const engine::PointerEvent&) {}
  virtual void OnAreaBeginDrag(const engine::PointerEvent&) {}
  virtual void OnAreaEndDrag(const engine::PointerEvent&) {}

  const std::string& CanvasName() const { return canvas_name_; }
  engine::Canvas& Canvas() const { return *canvas_; }
  // The canvas's node, and what lies under it. Both throw a FatalError if the scene lacks it, so use them in Init.
  engine::Node& Find(std::string_view path = {}) const { return canvas_obj_->Require(path); }
  template <class T>
  T& Find(std::string_view path) const {
    return canvas_obj_->Require<T>(path);
  }
  // Pixels for each unit.
  engine::Vec2 GetCanvasScale() const;
  void CanvasActive(bool active);

  bool IsActive() const { return active_; }
  Fade FadeFlag() const { return fade_flag_; }
  bool IsFading() const { return fade_flag_ != NOT_FADING; }
  // 1 from EnterState until the fade-in first advances.
  int StateFlag() const { return state_flag_; }
  void FadeIn();
  void FadeOut();

  // Set while a keyword link of this screen has the documents open.
  void HyperLinkClicked(bool clicked) { hyperlink_clicked_ = clicked; }
  bool IsHyperLinkClicked() const { return hyperlink_clicked_; }

 protected:
  std::string level_id_;
  // Fades wait until every load here is done.
  std::vector<AssetBundles::AssetBundleLoadOperation> list_ablao_;
  // A fade-in waits while this is above 0; the screen counts it down.
  int needs_text_wrapping_ = 0;
  engine::Ref<engine::CanvasGroup> canvas_cg_;

 private:
  void StartFade(Fade fade);
  bool IsFadeHeldBack() const;
  void ShowShare(float visible);

  std::string canvas_name_;
  engine::Ref<engine::Node> canvas_obj_;
  engine::Ref<engine::Canvas> canvas_;
  double start_time_ = 0;
  Fade fade_flag_ = NOT_FADING;
  Effect hide_effect_ = EFFECT_NONE;
  int state_flag_ = 0;
  bool active_ = false;
  bool use_overlay_ = true;
  bool hyperlink_clicked_ = false;
};
