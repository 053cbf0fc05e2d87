/*
 * Keeps the registered screens and moves from one to the next in phases. ChangeState sets the
 * target and asks the current screen to leave; Update waits for its fade, if it has one, and
 * FinishLeaving then either loads or enters the target directly. Until EnterState, state_ is still
 * the old screen and next_state_ the target, and the choices on the way compare the two. OnStart
 * must run before Init, which uses the objects made there.
 */
#include "shell/UIManager.h"

#include "dialog/DialogManager.h"
#include "dialog/StateStory.h"
#include "dialog/StoryManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "save/DataSaver.h"
#include "shell/BusySigns.h"
#include "shell/CgCamera.h"
#include "shell/GameManager.h"
#include "shell/RedLine.h"

using namespace engine;

namespace {

// The screens from the map to this id cannot be left in the middle of a fade.
constexpr int LAST_STATE_HELD_BY_ITS_FADE = 24;

}  // namespace

UIManager::UIManager() = default;

// Screens go in the reverse order of registration. Each is taken off the list before it is
// destroyed, so a destructor that looks up a screen finds only those still whole.
UIManager::~UIManager() {
  while (!states_.empty()) {
    const auto screen = std::move(states_.back().second);
    states_.pop_back();
  }
}

void UIManager::OnStart() {
  cg_1_ = std::make_unique<CgCamera>(1);
  cg_2_ = std::make_unique<CgCamera>(2);
  img_overlay_background_ = &Scene::Current().Require<Image>("CanvasOverlay/Background");
  spinner_ = std::make_unique<LoadingSpinner>();
  save_animation_ = std::make_unique<SaveAnimation>();
  redline_ = std::make_unique<RedLine>();
}

// An id registered again has its screen replaced in the same place in the order. The old screen is
// destroyed, so references to it end here.
StateBase& UIManager::Register(int id, std::unique_ptr<StateBase> screen) {
  for (auto& [registered, old] : states_) {
    if (registered == id) return *(old = std::move(screen));
  }
  return *states_.emplace_back(id, std::move(screen)).second;
}

void UIManager::Init() {
  for (const auto& [id, screen] : states_) screen->Init();

  // DataSaver's callbacks are static and can outlive this manager, so they hold a Ref and test it
  // before use.
  const Ref<UIManager> self = this;
  DataSaver::PlaySaveAnimationCallback = [self] {
    if (self) self->save_animation_->PlaySaveAnimation();
  };
  DataSaver::StopSaveAnimationCallback = [self] {
    if (self) self->save_animation_->StopSaveAnimation();
  };
  redline_->Init();
  // Comes last, when every screen and the red line have been initialised, because entering a
  // screen may use them.
  if (GetState(STATE_OPENING)) ChangeState(STATE_OPENING);
}

void UIManager::Release() {
  for (const auto& [id, screen] : states_) screen->Release();
}

StateBase* UIManager::GetState(int id) const {
  for (const auto& [registered, screen] : states_) {
    if (registered == id) return screen.get();
  }
  return nullptr;
}

// Covers the ids from 1 to 24, so the board, at 0, and the extras, from 1000 up, can be left
// during a fade. A request held back is dropped, not kept for later.
bool UIManager::IsHeldBack() const {
  const StateBase* current = GetState(state_);
  return state_ >= STATE_MENULEVEL && state_ <= LAST_STATE_HELD_BY_ITS_FADE && current && current->IsFading();
}

int UIManager::ChooseTarget(int new_state) const {
  // Coming back from a story, or on the way to one, the map is the map.
  if (new_state != STATE_MENULEVEL || state_ == STATE_STORY || next_state_ == STATE_STORY) return new_state;
  // The story manager is tested before Stories() is used, and the story screen before either, so
  // that a build without that screen goes on to the map.
  const bool story_due = GetState(STATE_STORY) && Game().story_manager && Stories().CheckEnterMenu();
  return story_due ? STATE_STORY : STATE_MENULEVEL;
}

void UIManager::ChangeState(int new_state) {
  // Asking for the current screen is ignored even while a change is under way, so it does not call
  // that change back.
  if (new_state == next_state_ || new_state == state_ || IsHeldBack()) return;
  if (!GetState(new_state)) return LogError("ChangeState: there is no screen {}", new_state);

  if (state_ == STATE_PLAY) {
    DisableRenderTexture1();
    DisableRenderTexture2();
    // The letter stays shown under the board, and goes with it, its next-page arrow too.
    if (StateBase* letter = GetState(STATE_LETTER)) letter->Hide(true, StateBase::EFFECT_NONE, true);
  }
  const int target = ChooseTarget(new_state);
  if (!GetState(target)) return LogError("ChangeState: there is no screen {}", target);
  next_state_ = target;
  // A change under way takes up the new target by itself: whatever phase it is in, it reads
  // next_state_ when it goes on.
  if (phase_ != Phase::Idle) return;

  // Set before LeaveState, so that a ChangeState made from inside it only swaps the target and
  // does not start a second change.
  phase_ = Phase::Leaving;
  StateBase* leaving = GetState(state_);
  if (leaving && leaving->LeaveState() != 0) {
    phase_ = Phase::WaitingForFadingOut;
  } else {
    FinishLeaving();
  }
}

void UIManager::FinishLeaving() {
  // Set again for a screen that comes here from waiting. LeftState runs before the target is read,
  // so a request it makes still counts.
  phase_ = Phase::Leaving;
  if (StateBase* left = GetState(state_)) left->LeftState();
  if (IsLoadingNecessary()) {
    StartLoading();
  } else {
    EnterState();
  }
}

// Judges the pair of old screen and target. The map loads when reached from the board but not when
// the player returns from a letter, and a letter loads only when opened from the map.
bool UIManager::IsLoadingNecessary() const {
  switch (next_state_) {
    case STATE_MENULEVEL: return state_ != STATE_LETTER;
    case STATE_LETTER: return state_ == STATE_MENULEVEL;
    case STATE_STORY: return state_ == STATE_LOADGAMEDATA || state_ == STATE_DIFFICULTY;
    case STATE_START:
    case STATE_DIFFICULTY:
    case STATE_PROFILES:
    case STATE_HELP:
    case STATE_OPENING: return true;
    default: return false;
  }
}

void UIManager::StartLoading() {
  phase_ = Phase::Loading;
  const bool around_difficulty = state_ == STATE_DIFFICULTY || next_state_ == STATE_DIFFICULTY;
  const bool story_to_map = (state_ == STATE_VIDEOPLAYBACK || state_ == STATE_STORY) && next_state_ == STATE_MENULEVEL;
  // These changes load like the others, but without the spinner. It is decided once, for the first
  // target, and not again if the target changes during loading.
  if (!around_difficulty && !story_to_map) spinner_->Show();
}

// A request that comes while loading changes only the target: the loads under way run to their end, so that the map's
// blocks, for one, are never left half built, and then the new target's are loaded before it is entered.
Routine UIManager::LoadResourcesAsync() {
  // Starts from an id that stands for no screen, so the first round always runs. If the map is the
  // target and the title is asked for meanwhile, a second round loads the title, and the loop ends
  // once the target has stayed the same through a round.
  for (int loaded = STATE_SMALLEST; loaded != next_state_;) {
    loaded = next_state_;
    if (IsLoadingNecessary() && loader_) {
      auto load = loader_(state_, loaded);
      co_await load;
    }
  }
  StopLoading();
}

void UIManager::StopLoading() {
  spinner_->Hide();
  EnterState();
}

void UIManager::EnterState() {
  // First, since a screen may ask for another change as it enters.
  phase_ = Phase::Idle;
  // state_ moves on before the screen's EnterState, so a screen that asks for another change there
  // is already the current one, and that change leaves it properly. The target is known to exist,
  // since ChangeState refuses an id with no screen.
  previous_state_ = std::exchange(state_, next_state_);
  GetState(state_)->EnterState();
}

void UIManager::Update() {
  const GameManager* game = GameManager::Instance();
  if (!game || !game->IsStarted()) return;

  // StartLoading only marks the phase; the routine is started here, by the first Update that sees
  // it, and the check keeps later frames from starting another. No screen is updated until loading
  // ends.
  if (phase_ == Phase::Loading) {
    if (!crt_loading_.IsRunning()) crt_loading_ = StartRoutine(*this, LoadResourcesAsync());
    return;
  }
  // Only a screen that answered LeaveState with something other than 0 leads to this phase, so
  // there is a current screen to ask.
  if (phase_ == Phase::WaitingForFadingOut && !GetState(state_)->IsFading()) FinishLeaving();
  for (const auto& [id, screen] : states_) screen->Update();
}

std::string UIManager::GetLevelID() const {
  const StateBase* screen = GetState(state_);
  return screen ? screen->GetLevelID() : "";
}

void UIManager::OnCanvasClick() {
  if (StateBase* screen = GetState(state_)) screen->OnCanvasClick();
}

// Only prepares the story screen; the change to it is asked for separately. The quit button is
// enabled for a story read from the album and disabled otherwise.
void UIManager::ReadStory(const std::string& story_id, std::function<void()> callback, bool in_album) {
  StateStory& story = GetState<StateStory>();
  story.SetStoryID(story_id);
  story.SetCallback(std::move(callback));
  story.SetInAlbum(in_album);
  Dialogs().EnableQuitButton(in_album);
}

// The cameras are made in OnStart, so neither this nor the camera calls below may come before it.
engine::RawImage& UIManager::ImgCg1() const { return cg_1_->GetImage(); }
engine::RawImage& UIManager::ImgCg2() const { return cg_2_->GetImage(); }
// Starts the camera and then updates the viewer, while UpdateRenderTexture1 does the second step
// alone.
void UIManager::EnableRenderTexture1(engine::RawImage& viewer) {
  cg_1_->StartFilming();
  UpdateRenderTexture1(viewer);
}
void UIManager::EnableRenderTexture2(engine::RawImage& viewer) {
  cg_2_->StartFilming();
  UpdateRenderTexture2(viewer);
}
void UIManager::UpdateRenderTexture1(engine::RawImage& viewer) { cg_1_->UpdateRenderTexture(viewer); }
void UIManager::UpdateRenderTexture2(engine::RawImage& viewer) { cg_2_->UpdateRenderTexture(viewer); }
void UIManager::DisableRenderTexture1() { cg_1_->DisableRenderTexture(); }
void UIManager::DisableRenderTexture2() { cg_2_->DisableRenderTexture(); }
int UIManager::CameraEffect1GaussianBlurValue() const { return cg_1_->BlurValue(); }
void UIManager::CameraEffect1GaussianBlurValue(int value) { cg_1_->SetBlurValue(value); }
int UIManager::CameraEffect2GaussianBlurValue() const { return cg_2_->BlurValue(); }
void UIManager::CameraEffect2GaussianBlurValue(int value) { cg_2_->SetBlurValue(value); }
