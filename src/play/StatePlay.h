// The board screen: a letter's sentences as slips of paper, which the player reorders and submits.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shell/StateBase.h"

class BlockLogic;
class BoardView;
class ConsoleInputHandlerStatePlay;
class Countdown;
class DragControl;
class EnumTest;
class MapOverlay;
class PadCursor;
class PlayChrome;
class PlayDesk;

// It keeps the stage and decides what each button may do in it; docs/board.md says who does the rest.
class StatePlay : public StateBase {
 public:
  static constexpr int ID = STATE_PLAY;
  enum Stage {
    STAGE_NEW = 0,   // arranging
    STAGE_LAST = 1,  // a judged arrangement is shown with its ranks
    STAGE_CD = 2,    // a new ending waits out its cool-down
    STAGE_EX = 3,    // the broken countdown of the Heron's first letter
  };

  explicit StatePlay(std::string canvas_name);
  ~StatePlay() override;

  void Init() override;
  void EnterState() override;
  float LeaveState() override;
  void LeftState() override;
  void SetLevelID(const std::string& id) override;
  void Hide(bool hide, Effect effect, bool use_overlay = true) override;
  void Update() override;

  Stage GetStage() const { return stage_; }
  // Until the blocks have been dealt; meanwhile the player's input is ignored.
  bool IsEntering() const { return is_entering_state_; }
  bool IsMapAvailable() const;
  bool IsHintFeatureCurrentlyEnabled(const std::string& level_id) const;
  bool IsAllEndingsFeatureCurrentlyEnabled() const;

  // The bookmarks.
  void OnSubmit();
  void OnReset();
  void OnRetry();
  void OnHints();
  void OnMap();
  void OnButtonAllEndings();
  void OnReturnToLetter();
  void OnReturnToLevelMenu();

  // The pad's buttons.
  void OnButtonConfirm();
  void OnButtonCancel();
  void OnButtonSubmit();
  void OnRetryOrReset();
  void OnButtonMap();
  void OnRStickY(float value) { rs_vertical_ = value; }

  // Scrolling the sentences.
  void OnAreaBeginDrag(const engine::PointerEvent& event) override;
  void OnAreaDrag(const engine::PointerEvent& event) override;
  void OnAreaEndDrag(const engine::PointerEvent& event) override;
  void OnAreaScroll(const engine::PointerEvent& event);

  // The writers' buttons of a debug build.
  void EnumTest();
  void OnShowNextUnknown();
  void OnShowNextKnown();
  void OnReportMultiEnding();
  void OnReportZeroEnding();

  BoardView& View() const { return *view_; }
  DragControl& Drag() const { return *drag_; }
  PadCursor& Hand() const { return *hand_; }

  // By side, of the latest submission or of the result handed to the ending screen; none after a return to the map.
  std::optional<std::array<std::string, 3>> EndingIds;

 private:
  bool IsBusy() const { return IsFading() || is_entering_state_; }
  bool IsCountingDown() const { return stage_ == STAGE_CD || stage_ == STAGE_EX; }
  bool MayAct(Stage stage) const;
  bool HandMayMove() const;

  void ShowBlocks();
  void FinishEntering();
  void Refresh(bool use_animation, std::function<void()> on_complete, bool show_history_blocks);
  void RefreshState(bool show_history_blocks);
  bool LoadSelectedOrLastHistory(bool show_blocks);
  void LoadCDData();
  void Reset(bool use_animation, std::function<void()> on_complete);
  void ResumeArranging();
  void BeginArranging();
  void UpdateVisualEffect();

  void OnSubmitNormalRoute();
  void Submit(bool new_ending_achieved, bool test);
  void ShowRank();
  void UpdateCoolDown();
  void StartBrokenCountdown();
  void GotoAllEndings();
  void ShowNextTestSeq(const std::optional<std::array<std::vector<std::string>, 3>>& order);

  std::unique_ptr<BoardView> view_;
  std::unique_ptr<DragControl> drag_;
  std::unique_ptr<PadCursor> hand_;
  std::unique_ptr<PlayDesk> desk_;
  std::unique_ptr<PlayChrome> chrome_;
  std::unique_ptr<Countdown> countdown_;
  std::unique_ptr<MapOverlay> map_;
  std::unique_ptr<class EnumTest> enum_tester_;
  std::unique_ptr<ConsoleInputHandlerStatePlay> handler_;
  engine::Tracked visit_;  // owns the timers that must not outlast a visit
  Stage stage_ = STAGE_NEW;
  bool is_entering_state_ = false;
  float rs_vertical_ = 0;
};
