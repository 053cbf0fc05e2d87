/*
 * Runs a dialog from start to close, and passes input to the part that wants it. Init finds the
 * canvas and builds the parts; StartDialog resets them, loads the script and begins it. From then
 * on Update drives the script, and clicks, keys and pad buttons reach either the script or the
 * hotspots of ClickToPlay. CloseDialog undoes the set-up, calls the callback once and hides the
 * canvas after a while. Whether a dialog is open is asked of the ScriptRunner throughout, so Init
 * must come before any other call.
 */
#include "dialog/DialogManager.h"

#include "data/DataManager.h"
#include "dialog/player/ClickToPlay.h"
#include "dialog/player/Performances.h"
#include "dialog/player/ScriptRunner.h"
#include "dialog/player/SpeechBox.h"
#include "engine/core/Log.h"
#include "engine/core/Timer.h"
#include "engine/platform/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "input/PadHandler.h"
#include "map/StateMenuLevel2.h"
#include "services/CursorManager.h"
#include "services/utility/Platform.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "stage/Stage.h"
#include "text/Localize.h"

using namespace engine;

namespace {

// How long a tutorial takes to bring a letter of the map to the middle before its windows open.
constexpr float MOVE_OPEN_SECONDS = 0.2f;

class ConsoleInputHandlerDialogManager : public PadHandler {
 public:
  explicit ConsoleInputHandlerDialogManager(DialogManager& manager) : PadHandler(TableFor(manager)) {}

 private:
  static PadTable TableFor(DialogManager& manager) {
    using enum ConsoleInputAbstractButton;
    // Binds an operation to the manager by reference, so the manager must outlive this handler; it
    // does, as it keeps the handler in pad_.
    const auto call = [&manager](void (DialogManager::*operation)()) {
      return [&manager, operation] { (manager.*operation)(); };
    };
    return {
        .presses = {{DPL, call(&DialogManager::OnDPLPrsd)},
                    {DPR, call(&DialogManager::OnDPRPrsd)},
                    {DPD, call(&DialogManager::OnDPDPrsd)},
                    {DPU, call(&DialogManager::OnDPUPrsd)},
                    {ABR, call(&DialogManager::OnButtonConfirm)},
                    {ABD, call(&DialogManager::OnButtonCancel)}},
        .releases = {{DPL, call(&DialogManager::OnDPLRlzd)},
                     {DPR, call(&DialogManager::OnDPRRlzd)},
                     {DPD, call(&DialogManager::OnDPDRlzd)},
                     {DPU, call(&DialogManager::OnDPURlzd)}},
        .axes = {{ConsoleInputAbstractAxis::LSX, [&manager](float value) { manager.OnLStickX(value); }},
                 {ConsoleInputAbstractAxis::LSY, [&manager](float value) { manager.OnLStickY(value); }}},
        // A choice covers the dialog, and the hand must not run on under it.
        .on_covered =
            [&manager] {
              manager.OnDPLRlzd();
              manager.OnDPRRlzd();
              manager.OnDPDRlzd();
              manager.OnDPURlzd();
            },
    };
  }
};

}  // namespace

// Defined here, where the types of the parts are complete, as destroying them through unique_ptr
// requires.
DialogManager::DialogManager() = default;
DialogManager::~DialogManager() = default;

// The order follows the needs of the parts: the stage shakes the box, the hotspots take a layer of
// the performances, and the script is given all three.
void DialogManager::Init() {
  Node& canvas = Scene::Current().Require("CanvasDialog");
  Node& base = canvas.Require("BaseAnchor");
  canvas_ = &canvas;
  quit_button_ = &base.Require("Quit");
  skip_button_ = &base.Require("Skip");
  box_ = std::make_unique<SpeechBox>(base);
  performances_ = std::make_unique<Performances>(base);
  performances_->GetStage().AddShaken(box_->Box());
  click_to_play_ = std::make_unique<ClickToPlay>(base, performances_->OverLayer());
  click_to_play_->BuildTables();
  script_ = std::make_unique<ScriptRunner>(ScriptRunner::Parts{
      .box = *box_,
      .performances = *performances_,
      .hotspots = *click_to_play_,
      .close = [this] { CloseDialog(); },
      // A tutorial that points at a letter of the map brings it to the middle, and once it is there opens its windows.
      .move_open =
          [](const std::string& level_id, int side) {
            StateMenuLevel2& map = Ui().GetState<StateMenuLevel2>();
            const std::string name_code = Data().GetPersonNameCode(level_id, side);
            LevelBlockLogicV5* block = map.GetLevelBlockLogic(name_code, level_id);
            if (!block) return;
            map.MoveTo(block, MOVE_OPEN_SECONDS, false, true);
            // The block is looked up anew after the move instead of being kept, since it may be
            // gone by then. The strings are captured by copy because the arguments do not last
            // that long.
            engine::After(map, MOVE_OPEN_SECONDS, [&map, name_code, level_id] {
              if (LevelBlockLogicV5* block = map.GetLevelBlockLogic(name_code, level_id)) {
                map.ShowLevelInformation(block, false);
              }
            });
          },
  });
  pad_ = std::make_unique<ConsoleInputHandlerDialogManager>(*this);
  quit_button_->SetActive(false);
  skip_button_->SetActive(false);
  canvas.SetActive(false);
}

bool DialogManager::IsInDialog() const { return script_->IsInDialog(); }

void DialogManager::HidePointer() {
  // Remembered only when no dialog is open. A start on top of a running dialog would otherwise
  // note the pointer as hidden, when it was the first dialog that hid it, and closing would not
  // bring it back.
  if (!IsInDialog()) pointer_was_shown_ = Cursor().IsCustomCursorShown();
  Cursor().ShowCustomCursor(false);
}

void DialogManager::ShadeBehindBox() { box_->ShadeBehind(true); }

// HidePointer must come before Load, while IsInDialog still tells of the dialog before this one. A
// dialog already open is logged but then replaced, callback included.
void DialogManager::StartDialog(const std::string& id, Callback callback) {
  pad_->Push();
  HidePointer();
  if (IsInDialog()) LogError("Dialog is already started.");
  click_to_play_->End();
  click_to_play_->ResetMemory();
  box_->ShowNextMarker(false);
  box_->ShadeBehind(false);
  // The dialog before may have closed a moment ago and left its timer running to hide the canvas.
  hide_timer_.Cancel();
  canvas_->SetActive(true);
  skip_button_->SetActive(Utility::UseGeneralPlatformControls());

  script_->Load(id);
  const bool story = ScriptRunner::IsStoryId(id);
  box_->SetPiecesAlpha(story ? SpeechBox::STORY_BOX_ALPHA : 1);
  performances_->Clear(story);
  callback_ = std::move(callback);
  box_->Clear();
  box_->RefreshLanguage();
  quit_button_->Require<Text>("Text").SetText(Localize("UI", "BUTTONS", "back"));
  // Sent once the script is loaded and the box is cleared but before Begin, so that listeners act
  // ahead of the first line.
  started.Emit(id);
  script_->Begin();
}

// Starts from a list of ids instead of a story id. Here the memory of the hotspots and the alpha
// of the box are left as they are, and just the pictures are reset.
void DialogManager::StartDialog(std::vector<std::string> dcids, Callback callback) {
  pad_->Push();
  HidePointer();
  click_to_play_->End();
  box_->ShowNextMarker(false);
  box_->ShadeBehind(false);
  hide_timer_.Cancel();
  canvas_->SetActive(true);
  skip_button_->SetActive(Utility::UseGeneralPlatformControls());

  script_->Load(std::move(dcids));
  callback_ = std::move(callback);
  performances_->ResetPictures();
  box_->Clear();
  box_->RefreshLanguage();
  started.Emit(script_->StartStoryId());
  script_->Begin();
}

void DialogManager::Update() {
  performances_->Update();
  // Outside a dialog the script is not updated, though the performances above are. Input is polled
  // only if the script's Update returns false and no choice is open.
  if (!IsInDialog() || script_->Update() || script_->IsChoosing()) return;
  PollInput();
}

// The order sets the priority: Escape in a replay quits even while hotspots run, and running
// hotspots keep fast skipping and Space from counting as clicks.
void DialogManager::PollInput() {
  if (ScriptRunner::IsReplay() && Input::KeyPressed(Key::Escape)) {
    OnQuitEvent();
  } else if (click_to_play_->IsRunning()) {
    click_to_play_->Hover();
  } else if (Utility::IsFastSkipping() || Input::KeyPressed(Key::Space)) {
    OnClick();
  }
}

// The pointer's way to go on. With hotspots running, the click is an answer at the pointer's
// place, and is dropped if there is no such place; otherwise it advances the script, except during
// narration.
void DialogManager::OnClick() {
  if (!IsInDialog() || script_->IsDelaying() || script_->IsChoosing()) return;
  if (click_to_play_->IsRunning()) {
    if (!Utility::UseGeneralPlatformControls()) return;
    if (const auto point = click_to_play_->PointerPoint()) script_->OnConfirmClickToPlay(*point);
  } else if (!script_->IsNarration()) {
    script_->OnConfirmGeneral();
  }
}

// The pad's counterpart of OnClick: an answer to the hotspots is taken at the hand's position, and
// only under console controls.
void DialogManager::OnButtonConfirm() {
  if (!IsInDialog() || script_->IsDelaying() || script_->IsChoosing()) return;
  if (click_to_play_->IsRunning()) {
    if (Utility::UseConsolePlatformControls()) script_->OnConfirmClickToPlay(click_to_play_->HandPosition());
  } else if (!script_->IsNarration()) {
    script_->OnConfirmGeneral();
  }
}

void DialogManager::OnButtonCancel() {
  // Cancel leaves a dialog only when it is a replay; in a first run the button does nothing.
  if (!IsInDialog() || script_->IsDelaying() || script_->IsChoosing() || !ScriptRunner::IsReplay()) return;
  OnQuitEvent();
}

// Stops the hotspots and the script before the common closing. Outside a dialog it does nothing.
void DialogManager::OnQuitEvent() {
  if (!IsInDialog()) return;
  click_to_play_->End();
  script_->ForceEndDialog();
  CloseDialog();
}

// Unlike quitting, this does not force the script to its end first; the callback still runs.
void DialogManager::OnSkip() { CloseDialog(); }

void DialogManager::EnableQuitButton(bool enable) { quit_button_->SetActive(enable); }

void DialogManager::CloseDialog() {
  // Once closed, a late request must not call the callback again.
  if (!IsInDialog()) return;
  pad_->Remove();
  // Else a screen that stays, like the map after its tutorial, would be left with no pointer at all; a callback that
  // leaves the screen hides or shows it as the next screen wants.
  Cursor().ShowCustomCursor(std::exchange(pointer_was_shown_, false));
  // Must stay ahead of Clear, while the script still holds what was read.
  script_->MarkRead();
  performances_->Release();
  script_->Clear();
  performances_->EndOverlays();
  click_to_play_->End();
  click_to_play_->ClearPlayed();

  box_->ForceEndLine();
  performances_->PerformCg("", Performances::PICTURE_FRAME, 0);
  box_->HideDialog(SpeechBox::FADE_TIME_FOR_DIALOG);
  // Taken out of callback_ before the call, so that a dialog started by the callback can store its
  // own there without its being wiped afterwards.
  if (const Callback callback = std::exchange(callback_, {})) callback();

  // The callback may have started another dialog, which must stay in sight.
  if (IsInDialog()) return;
  box_->ShowNextMarker(false);
  // The canvas stays for CANVAS_LINGER so that the box can be seen fading out. A StartDialog in
  // the meantime cancels the timer.
  hide_timer_.Start(CANVAS_LINGER, [this] { DisActiveCanvasGroup(); });
}

void DialogManager::DisActiveCanvasGroup() {
  // Asked again when the timer fires, so that a dialog open by then keeps its canvas.
  if (!IsInDialog()) canvas_->SetActive(false);
}

// The direction counts as held from press to release, so each press needs its release; on_covered
// calls all four releases for that reason.
void DialogManager::OnDPLPrsd() { click_to_play_->SetDpadLeft(true); }
void DialogManager::OnDPLRlzd() { click_to_play_->SetDpadLeft(false); }
void DialogManager::OnDPRPrsd() { click_to_play_->SetDpadRight(true); }
void DialogManager::OnDPRRlzd() { click_to_play_->SetDpadRight(false); }
void DialogManager::OnDPDPrsd() { click_to_play_->SetDpadDown(true); }
void DialogManager::OnDPDRlzd() { click_to_play_->SetDpadDown(false); }
void DialogManager::OnDPUPrsd() { click_to_play_->SetDpadUp(true); }
void DialogManager::OnDPURlzd() { click_to_play_->SetDpadUp(false); }
// Passes the stick's value on as it comes; the two axes arrive separately and are kept apart.
void DialogManager::OnLStickX(float value) { click_to_play_->SetStickX(value); }
void DialogManager::OnLStickY(float value) { click_to_play_->SetStickY(value); }
