/*
 * Turns held left and right steps into a scale, shows each step at once through the main camera's
 * zoom, and writes the scale to the options on confirm. The zoom found in Init is the base for
 * every later change. Both input objects call back into the state that owns them, and the screen
 * ignores them while it fades.
 */
#include "front/StateAdjustScreen.h"

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Text.h"
#include "input/HeldDirections.h"
#include "input/PadHandler.h"
#include "save/SaveData.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "text/Localize.h"
#include "text/LocalizedText.h"

using namespace engine;

namespace {

using enum ConsoleInputAbstractButton;

class ConsoleInputHandlerStateAdjustScreen : public PadHandler {
 public:
  ConsoleInputHandlerStateAdjustScreen(StateAdjustScreen& state, HeldDirections& held)
      : PadHandler({.presses = {{ABR, [&state] { state.OnButtonConfirm(); }}},
                    .directions = &held,
                    .is_suspended = [&state] { return state.IsFading(); }}) {}
};

}  // namespace

StateAdjustScreen::StateAdjustScreen(std::string canvas_name) : StateBase(std::move(canvas_name)) {}
StateAdjustScreen::~StateAdjustScreen() = default;

void StateAdjustScreen::Init() {
  StateBase::Init();
  SetLevelID("AdjustScreen");
  // Must exist before the pad handler below, which is given a reference to it.
  held_ = std::make_unique<HeldDirections>(
      held_rules::DpadHorizontal(), [this](HeldStep step) { OnDirection(step); },
      [this](PadDirection) { return IsFading(); });
  h_ = std::make_unique<ConsoleInputHandlerStateAdjustScreen>(*this, *held_);
  const auto cameras = Scene::Current().Root().FindTagged("MainCamera");
  mainCamera = cameras.empty() ? nullptr : cameras.front()->Get<Camera>();
  // Read once, before this screen changes the zoom, so that steps scale the original value and do
  // not compound.
  oldZoom_ = mainCamera ? mainCamera->Zoom() : 1;
  scale_ = 1;
  txt_tip_ = &Find<engine::Text>("CanvasChild/Text");
  cpc_root_ = &Find("CanvasChild/ConsolePlatformControls");
  cpc_ok_ = ConsoleTip(*cpc_root_, "ControlsInformation/Ok");
  cpc_adjust_ = ConsoleTip(*cpc_root_, "ControlsInformation/Adjust");
  Hide(true, EFFECT_NONE);
}

void StateAdjustScreen::EnterState() {
  StateBase::EnterState();
  h_->Push();
  held_->Clear();
  LocalizedText::SafeRefresh(txt_tip_->GetNode().Get<LocalizedText>());
  txt_tip_->SetText(Localize("UI", "options", "ADJUST_SCREEN_TIP"));
  cpc_ok_.SetContent("confirm", "ABR");
  cpc_adjust_.SetContent("judgescreen", "DPH");
  Hide(false, EFFECT_FADELONG);
}

float StateAdjustScreen::LeaveState() {
  StateBase::LeaveState();
  h_->Remove();
  held_->Clear();
  // The fade started here and the time returned belong together; change one with the other.
  Hide(true, EFFECT_FADELONG);
  return FADELONG_TIME;
}

void StateAdjustScreen::Update() {
  StateBase::Update();
  if (!IsActive()) return;
  held_->Update(static_cast<float>(Time::Delta()), IsFading());
}

// One step is 0.01, so from 1 it takes about 20 steps to the lower bound of 0.8 and about 25 to
// the upper bound of 1.25.
void StateAdjustScreen::OnDirection(const HeldStep& step) {
  // The bound replaces a step that would pass it, so the ends are reached exactly.
  if (step.direction == PadDirection::LEFT) {
    scale_ = std::max(scale_ - SCALE_STEP, MIN_SCALE);
  } else if (step.direction == PadDirection::RIGHT) {
    scale_ = std::min(scale_ + SCALE_STEP, MAX_SCALE);
  }
  UpdateCameraProj();
}

// Changes only the picture; the options keep their old value until confirm.
void StateAdjustScreen::SetScreenScale(float scale) {
  scale_ = scale;
  UpdateCameraProj();
}

void StateAdjustScreen::UpdateCameraProj() {
  // With a base zoom of 2 and a scale of 0.9 the camera gets 1.8. Without a camera the scale is
  // still tracked and can still be saved.
  if (mainCamera) mainCamera->SetZoom(oldZoom_ * scale_);
}

void StateAdjustScreen::OnButtonConfirm() {
  // Stops a second press during the fade out from saving and changing state again.
  if (IsFading()) return;
  Save().Options().ScreenScale = scale_;
  // Goes back to the options when the player came from there; from anywhere else it goes on to
  // STATE_START.
  if (Ui().PreviousState() == STATE_OPTIONS) return Ui().ReturnToPreviousState();
  Ui().ChangeState(STATE_START);
}
