// The root of the running game: owns the managers, pumps them every frame, and can start everything over.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "shell/Game.h"

class FontTable;
class InlineIcons;
class KioskReset;
class ScreenShare;

enum class GameManagerInitializationStep {
  NOT_STARTED,
  STEP_1_DONE,
  STEP_2_DONE,
  STEP_3_DONE,
  STEP_4_DONE,
  STEP_5_DONE,
  STEP_6_DONE,
  STEP_7_DONE,
  STEP_8_DONE,
  STEP_9_DONE,
  STEP_10_DONE,
  ALL_DONE = 100,
};

// The managers are made, step by step, by app/StartUp.cpp.
class GameManager : public engine::Component {
 public:
  // Null between a reset and the scene that follows it.
  static GameManager* Instance();

  GameManager();
  ~GameManager() override;

  GameManagerInitializationStep InitializationStep() const { return step_; }
  // Never goes back; only a reset does.
  void ReachStep(GameManagerInitializationStep step);
  bool IsStarted() const { return step_ == GameManagerInitializationStep::ALL_DONE; }

  // Starts over from the first scene, at the end of this frame.
  void ResetGame();
  void ClearSaveData();
  void ClearSaveDataAndResetGame();
  // The player has done something: restarts the kiosk's idle clock.
  void SetTimeOperateZero();
  // The pointer in the units of the screen's reference canvas (z is 1).
  static engine::Vec3 GetMousePosition();

  // Whether there is a game in any slot, or in any but the auto-save's.
  bool CheckGame() const;
  bool LoadGame() const { return CheckGame(); }
  bool CheckManualGame() const;
  bool CheckAllLevelClear() const;

  void ReturnToLetter();
  void ReturnToTitle();
  // Asks first.
  void ReturnToTitleEx();
  void ReturnToHome();
  void ReturnToExtras();
  void ReturnToPreviousState();
  void GotoOptions();

  void OnCanvasClick();
  // The map's view has scrolled to this fraction; heard only once start-up is over.
  void OnMenuLevelMoved(engine::Vec2 scroll_position);
  void OnLetterClearLevelData();
  void OnScreenShare();

  void OnCreated() override;
  void Update() override;
  void OnQuit() override;
  void OnDestroyed() override;

  // In the order of their making, so that each outlives those that use it.
  std::unique_ptr<ScreenShare> screen_share;
  std::unique_ptr<FontTable> fonts;
  std::unique_ptr<InlineIcons> inline_icons;
  std::unique_ptr<TweenManager> tween_manager;
  std::unique_ptr<SoundManager> sound_manager;
  std::unique_ptr<SpineManager> spine_manager;
  std::unique_ptr<DataManager> data_manager;
  std::unique_ptr<MessageManager> message_manager;
  std::unique_ptr<DialogManager> dialog_manager;
  std::unique_ptr<SaveLoadListManager> save_load_list_manager;
  std::unique_ptr<TutorialManager> tutorial_manager;
  std::unique_ptr<StoryManager> story_manager;
  std::unique_ptr<SideMenuManager> side_menu_manager;
  engine::Ref<CursorManager> cursor_manager;
  engine::Ref<UIManager> ui_manager;

 private:
  void FinishStartUp();
  void Pump();
  void QuitOnDoubleEscape();
  void FallBackToPointerWithoutPad();

  GameManagerInitializationStep step_ = GameManagerInitializationStep::NOT_STARTED;
  // Its clock starts as the managers are made.
  std::unique_ptr<KioskReset> kiosk_;
  // No Escape came before the first. Were it the time of the managers' start-up instead, a single press in the half
  // second after it, once the save system is ready (which may be sooner), would quit the game.
  double last_esc_time_;
};
