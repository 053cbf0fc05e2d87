// Screens with nothing on them, which write down what the screen manager asks of them.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "shell/Game.h"
#include "shell/UIManager.h"

// Each STATE_ID makes a type of its own, so one test can register several screens and tell their
// notes apart: entering screen 7 writes "enter7 ".
template <int STATE_ID>
class SmallScreen : public StateBase {
 public:
  static constexpr int ID = STATE_ID;

  static SmallScreen& Add(std::string& diary) {
    const std::string name = "Small" + std::to_string(ID);
    // The canvas goes into the scene, inactive, under the same name that the screen is built with
    // on the next line.
    engine::Scene::Current().Root().Adopt(engine::BuildNode(name, "<Canvas name='" + name + "' active='false'/>"));
    Ui().Register(ID, std::make_unique<SmallScreen>(name, diary)).Init();
    return Ui().GetState<SmallScreen>();
  }

  SmallScreen(std::string canvas, std::string& diary) : StateBase(std::move(canvas)), diary_(diary) {}

  void EnterState() override {
    StateBase::EnterState();
    Note("enter");
    if (on_enter) on_enter();
    // Asked only after the hook, which may itself have moved on to another screen.
    if (IsActive()) Hide(false, effect);
  }
  float LeaveState() override {
    StateBase::LeaveState();
    Note("leave");
    Hide(true, effect);
    return effect == EFFECT_NONE ? 0 : FADE_TIME;
  }
  void LeftState() override {
    StateBase::LeftState();
    Note("left");
  }
  bool OnCanvasClick() override {
    // A click that the base class takes leaves no note.
    if (StateBase::OnCanvasClick()) return true;
    Note("click");
    return false;
  }
  void Note(const std::string& what) { diary_ += what + std::to_string(ID) + " "; }
  // As a screen does while its text is still being wrapped.
  void HoldFadeIn(bool hold) { needs_text_wrapping_ = hold ? 1 : 0; }

  Effect effect = EFFECT_FADE;
  std::function<void()> on_enter;

 private:
  // Held by reference, so the string must outlive the screen.
  std::string& diary_;
};
