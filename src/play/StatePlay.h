// The board screen: a letter's sentences as slips of paper, which the player reorders and submits.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Timer.h"
#include "play/Board.h"
#include "play/Submission.h"
#include "shell/StateBase.h"

namespace engine {
class Skeleton;
}  // namespace engine

class BoardView;
class Countdown;
class EnumTest;
class HeldDirections;
class MapOverlay;
class MoveRules;
class PadCursor;
enum class PadDirection;
class PadHandler;
class PlayChrome;
class ResultRouter;
struct HeldStep;
struct SequenceSave;

// It keeps the stage and decides what each button may do in it; docs/board.md says who does the rest.
class StatePlay : public StateBase {
 public:
  static constexpr int ID = STATE_PLAY;
  enum Stage {
    STAGE_NEW = 0,   // arranging
    STAGE_LAST = 1,  // a judged arrangement is shown with its ranks
    STAGE_CD = 2,    // a new ending waits out its cool-down
    STAGE_EX = 3,    // the broken countdown of the closing letter
  };
  static constexpr float SHOW_BLOCKS_DELAY = 0.6f;
  static constexpr int ATTEMPT_BEFORE_HINT_SHOWS = 4;
  static constexpr float RIGHT_STICK_SPEED = 2160;  // units a second at full tilt
  // The bookmarks' reach from the screen's edge, and how far the board stays clear of Back above and of the stack of
  // Submit and Reset below.
  static constexpr float BOOKMARK_WIDTH = 262;
  static constexpr float BACK_CLEARANCE = 74;
  static constexpr float BOOKMARK_STACK_CLEARANCE = 190;
  // How far the pocket under the stack reaches past the last column's left edge, at most halfway to the next column;
  // how tall it stands at least, over the stack; and how much of a slip that it takes in may show above it, less than
  // a slip's inset above its words, so that it shows its edge and none of its words are cut.
  static constexpr float POCKET_OVERHANG = 24;
  static constexpr float POCKET_HEIGHT = 220;
  static constexpr float POCKET_PEEK = 24;

  explicit StatePlay(std::string canvas_name);
  ~StatePlay() override;

  void Init() override;
  void EnterState() override;
  void OnPadLost() override;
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
  bool HandCursorHolding() const;
  bool IsLegal() const;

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
  // The pad's directions: a press steps at once, a held one repeats from the screen's frame, a release lets go.
  void OnButtonPressedLeft();
  void OnButtonPressedRight();
  void OnButtonPressedDown();
  void OnButtonPressedUp();
  void OnButtonReleasedLeft();
  void OnButtonReleasedRight();
  void OnButtonReleasedDown();
  void OnButtonReleasedUp();
  void OnLeftStickPressedLeft();
  void OnLeftStickPressedRight();
  void OnLeftStickPressedDown();
  void OnLeftStickPressedUp();
  void OnLeftStickReleasedLeft();
  void OnLeftStickReleasedRight();
  void OnLeftStickReleasedDown();
  void OnLeftStickReleasedUp();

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

  const Board& GetBoard() const { return board_; }
  BoardView& View() const { return *view_; }
  PadCursor& Hand() const { return *hand_; }
  class EnumTest& Enumerator() const {
    return *enum_tester_;
  }

  // By side, of the latest submission or of the result handed to the ending screen; none after a return to the map.
  std::optional<std::array<std::string, 3>> EndingIds;

 private:
  bool IsBusy() const { return IsFading() || is_entering_state_; }
  bool IsCountingDown() const { return stage_ == STAGE_CD || stage_ == STAGE_EX; }
  bool HandMayMove() const;

  void ShowBlocks();
  void FinishEntering();
  void Refresh(bool use_animation, std::function<void()> on_complete, bool show_history_blocks);
  void RefreshState(bool show_history_blocks);
  std::shared_ptr<SequenceSave> GetSelectedOrLastHistory() const;
  bool LoadSelectedOrLastHistory(bool show_blocks);
  void ShowSequence(const Arrangement& ids, int rowcount, bool use_animation, std::function<void()> on_complete,
                    bool together);
  void LoadCDData();
  void BlockTextFadeAppear(int side);
  void Reset(bool use_animation, std::function<void()> on_complete);
  void KeepClearOfBookmarks();
  void PlacePocket();
  void RecalculatePosition(bool use_animation, std::function<void()> on_complete, bool together);
  void ResumeArranging();
  void UpdateVisualEffect();
  void UpdateSentenceArea();
  void BuildFlashable();
  void StopFlashing();

  void OnSubmitNormalRoute();
  void ShowApplied(const Submission::Applied& applied, bool animate);
  // Between an ending's rewrites and its removals: every slip to its place at once, at its new height.
  void LayOutAtOnce(const std::vector<BlockPtr>& rewritten);
  // Starts or stops a countdown figure: `sp`, or else the one of the stage.
  void PlayCDAnim(bool play, engine::Skeleton* sp);
  void Submit(bool new_ending_achieved, bool test);
  void ShowRank();
  void GotoStateEnding(const SequenceSave& shown, int side);
  void UpdateCoolDown();
  void UpdateBrokenCountdown();
  void GotoAllEndings();
  void ShowNextTestSeq(const std::optional<Arrangement>& order);

  // Drags, by pointer or pad.
  void NotifyBlockBeginLongPressed(const BlockPtr& block);
  void NotifyBlockEndLongPressed();
  void NotifyBlockBeginDrag(const BlockPtr& block);
  void NotifyBlockDrag(const BlockPtr& block, const BlockLogic* referenced);
  void NotifyBlockEndDrag();
  void ReLayoutAfterMove();

  // The hand.
  void RefreshHandCursor(bool show, bool moved_by_user, bool animate);
  void OnButtonHeldLeft();
  void OnButtonHeldRight();
  void OnButtonHeldDown();
  void OnButtonHeldUp();
  void OnLeftStickHeldLeft();
  void OnLeftStickHeldRight();
  void OnLeftStickHeldDown();
  void OnLeftStickHeldUp();
  void OnDirection(const HeldStep& step);
  void CarryHeld(PadDirection direction, bool is_press);
  void PutHandOnHeld();
  void Boop(bool is_press);

  Board board_;
  std::unique_ptr<MoveRules> rules_;
  std::unique_ptr<Submission> submission_;
  std::unique_ptr<ResultRouter> router_;
  std::unique_ptr<BoardView> view_;
  std::unique_ptr<PadCursor> hand_;
  std::unique_ptr<PlayChrome> chrome_;
  std::unique_ptr<Countdown> countdown_;
  std::unique_ptr<MapOverlay> map_;
  std::unique_ptr<class EnumTest> enum_tester_;
  std::unique_ptr<HeldDirections> held_;
  std::unique_ptr<PadHandler> handler_;
  engine::Timer show_blocks_;
  engine::Timer broken_;  // the closing letter's one timer; leaving cancels it
  engine::Ref<engine::Skeleton> sp_cd_broken_;
  engine::Ref<engine::Skeleton> sp_cd_red_;
  engine::Ref<engine::Skeleton> sp_cd_blue_;
  engine::Ref<engine::Skeleton> sp_cur_cd_;  // the red or the blue one, chosen on entry
  bool broken_started_ = false;
  bool dragging_ = false;
  BlockPtr pressed_block_;
  Stage stage_ = STAGE_NEW;
  bool is_entering_state_ = false;
  bool show_red_hints_ = false;
  bool sentence_area_is_dragging_ = false;
  double cd_broken_start_ = 0;
  float rs_vertical_ = 0;
};
