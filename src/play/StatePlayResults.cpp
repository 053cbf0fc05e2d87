// The play screen's submission, its results and countdowns, and the buttons that leave the board or start again.
#include "data/DataManager.h"
#include "data/StoryIds.h"
#include "dialog/MessageManager.h"
#include "dialog/StoryManager.h"
#include "dialog/TutorialManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Text.h"
#include "letter/StateAllEndings.h"
#include "letter/StateEnding.h"
#include "play/BoardView.h"
#include "play/Countdown.h"
#include "play/EnumTest.h"
#include "play/MapOverlay.h"
#include "play/MoveRules.h"
#include "play/PadCursor.h"
#include "play/PlayChrome.h"
#include "play/ResultRouter.h"
#include "play/StatePlay.h"
#include "play/Submission.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "services/SoundManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Screen.h"
#include "services/utility/Story.h"
#include "shell/Game.h"
#include "shell/GameManager.h"
#include "shell/UIManager.h"
#include "text/Localize.h"

using namespace engine;

namespace {

// Judges the arranged slips, shows what the endings do to them and moves stage_ on. A submission
// leads from STAGE_NEW to STAGE_LAST with its ranks, to STAGE_CD while the save reports a
// cool-down, or to STAGE_EX on the closing route. The two countdown updates then carry the last
// two on: the cool-down ends in ShowRank, the broken countdown in a timer that changes the screen.
// OnRetry and OnReset lead back to STAGE_NEW. EndingIds holds the latest result for the screens
// that follow, and pressed_block_ bars most actions while a slip is held.
constexpr char TICK[] = "ticktock";

}  // namespace

void StatePlay::OnSubmit() {
  if (IsBusy() || stage_ != STAGE_NEW || pressed_block_) return;
  Sound().PlayButtonClick1();
  const PerSide<std::string> ids = submission_->PreSubmit();
  // Stored before the route is chosen, because OnSubmitNormalRoute dereferences it.
  EndingIds = ids;
  pressed_block_.reset();
  // The closing route skips Submit and its ranks: it adds a default history, shows the closing
  // ending on side 0 and leaves the rest to UpdateBrokenCountdown.
  if (submission_->IsClosingRoute(ids)) {
    submission_->AddDefaultHistory();
    const Submission::Applied applied = submission_->ShowEnding(
        0, Submission::CLOSING_ENDING, [this](const auto& rewritten) { LayOutAtOnce(rewritten); });
    ShowApplied(applied, true);
    BlockTextFadeAppear(0);
    stage_ = STAGE_EX;
    UpdateVisualEffect();
    return;
  }
  OnSubmitNormalRoute();
}

void StatePlay::OnSubmitNormalRoute() {
  // Has to be known before Submit, which uses it to choose between an animated and an immediate
  // change of the board.
  const bool new_ending_achieved = submission_->HasNewEnding(*EndingIds);
  Submit(new_ending_achieved, false);
  // The save decides, not new_ending_achieved. In a cool-down no rank is shown yet; UpdateCoolDown
  // calls ShowRank when it is over.
  if (Save().GetInCd(level_id_)) {
    stage_ = STAGE_CD;
    UpdateVisualEffect();
    return;
  }
  stage_ = STAGE_LAST;
  Tutorials().CheckSubmitPlayNoNewEnding(level_id_);
  ShowRank();
  StopFlashing();
}

// The order matters: new words change a slip's height, the layout stacks slips by those heights,
// and the view then takes its positions from the layout.
void StatePlay::LayOutAtOnce(const std::vector<BlockPtr>& rewritten) {
  for (const BlockPtr& block : rewritten) view_->Refresh(*block, level_id_);
  view_->RecalculateHeights(board_);
  board_.Layout([this](int side) {
    return MoveRules::CalculateBlockX(side, board_.RowCount(), Utility::GetUIFittingScaleFactor());
  });
  view_->Place(board_);
}

void StatePlay::ShowApplied(const Submission::Applied& applied, bool animate) {
  for (const BlockPtr& block : applied.rewritten) view_->Refresh(*block, level_id_);
  view_->RecalculateHeights(board_);
  for (const BlockPtr& block : applied.removed) {
    if (animate) {
      // A faded slip is still visible for a while, so the others wait BLOCK_REMOVAL_DELAY before
      // closing the gap; without animation it is dropped and the rest are placed at once.
      view_->FadeOut(*block);
    } else {
      view_->Forget(*block);
    }
  }
  board_.Layout([this](int side) {
    return MoveRules::CalculateBlockX(side, board_.RowCount(), Utility::GetUIFittingScaleFactor());
  });
  if (animate) {
    view_->RecalculatePositionSmooth(board_, BoardView::BLOCK_REMOVAL_DELAY);
  } else {
    view_->Place(board_);
  }
  UpdateSentenceArea();
}

// With test set, as for the writers' sequences, no side fades its text in, whatever the save says
// about a cool-down.
void StatePlay::Submit(bool new_ending_achieved, bool test) {
  // A new ending shows its rewrites in place at once, removes what it removes where it stands, and then closes up.
  Submission::Rewritten at_once;
  if (new_ending_achieved) at_once = [this](const auto& rewritten) { LayOutAtOnce(rewritten); };
  const Submission::Result result = submission_->Submit(at_once);
  chrome_->ShowEndingIds(result.ids);
  ShowApplied(result.applied, new_ending_achieved);
  const CdSave* cd = Save().GetCdSave(level_id_);
  for (int side = 0; side < board_.RowCount(); ++side) {
    // Decided side by side: if only side 1 is marked in the cool-down, its text fades in while the
    // slips of the other sides stop flashing. No cool-down record counts as none running.
    if (test || !cd || !cd->in_cd_ || !cd->s_in_cd_[side]) {
      for (const BlockPtr& block : board_.Column(side)) block->SetFlashing(false);
    } else {
      BlockTextFadeAppear(side);
    }
  }
  if (level_id_ == Submission::LAST_LEVEL && result.ids[0] == Submission::CLOSING_ENDING) {
    Sound().StopMU(Countdown::CD_ANIM_BROKEN_TIME);
  }
  if (Utility::IsFrequentAutoSave()) DataSaver::TryAutoSave();
}

// May leave this screen: the router sends the result to a story or to an ending of one side, and a
// result already seen just redraws the board with its history.
void StatePlay::ShowRank() {
  const SequencePtr shown = GetSelectedOrLastHistory();
  if (!shown) {
    Refresh(false, {}, true);
    return;
  }
  const ResultRoute route = router_->ShowRank(level_id_, *shown);
  switch (route.kind) {
    case ResultRoute::Kind::Story:
      Stories().StartStoryDirectly(route.story_id);
      Ui().ChangeState(STATE_STORY);
      return;
    case ResultRoute::Kind::Ending: GotoStateEnding(*shown, route.side); return;
    case ResultRoute::Kind::Seen: Refresh(false, {}, true); return;
  }
}

void StatePlay::GotoStateEnding(const SequenceSave& shown, int side) {
  // The shown result may be one picked from the history, so its ids replace those of the latest
  // submission.
  EndingIds = shown.rank_id_;
  Ui().GetState<StateEnding>().SetLevelID(level_id_, side);
  Ui().ChangeState(STATE_ENDING);
}

void StatePlay::UpdateCoolDown() {
  // Brings the save's record up to date before the checks below read it.
  Save().UpdateLevel(level_id_);
  // Keeps the countdown going for at least CD_ANIM_COMMON_TIME: were that 3 seconds and the
  // cool-down over after 2, the rank would still wait for the third.
  const bool running = Save().GetInCd(level_id_) || Save().GetCdPastTime(level_id_) < Countdown::CD_ANIM_COMMON_TIME;
  if (running) {
    if (!sp_cur_cd_->IsEnabled()) {
      PlayCDAnim(true, nullptr);
    } else {
      const CdSave* cd = Save().GetCdSave(level_id_);
      if (countdown_->UpdateCDTime(Time::Delta(), cd ? cd->cd_time_ : 0) != Countdown::NONE) Sound().PlaySE(TICK);
      if (Save().GetCdPastTime(level_id_) > Countdown::CD_ANIM_COMMON_TIME) PlayCDAnim(false, sp_cur_cd_);
    }
  } else if (Tutorials().CurrentTutorialId().empty()) {
    stage_ = STAGE_LAST;
    view_->HideHand();
    ShowRank();
  }
  // Drops directions held during the countdown, so they do not start moving the hand once it ends.
  held_->Clear();
}

void StatePlay::UpdateBrokenCountdown() {
  if (!broken_started_) {
    broken_started_ = true;
    cd_broken_start_ = Time::Now();
    countdown_->Reset();
    PlayCDAnim(true, sp_cd_broken_);
    // Armed once, and cancelled on leaving: whatever the save says now decides where the closing letter leads.
    if (level_id_ == Submission::CLOSING_LEVEL && !broken_.IsActive()) {
      // Both answers are read when the timer starts and captured by value, so later changes to the
      // save do not alter the way out. Seen and named leads to the second story, seen alone to the
      // level menu, and unseen to the first story, whatever the name.
      const bool seen = Save().GetStoryRead(story::SEARCH);
      const bool named = Save().GetFlagValue(Submission::MASTER_NAME_FLAG) == "A";
      broken_.Start(Countdown::CD_ANIM_BROKEN_TIME, [seen, named] {
        if (seen && named) {
          Stories().StartStoryDirectly(story::SECOND_THOUGHTS);
          Ui().ChangeState(STATE_STORY);
        } else if (seen) {
          Save().ClearTutorialRead(tutorial::T70);
          Ui().ChangeState(STATE_MENULEVEL);
        } else {
          Save().SetTutorialRead(tutorial::T70);
          Stories().StartStoryDirectly(story::SEARCH);
          Ui().ChangeState(STATE_STORY);
        }
      });
    }
  }
  // Measured from the stored start instead of summed from frame times, so uneven frames add no
  // drift.
  const double since = Time::Now() - cd_broken_start_;
  if (countdown_->UpdateCDTimeBroken(since) != Countdown::NONE) Sound().PlaySE(TICK);
  if (since > Countdown::CD_ANIM_BROKEN_TIME && sp_cd_broken_->IsEnabled()) PlayCDAnim(false, sp_cd_broken_);
  held_->Clear();
}

void StatePlay::OnReset() {
  if (IsBusy() || stage_ != STAGE_NEW || pressed_block_) return;
  view_->HideHand();
  // The hand stays hidden until the slips have arrived; ResumeArranging brings it back.
  Reset(true, [this] { ResumeArranging(); });
  stage_ = STAGE_NEW;
  StopFlashing();
  UpdateVisualEffect();
}

void StatePlay::ResumeArranging() {
  // Clears the animation mark on each slip before the hand gets its default place; the hand is
  // refreshed last because it is drawn at that place.
  board_.ForEach([this](BlockLogic& block, Board::Place) { view_->SetInAnimation(block, false); });
  hand_->SetDefault();
  RefreshHandCursor(true, false, false);
}

void StatePlay::OnRetry() {
  if (IsBusy() || stage_ != STAGE_LAST || pressed_block_) return;
  const SequencePtr shown = GetSelectedOrLastHistory();
  // Set before the check below, since OnReset refuses any stage but STAGE_NEW and the fallback
  // would do nothing.
  stage_ = STAGE_NEW;
  if (!shown) {
    engine::LogError("OnRetry Error, LastTry is null.");
    OnReset();
    return;
  }
  const SequencePtr order = submission_->RetryOrder(*shown);
  ShowSequence(
      order->se_sequence_, board_.RowCount(), true, [this] { ResumeArranging(); }, false);
  StopFlashing();
  UpdateVisualEffect();
}

void StatePlay::OnHints() {
  if (IsBusy() || stage_ != STAGE_LAST || pressed_block_) return;
  Messages().AddConfirmMessage(Localize("UI", "gameplay", "SHOW_RED_HINTS_CONFIRM"), [this] {
    Save().SetHintEnabled(level_id_);
    UpdateVisualEffect();
    // Read after the hint is enabled in the save and before Refresh redraws the board; the
    // enumerator gets the same value so that both agree.
    show_red_hints_ = submission_->RedHintsShown();
    enum_tester_->SetShowRedHints(show_red_hints_);
    Refresh(false, {}, true);
  });
}

void StatePlay::OnMap() {
  // A map still sliding ignores the request, so quick presses cannot reverse it halfway.
  if (IsBusy() || IsCountingDown() || pressed_block_ || !IsMapAvailable() || map_->IsMoving()) return;
  map_->Toggle();
}

void StatePlay::OnButtonAllEndings() {
  if (IsBusy() || !IsAllEndingsFeatureCurrentlyEnabled()) return;
  if (hand_->IsHolding()) {
    Sound().PlayBoop();
    return;
  }
  if (stage_ == STAGE_NEW || stage_ == STAGE_LAST) GotoAllEndings();
}

void StatePlay::GotoAllEndings() {
  if (IsFading() || IsCountingDown() || !IsAllEndingsFeatureCurrentlyEnabled()) return;
  Sound().PlayButtonClick1();
  chrome_->AnimateBookmark("Endings");
  // Opens at the level and name code the save has as last, which need not be this screen's
  // level_id_.
  Ui().GetState<StateAllEndings>().SetLevelID(Save().GetLastLevelId(), Save().GetLastNameCode());
  Ui().ChangeState(STATE_ALLENDINGS);
}

void StatePlay::OnReturnToLetter() {
  if (IsBusy()) return;
  Sound().PlayButtonClick1();
  chrome_->AnimateBookmark("Letter");
  Game().ReturnToLetter();
}

void StatePlay::OnReturnToLevelMenu() {
  if (IsBusy() || pressed_block_) return;
  Sound().PlayButtonClick1();
  // Only the way to the level menu forgets the result; OnReturnToLetter keeps EndingIds.
  EndingIds.reset();
  chrome_->AnimateBookmark("Letter");
  Game().ReturnToHome();
}

// The writers' check.

void StatePlay::EnumTest() {
  // Starts the enumeration from a freshly reset board, without animation, so the slips are not
  // still on their way when it is read.
  Reset(false, {});
  enum_tester_->TestEnums(board_);
  Find<Text>("CanvasChild/Debug/Unknown/Text").SetText(fmt::format("Unknown({})", enum_tester_->UnknownCount()));
  Find<Text>("CanvasChild/Debug/Known/Text").SetText(fmt::format("Known({})", enum_tester_->KnownCount()));
}

void StatePlay::OnShowNextUnknown() { ShowNextTestSeq(enum_tester_->GetNextUnknown()); }
void StatePlay::OnShowNextKnown() { ShowNextTestSeq(enum_tester_->GetNextKnown()); }
void StatePlay::OnReportMultiEnding() { enum_tester_->ReportMultiEnding(); }
void StatePlay::OnReportZeroEnding() { enum_tester_->ReportZeroEnding(); }

void StatePlay::ShowNextTestSeq(const std::optional<Arrangement>& order) {
  // With no further sequence to show, the board stays as it is.
  if (!order) return;
  board_.ConvertSequenceSaveToBlockLogicLists(Data(), *order, show_red_hints_);
  // Positions and colours are settled before Submit, which then applies the endings without
  // animation and without the fade-in of a cool-down.
  RecalculatePosition(false, {}, false);
  chrome_->UpdateColorTheme(board_, *view_, stage_, true);
  Submit(false, true);
}
