#include "shell/GameManager.h"

#include <algorithm>
#include <limits>

#include "data/DataManager.h"
#include "dialog/DialogManager.h"
#include "dialog/MessageManager.h"
#include "dialog/SaveLoadListManager.h"
#include "dialog/SideMenuManager.h"
#include "dialog/StoryManager.h"
#include "dialog/TutorialManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Os.h"
#include "engine/scene/Scene.h"
#include "framework/GameConfig.h"
#include "framework/Logger53.h"
#include "framework/ResourceManager.h"
#include "front/StorePlatform.h"
#include "input/RewiredConsoleInputManager.h"
#include "map/StateMenuLevel2.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "services/AssetBundleManager.h"
#include "services/CursorManager.h"
#include "services/SoundManager.h"
#include "services/SpineManager.h"
#include "services/TweenManager.h"
#include "services/utility/Platform.h"
#include "shell/KioskReset.h"
#include "shell/ScreenShare.h"
#include "shell/UIManager.h"
#include "text/FontTable.h"
#include "text/InlineIcons.h"
#include "text/Localize.h"
#include "text/TextEffectManager.h"
#include "text/TextTiming.h"

using namespace engine;

namespace {

constexpr double DOUBLE_ESCAPE_SECONDS = 0.5;

GameManager* instance = nullptr;

bool AnySlotFrom(int first) {
  for (int slot = first; slot <= DataSaver::GENERAL_GAME_DATA_COUNT; ++slot) {
    if (DataSaver::Check(slot)) return true;
  }
  return false;
}

// These live on the node that survives a reload, so a reset must take them down itself. The bundles go first: what
// the pools hold reaches its assets through Refs, which read as dead by the time the pools are emptied.
void DestroySingletons() {
  if (auto* bundles = AssetBundles::AssetBundleManager::Existing()) bundles->UnloadAllAssetBundles(true);
  AssetBundles::AssetBundleManager::DestroyInstance();
  if (auto* pools = VantorPlatform::ResourceManager::Existing()) pools->DeInitPools();
  VantorPlatform::ResourceManager::DestroyInstance();
  RewiredConsoleInputManager::DestroyInstance();
}

}  // namespace

GameManager* GameManager::Instance() { return instance; }

GameManager::GameManager()
    : fonts(std::make_unique<FontTable>()),
      inline_icons(std::make_unique<InlineIcons>()),
      kiosk_(std::make_unique<KioskReset>()),
      last_esc_time_(-std::numeric_limits<double>::infinity()) {}

GameManager::~GameManager() {
  save_load_list_manager.reset();
  side_menu_manager.reset();
  dialog_manager.reset();
  message_manager.reset();
  if (instance == this) instance = nullptr;
}

void GameManager::OnCreated() { instance = this; }

void GameManager::ReachStep(GameManagerInitializationStep step) { step_ = std::max(step_, step); }

void GameManager::Update() {
  if (!DataSaver::Initialized || !ui_manager) return;
  if (!IsStarted()) FinishStartUp();
  Pump();
  QuitOnDoubleEscape();
  FallBackToPointerWithoutPad();
  if (GameConfig::Instance().AUTO_CLEAR_SAVE_DATA) kiosk_->Update();
}

void GameManager::OnMenuLevelMoved(Vec2 scroll_position) {
  if (IsStarted()) ui_manager->GetState<StateMenuLevel2>().OnMenuLevelMoved(scroll_position);
}

void GameManager::FinishStartUp() {
  DataSaver::TrySaveSystemData();
  CONST::ChangeLanguage();
  ui_manager->Init();
  sound_manager->ResetTempVolumes();
  // A console always reads as JOYSTICK.
  RewiredConsoleInputManager::Instance()->SetEnabled(Save().GetCurrentOperateMode() == EOperateMode::JOYSTICK);
  ReachStep(GameManagerInitializationStep::ALL_DONE);
}

void GameManager::Pump() {
  Save().Update();
  tween_manager->Update();
  dialog_manager->Update();
  side_menu_manager->Update();
  spine_manager->Update();
  save_load_list_manager->Update();
  message_manager->Update();
  TextEffectManager::Update();
}

void GameManager::QuitOnDoubleEscape() {
  if (!Input::KeyPressed(Key::Escape)) return;
  if (Time::Now() - last_esc_time_ < DOUBLE_ESCAPE_SECONDS) {
    Os::RequestQuit();
  } else {
    last_esc_time_ = Time::Now();
  }
}

// Under pad controls a screen may show nothing that the mouse can use, so a player whose last pad has gone would be
// stuck: once they click, the game turns to the pointer, as the title does when it finds no pad. A pad that only
// drops out for a moment, with no click meanwhile, finds its controls as it left them.
void GameManager::FallBackToPointerWithoutPad() {
  if (!Input::MousePressed() || !Utility::IsPC() || !RewiredConsoleInputManager::GetControllerName().empty()) return;
  if (Save().GetCurrentOperateMode() != EOperateMode::JOYSTICK) return;
  Save().SetCurrentOperateMode(EOperateMode::KEYBOARD);
  message_manager->AddMessage(
      MessageType::Normal,
      LocalizeWithPlatformSupport("UI", "common", "NO_JOYSTICK_CONNECTED").value_or("NO_JOYSTICK_CONNECTED"));
  cursor_manager->RecheckCustomCursor();
  if (StateBase* screen = ui_manager->GetState(ui_manager->CurrentState())) screen->OnPadLost();
  side_menu_manager->OnPadLost();
  save_load_list_manager->OnPadLost();
}

void GameManager::OnQuit() {
  if (IsStarted()) ui_manager->Release();
  StorePlatform::Current().SignOutMinorCheck();
}

void GameManager::OnDestroyed() {
  // The screens go first, while everything that they use is still there.
  if (ui_manager) ui_manager->GetNode().DestroyNow();
  DataSaver::DeInitialize();
  VantorPlatform::Logger53::Release();
}

void GameManager::ResetGame() {
  DataSaver::Initialized = false;
  step_ = GameManagerInitializationStep::NOT_STARTED;
  Scene::Current().ReloadAtFrameEnd(DestroySingletons);
}

void GameManager::ClearSaveData() { DataSaver::ClearSaveData(); }

void GameManager::ClearSaveDataAndResetGame() {
  ClearSaveData();
  ResetGame();
}

void GameManager::SetTimeOperateZero() { kiosk_->RestartClock(); }

Vec3 GameManager::GetMousePosition() {
  const Vec2 mouse = Input::MousePosition();
  const Vec2 scale = Ui().GetCanvasScale();
  // With no screen up yet there is no canvas to measure by.
  if (scale.x == 0 || scale.y == 0) return {mouse, 1};
  return {mouse / scale, 1};
}

bool GameManager::CheckGame() const { return AnySlotFrom(0); }
bool GameManager::CheckManualGame() const { return AnySlotFrom(1); }

bool GameManager::CheckAllLevelClear() const {
  return std::ranges::all_of(data_manager->GetLevelIDs(), [](const auto& id) { return Save().GetDoubleS(id); });
}

void GameManager::ReturnToLetter() { ui_manager->ChangeState(UIManager::STATE_LETTER); }
void GameManager::ReturnToTitle() { ui_manager->ChangeState(UIManager::STATE_START); }
void GameManager::ReturnToExtras() { ui_manager->ChangeState(UIManager::STATE_EXTRAS); }
void GameManager::ReturnToPreviousState() { ui_manager->ReturnToPreviousState(); }
void GameManager::GotoOptions() { ui_manager->ChangeState(UIManager::STATE_OPTIONS); }

void GameManager::ReturnToTitleEx() {
  const auto question = LocalizeWithPlatformSupport("UI", "levels", "MESSAGE_RETURN_TO_TITLE");
  message_manager->AddConfirmMessage(question.value_or(""), [this] { ReturnToTitle(); });
}

void GameManager::ReturnToHome() {
  sound_manager->StopAllSE();
  ui_manager->ChangeState(UIManager::STATE_MENULEVEL);
}

void GameManager::OnCanvasClick() {
  if (!IsStarted()) return;
  if (Utility::UseConsolePlatformControls()) {
    message_manager->OnClick();
    if (ui_manager->CurrentState() != UIManager::STATE_START) return;
  }
  ui_manager->OnCanvasClick();
}

void GameManager::OnLetterClearLevelData() { ui_manager->OnLetterClearLevelData(); }

void GameManager::OnScreenShare() { screen_share->Share(); }
