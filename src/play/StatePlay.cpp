/*
 * Runs the board screen, from building its helpers in Init to the per-frame work in Update.
 * Refresh picks the stage from the save, ShowSequence fills board_ from an arrangement,
 * RecalculatePosition lays it out and deals or places the slips, and UpdateVisualEffect offers the
 * controls that fit. The stage in stage_ steers nearly every step, and board_ is shared with the
 * rules, the hand and the submission. The level and the row count must be set before a refresh.
 * Entering ends late: EnterState starts a timer, ShowBlocks deals, and FinishEntering closes the
 * entry.
 */
#include "play/StatePlay.h"

#include "data/DataManager.h"
#include "data/StoryIds.h"
#include "dialog/MessageManager.h"
#include "dialog/StoryManager.h"
#include "dialog/TutorialManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Route.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"
#include "input/HeldDirections.h"
#include "input/PadHandler.h"
#include "markup/EscapeReport.h"
#include "play/BoardView.h"
#include "play/Countdown.h"
#include "play/EnumTest.h"
#include "play/MapOverlay.h"
#include "play/MoveRules.h"
#include "play/PadCursor.h"
#include "play/PlayChrome.h"
#include "play/ResultRouter.h"
#include "play/Submission.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "services/AssetBundleManager.h"
#include "services/SoundManager.h"
#include "services/SpineManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Screen.h"
#include "services/utility/Story.h"
#include "shell/Game.h"
#include "shell/GameManager.h"
#include "shell/UIManager.h"
#include "text/Localize.h"

using namespace engine;

namespace {

constexpr char RANK_Z[] = "Z";
constexpr char RANKTAG_BUNDLE[] = "ui-ranktag.bundle";

void Each(Board& board, const std::function<void(BlockLogic&)>& visit) {
  board.ForEach([&](BlockLogic& block, Board::Place) { visit(block); });
}

}  // namespace

// Turns pad input into calls on the board. The callbacks hold the state by reference and the
// handler is given the address of the held directions, so both must outlive it.
class ConsoleInputHandlerStatePlay : public PadHandler {
 public:
  ConsoleInputHandlerStatePlay(StatePlay& state, HeldDirections& held)
      : PadHandler({.presses = {{ConsoleInputAbstractButton::ABR, [&state] { state.OnButtonConfirm(); }},
                                {ConsoleInputAbstractButton::ABD, [&state] { state.OnButtonCancel(); }},
                                {ConsoleInputAbstractButton::ABU, [&state] { state.OnButtonSubmit(); }},
                                {ConsoleInputAbstractButton::ABL, [&state] { state.OnButtonAllEndings(); }},
                                {ConsoleInputAbstractButton::TL1, [&state] { state.OnRetryOrReset(); }},
                                {ConsoleInputAbstractButton::TR1, [&state] { state.OnButtonMap(); }},
                                {ConsoleInputAbstractButton::DPL, [&state] { state.OnButtonPressedLeft(); }},
                                {ConsoleInputAbstractButton::DPR, [&state] { state.OnButtonPressedRight(); }},
                                {ConsoleInputAbstractButton::DPD, [&state] { state.OnButtonPressedDown(); }},
                                {ConsoleInputAbstractButton::DPU, [&state] { state.OnButtonPressedUp(); }},
                                {ConsoleInputAbstractButton::LSL, [&state] { state.OnLeftStickPressedLeft(); }},
                                {ConsoleInputAbstractButton::LSR, [&state] { state.OnLeftStickPressedRight(); }},
                                {ConsoleInputAbstractButton::LSD, [&state] { state.OnLeftStickPressedDown(); }},
                                {ConsoleInputAbstractButton::LSU, [&state] { state.OnLeftStickPressedUp(); }}},
                    .releases = {{ConsoleInputAbstractButton::DPL, [&state] { state.OnButtonReleasedLeft(); }},
                                 {ConsoleInputAbstractButton::DPR, [&state] { state.OnButtonReleasedRight(); }},
                                 {ConsoleInputAbstractButton::DPD, [&state] { state.OnButtonReleasedDown(); }},
                                 {ConsoleInputAbstractButton::DPU, [&state] { state.OnButtonReleasedUp(); }},
                                 {ConsoleInputAbstractButton::LSL, [&state] { state.OnLeftStickReleasedLeft(); }},
                                 {ConsoleInputAbstractButton::LSR, [&state] { state.OnLeftStickReleasedRight(); }},
                                 {ConsoleInputAbstractButton::LSD, [&state] { state.OnLeftStickReleasedDown(); }},
                                 {ConsoleInputAbstractButton::LSU, [&state] { state.OnLeftStickReleasedUp(); }}},
                    .axes = {{ConsoleInputAbstractAxis::RSY, [&state](float value) { state.OnRStickY(value); }}},
                    .directions = &held}) {}
};

StatePlay::StatePlay(std::string canvas_name) : StateBase(std::move(canvas_name)) {}
// Defined here, where the headers above make the helper classes complete, which a unique_ptr needs
// in order to delete what it owns.
StatePlay::~StatePlay() = default;

void StatePlay::Init() {
  StateBase::Init();
  stage_ = STAGE_NEW;
  // No screen is current yet, so the board opens on a level of its own.
  SetLevelID(level::FIRST);
  // Reads the row count and the scale at each call, so the rules follow the board when EnterState
  // later sets another number of columns.
  const auto column_x = [this](int side) {
    return MoveRules::CalculateBlockX(side, board_.RowCount(), Utility::GetUIFittingScaleFactor());
  };
  rules_ = std::make_unique<MoveRules>(Data(), board_, column_x);
  submission_ = std::make_unique<Submission>(Data(), Save(), board_);
  router_ = std::make_unique<ResultRouter>(Data(), Save());
  hand_ = std::make_unique<PadCursor>(board_);
  BoardView::Listener listener{
      .pressed = [this](const BlockPtr& block) { NotifyBlockBeginLongPressed(block); },
      .begin_drag = [this](const BlockPtr& block) { NotifyBlockBeginDrag(block); },
      .dragged = [this](const BlockPtr& block) { NotifyBlockDrag(block, nullptr); },
      .end_drag = [this] { NotifyBlockEndDrag(); },
      .released = [this] { NotifyBlockEndLongPressed(); },
      .may_take = [this](const BlockLogic&) { return !IsBusy() && stage_ == STAGE_NEW && !hand_->IsHolding(); },
      .is_legal = [this] { return rules_->IsLegal(); },
      // A slip that cannot move hands its drags straight to the board, under any controls, so that a fixed sentence
      // scrolls the letter wherever the pointer is live. The wheel goes by the board's route, like the area's own:
      // only while the board is the current screen, and only under the pointer's controls.
      .area_drag =
          [this](const PointerEvent& event, int phase) {
            // Phase 0 begins a drag, 1 continues it and any other value ends it.
            phase == 0 ? OnAreaBeginDrag(event) : phase == 1 ? OnAreaDrag(event) : OnAreaEndDrag(event);
          },
      .wheel = [](const PointerEvent& event) { CallRoute({.name = "OnAreaScroll", .event = &event}); },
  };
  Node& area = Find("CanvasChild/ScrollView/SentenceArea");
  view_ = std::make_unique<BoardView>(area, Find<ScrollView>("CanvasChild/ScrollView"), area.Require("ShadowButton"),
                                      area.Require("Hand"), std::move(listener));
  chrome_ = std::make_unique<PlayChrome>(Find());
  countdown_ = std::make_unique<Countdown>();
  map_ = std::make_unique<MapOverlay>(Find("CanvasChild/MapMask"));
  enum_tester_ = std::make_unique<class EnumTest>(Data());
  // Built before the handler, which takes a reference to it. The last callback answers true while
  // the hand may not move.
  held_ = std::make_unique<HeldDirections>(
      held_rules::Board(), [this](HeldStep step) { OnDirection(step); },
      [this](PadDirection) { return !HandMayMove(); });
  handler_ = std::make_unique<ConsoleInputHandlerStatePlay>(*this, *held_);
  sp_cd_broken_ = &Find<Skeleton>("CanvasChild/CdBroken");
  sp_cd_red_ = &Find<Skeleton>("CanvasChild/CdBarRed");
  sp_cd_blue_ = &Find<Skeleton>("CanvasChild/CdBarBlue");
  sp_cur_cd_ = sp_cd_red_;
  for (Skeleton* skeleton : {sp_cd_broken_.Get(), sp_cd_red_.Get(), sp_cd_blue_.Get()}) PlayCDAnim(false, skeleton);
  Find("CanvasChild/Debug").SetActive(GameConfig::Instance().DEBUG_MODE);
  // Set before Reset, which builds the opening order for this many columns and checks the order
  // against the same number.
  board_.SetRowCount(Data().GetRowCount(level_id_));
  Reset(false, {});
  Hide(true, EFFECT_NONE);
}

// The base class and the data manager each take the id, so both must change together; lookups that
// name no level would otherwise answer for the former letter.
void StatePlay::SetLevelID(const std::string& id) {
  StateBase::SetLevelID(id);
  Data().SetLevelID(id);
}

// The last argument is ignored: the base class gets true whatever the caller passes.
void StatePlay::Hide(bool hide, Effect effect, bool) { StateBase::Hide(hide, effect, true); }

bool StatePlay::HandCursorHolding() const { return hand_->IsHolding(); }
bool StatePlay::IsLegal() const { return rules_->IsLegal(); }
bool StatePlay::IsMapAvailable() const { return MapOverlay::IsMapAvailable(level_id_); }

bool StatePlay::IsAllEndingsFeatureCurrentlyEnabled() const {
  return Save().GetDoubleS(level::THIRD) && !Utility::IsGodsMail(level_id_) && Save().GetTutorialRead(tutorial::T27) &&
         Save().HasHistory(level_id_);
}

// Hints are offered at the hardest difficulty after enough full attempts, unless they are already
// enabled for the letter or it has its double S. An attempt counts when no side ranked Z, so an
// entry with S on one side and Z on the other adds nothing.
bool StatePlay::IsHintFeatureCurrentlyEnabled(const std::string& level_id) const {
  if (Save().GetCurrentDifficulty() != EDifficulty::VERY_HARD || Save().GetHintEnabled(level_id) ||
      Save().GetDoubleS(level_id)) {
    return false;
  }
  int attempts = 0;
  for (const SequencePtr& entry : Save().GetHistories(level_id)) {
    bool counts = true;
    // The second bound keeps a stored row count that is too large from reading past the sides a
    // level can have.
    for (int side = 0; side < entry->rowcount_ && side < MAX_SIDES_PER_LEVEL; ++side) {
      counts &= Data().GetEndingRank(level_id, side, entry->rank_id_[side]) != RANK_Z;
    }
    if (counts && ++attempts >= ATTEMPT_BEFORE_HINT_SHOWS) return true;
  }
  return false;
}

bool StatePlay::HandMayMove() const {
  return !IsFading() && stage_ == STAGE_NEW && !map_->IsOpen() && view_->IsHandShown();
}

void StatePlay::OnPadLost() { chrome_->ShowControls(); }

// Prepares a stay on the board. The slips are laid out at once but hidden, and the timer at the
// end starts the visible dealing.
void StatePlay::EnterState() {
  StateBase::EnterState();
  handler_->Push();
  held_->Clear();
  // Update scrolls for as long as this is not zero, so a value left from an earlier stay would
  // keep the board moving.
  rs_vertical_ = 0;
  map_->Enter(level_id_);
  pressed_block_.reset();
  hand_->SetHolding(false);
  const int previous = Ui().PreviousState();
  const int rowcount = Data().GetRowCount(level_id_);
  // A letter whose data gives no rows still gets one column, so code that reads the first column
  // has one to read.
  board_.SetRowCount(std::max(1, rowcount));
  chrome_->Enter(level_id_, board_.RowCount(), previous == STATE_LETTER);
  // Two sides reached from the letter appear without a fade; every other entry fades in.
  const bool at_once = previous == STATE_LETTER && rowcount == 2;
  Hide(false, at_once ? EFFECT_NONE : EFFECT_FADE);
  // Read before Refresh, because ShowSequence builds the blocks with this flag.
  show_red_hints_ = submission_->RedHintsShown();
  enum_tester_->SetShowRedHints(show_red_hints_);
  // This first pass fills the board without animation, since the colours and BuildFlashable below
  // need its blocks. ShowBlocks refreshes again, this time with the dealing.
  Refresh(false, {}, false);
  chrome_->UpdateColorTheme(board_, *view_, stage_, false);
  Sound().PlayPaperSlide();
  chrome_->LoadMusics(level_id_, board_.RowCount());
  countdown_->Reset();
  // The blue bar is used from the reading of the first story until the second has been read, the
  // red one before and after.
  const bool blue = Save().GetStoryRead(story::SWITCHING) && !Save().GetStoryRead(story::GOOD_CLOSING);
  sp_cur_cd_ = blue ? sp_cd_blue_ : sp_cd_red_;
  for (Skeleton* skeleton : {sp_cd_broken_.Get(), sp_cd_red_.Get(), sp_cd_blue_.Get()}) PlayCDAnim(false, skeleton);
  broken_started_ = false;
  BuildFlashable();
  is_entering_state_ = true;
  // Comes after the refresh, which has just placed the slips; they stay out of sight until the
  // timer fires.
  view_->HideAll();
  show_blocks_.Start(SHOW_BLOCKS_DELAY, [this] { ShowBlocks(); });
}

void StatePlay::ShowBlocks() {
  // The completion reaches FinishEntering when arranging or when a stored result is shown. Refresh
  // drops it in a cool-down, so the flag is cleared separately below.
  Refresh(
      true, [this] { FinishEntering(); }, true);
  // A board that waits out a cool-down has nothing to deal, and the countdown takes over from here.
  if (stage_ == STAGE_CD) is_entering_state_ = false;
}

void StatePlay::FinishEntering() {
  // A result whose rank has not been checked goes straight to its ranking, and the tutorial check
  // is skipped for this entry.
  if (stage_ == STAGE_LAST && !Save().GetLastRankChecked(level_id_)) {
    ShowRank();
    is_entering_state_ = false;
    return;
  }
  if (stage_ == STAGE_NEW) ResumeArranging();
  Tutorials().CheckEnterPlay(level_id_);
  is_entering_state_ = false;
}

// Cuts the input first and then fades out, returning the length of the fade. The blocks and their
// marks stay until LeftState, so the board does not change while it is still visible.
float StatePlay::LeaveState() {
  StateBase::LeaveState();
  held_->Clear();
  rs_vertical_ = 0;
  handler_->Remove();
  view_->HideHand();
  broken_.Cancel();
  Hide(true, EFFECT_FADE);
  return FADE_TIME;
}

// Clears what the stay left behind: pending timers, marks on the blocks, flashing and the
// countdown skeletons. The timers are cancelled first, so that no late dealing starts on a board
// that has been left.
void StatePlay::LeftState() {
  StateBase::LeftState();
  show_blocks_.Cancel();
  broken_.Cancel();
  Each(board_, [this](BlockLogic& block) {
    block.SetFlashing(false);
    block.SetInCd(false);
    view_->EndFadeAppear(block, level_id_);
  });
  rules_->StopFlashing();
  for (Skeleton* skeleton : {sp_cd_broken_.Get(), sp_cd_red_.Get(), sp_cd_blue_.Get()}) PlayCDAnim(false, skeleton);
  chrome_->DisableSp();
  Bundles().UnloadAssetBundle(RANKTAG_BUNDLE, true);
  Bundles().UnloadUnusedAssets();
}

// Choosing the stage and laying out the board for it.

void StatePlay::RefreshState(bool show_history_blocks) {
  // A running cool-down goes before any history; LoadCDData then lays out the board from the
  // cool-down's own record.
  if (Save().GetInCd(level_id_)) {
    stage_ = STAGE_CD;
    view_->HideHand();
    return;
  }
  // This call lays out the board as well as answering, and it does so while stage_ still holds its
  // former value. The UpdateVisualEffect at the end of Refresh repaints with the new stage.
  if (LoadSelectedOrLastHistory(show_history_blocks)) {
    stage_ = STAGE_LAST;
    view_->HideHand();
  } else {
    stage_ = STAGE_NEW;
  }
}

void StatePlay::Refresh(bool use_animation, std::function<void()> on_complete, bool show_history_blocks) {
  RefreshState(show_history_blocks);
  switch (stage_) {
    case STAGE_NEW:
      // Without animation the callback runs here, before the controls are updated, so that they
      // show what it changed. Returning early also skips the HideHand below, which would hide a
      // hand that the callback has shown.
      if (on_complete && !use_animation) {
        Reset(false, {});
        on_complete();
        UpdateVisualEffect();
        return;
      }
      Reset(use_animation, std::move(on_complete));
      break;
    case STAGE_LAST:
      // The history was already laid out by RefreshState, so the callback runs at once and does
      // not wait for the slips to be dealt.
      if (on_complete) on_complete();
      break;
    case STAGE_CD: LoadCDData(); break;
    case STAGE_EX: break;
  }
  // An arranging board shows its hand once its blocks are in place.
  view_->HideHand();
  UpdateVisualEffect();
}

SequencePtr StatePlay::GetSelectedOrLastHistory() const {
  // With ending ids set, or a rank not yet checked, the newest entry is wanted whatever the
  // selection says.
  if (!EndingIds && Save().GetLastRankChecked(level_id_)) {
    const auto histories = Utility::FilterInvalidHistory(Save().GetHistories(level_id_));
    // Walks from the newest entry to the oldest and takes the first that matches the selection on
    // every side. With A and B selected, an older entry of A and B is preferred to a newer one of
    // A and C; without a match the last history is used.
    for (auto entry = histories.rbegin(); entry != histories.rend(); ++entry) {
      bool selected = true;
      for (int side = 0; side < board_.RowCount(); ++side) {
        selected &= (*entry)->rank_id_[side] == Save().GetSelectedEndingId(level_id_, side, false);
      }
      if (selected) return *entry;
    }
  }
  return Save().GetLastHistory(level_id_);
}

bool StatePlay::LoadSelectedOrLastHistory(bool show_blocks) {
  const SequencePtr entry = GetSelectedOrLastHistory();
  // An entry marked invalid counts as none, and RefreshState then opens the board for arranging.
  if (!entry || entry->invalid_) return false;
  ShowSequence(entry->se_sequence_, entry->rowcount_, show_blocks, {}, true);
  return true;
}

void StatePlay::Reset(bool use_animation, std::function<void()> on_complete) {
  ShowSequence(Board::InitialOrder(Data(), board_.RowCount()), board_.RowCount(), use_animation, std::move(on_complete),
               false);
}

// Fills the board from an arrangement and lays it out. An order that has the wrong number of
// columns or is incomplete is logged and replaced by the opening order, so a damaged save still
// gives a playable board.
void StatePlay::ShowSequence(const Arrangement& ids, int rowcount, bool use_animation,
                             std::function<void()> on_complete, bool together) {
  rules_->ClearSnapshot();
  // A copy, because the order may be replaced or altered below while the caller's may belong to
  // the save.
  Arrangement order = ids;
  if (rowcount != board_.RowCount() || !Board::IsComplete(Data(), order, board_.RowCount())) {
    engine::LogError("The stored board of {} does not fit the letter; it starts from the beginning", level_id_);
    order = Board::InitialOrder(Data(), board_.RowCount());
  }
  // Done before the conversion, since the blocks are built from these ids.
  for (int side = 0; side < board_.RowCount(); ++side) Utility::HackLetterContents(order[side], 1, level_id_, side);
  board_.ConvertSequenceSaveToBlockLogicLists(Data(), order, show_red_hints_);
  RecalculatePosition(use_animation, std::move(on_complete), together);
}

void StatePlay::KeepClearOfBookmarks() {
  const int rowcount = board_.RowCount();
  const float screen_w = Utility::GetRefScreenW();
  const float half_width = BoardView::BlockWidthFor(rowcount) / 2;
  // Starting from the opposite edges lets the first column set both. On a screen 1920 wide, a lone
  // column at offset 0 and 800 wide gives 560 and 1360.
  float left = screen_w, right = 0;
  for (int side = 0; side < rowcount; ++side) {
    const float x = screen_w / 2 + MoveRules::CalculateBlockX(side, rowcount, Utility::GetUIFittingScaleFactor());
    left = std::min(left, x - half_width);
    right = std::max(right, x + half_width);
  }
  // The ribbons stand at the screen's edges; where the columns reach under them, the board starts below Back and
  // can scroll clear of the stack at the bottom right.
  const bool ribbons = Utility::UseGeneralPlatformControls();
  const bool under_back = ribbons && left < BOOKMARK_WIDTH;
  const bool over_stack = ribbons && right > screen_w - BOOKMARK_WIDTH;
  board_.SetMargins(under_back ? BACK_CLEARANCE : 0,
                    Board::AREA_BOTTOM_MARGIN + (over_stack ? BOOKMARK_STACK_CLEARANCE : 0));
}

void StatePlay::PlacePocket() {
  const int rowcount = board_.RowCount();
  const float fitting = Utility::GetUIFittingScaleFactor();
  const auto x_of = [&](int side) { return MoveRules::CalculateBlockX(side, rowcount, fitting); };
  // Finds the rightmost column by position, as the side with the highest index need not stand
  // there.
  int last = 0;
  for (int side = 1; side < rowcount; ++side) {
    if (x_of(side) > x_of(last)) last = side;
  }
  const float screen_w = Utility::GetRefScreenW();
  const float screen_h = Utility::GetRefScreenH();
  const float width = BoardView::BlockWidthFor(rowcount);
  const float left = screen_w / 2 + x_of(last) - width / 2;
  // Where the last column runs down behind the stack of bookmarks, the stack stands on a pocket as wide as that column,
  // so that its slips go in behind the pocket rather than under the ribbons.
  const bool behind_stack = Utility::UseGeneralPlatformControls() && left + width > screen_w - BOOKMARK_WIDTH &&
                            board_.ColumnDepth(last) > screen_h - BOOKMARK_STACK_CLEARANCE;
  Node& pocket = Find("CanvasChild/Pocket");
  pocket.SetActive(behind_stack);
  // It keeps clear of the column beside, where the columns stand close.
  float pocket_left = left - POCKET_OVERHANG;
  for (int side = 0; side < rowcount; ++side) {
    const float right = screen_w / 2 + x_of(side) + width / 2;
    // A column ending at 980 beside a last one starting at 1000 keeps the pocket's left edge at
    // 990 or beyond. Columns that reach past the last one's left edge are not considered.
    if (side != last && right <= left) pocket_left = std::max(pocket_left, (right + left) / 2);
  }
  pocket.SetWidth(screen_w - pocket_left);
  // A slip of the first view that its top would cut goes in whole but for its edge.
  float height = POCKET_HEIGHT;
  // Heights are measured up from the screen's bottom, for the unscrolled board. On a screen 1080
  // high, a slip 160 high at y -900 spans 100 to 260; a pocket of 200 would cut it with 60
  // showing, and if that exceeds POCKET_PEEK the pocket rises to 260 less POCKET_PEEK. The pocket
  // only grows, and later slips are tested against its new height.
  for (const BlockPtr& block : board_.Column(last)) {
    if (block->IsLogical()) continue;
    const float top = screen_h + block->FixedPos().y + block->Height() / 2;
    const float bottom = top - block->Height();
    if (bottom < height && top - height > POCKET_PEEK) height = top - POCKET_PEEK;
  }
  pocket.SetHeight(height);
  // The board scrolls as much further as the pocket stands taller, so that every slip still comes clear of it.
  if (behind_stack) {
    // Built from the constants and not added to the present margin, so repeated calls do not pile
    // up.
    board_.SetMargins(board_.TopMargin(),
                      Board::AREA_BOTTOM_MARGIN + BOOKMARK_STACK_CLEARANCE + height - POCKET_HEIGHT);
  }
}

void StatePlay::RecalculatePosition(bool use_animation, std::function<void()> on_complete, bool together) {
  // Sets both margins afresh. It must precede UpdateSentenceArea, whose PlacePocket may enlarge
  // the bottom one; in the other order that addition would be lost.
  KeepClearOfBookmarks();
  view_->Bind(board_, board_.RowCount(), level_id_);
  board_.Layout([this](int side) {
    return MoveRules::CalculateBlockX(side, board_.RowCount(), Utility::GetUIFittingScaleFactor());
  });
  // A new layout starts at the top, and any drag in progress is dropped so that it cannot go on
  // from the old position.
  view_->SetAreaY(0);
  sentence_area_is_dragging_ = false;
  UpdateSentenceArea();
  if (use_animation) {
    // When dealing, the callback is handed to the view; when placing, it runs here as soon as the
    // slips stand.
    view_->Deal(board_, together, std::move(on_complete));
  } else {
    view_->Place(board_);
    if (on_complete) on_complete();
  }
  hand_->SetDefault();
  chrome_->UpdateColorTheme(board_, *view_, stage_, false);
}

void StatePlay::LoadCDData() {
  const CdSave* cd = Save().GetCdSave(level_id_);
  // Without a stored sequence the board keeps the blocks it already has.
  if (!cd || !cd->seq_) return;
  ShowSequence(cd->seq_->se_sequence_, cd->seq_->rowcount_, false, {}, false);
  for (int side = 0; side < board_.RowCount(); ++side) {
    // Each side has its own mark: one in cool-down fades its rewritten slips in, while the others
    // just stop flashing.
    if (cd->s_in_cd_[side]) {
      BlockTextFadeAppear(side);
    } else {
      for (const BlockPtr& block : board_.Column(side)) block->SetFlashing(false);
    }
  }
}

void StatePlay::BlockTextFadeAppear(int side) {
  for (const BlockPtr& block : board_.Column(side)) {
    // An underscore marks a rewritten sentence: "12_3" is a version of "12". Plain ids take no
    // part in the cool-down.
    if (block->SentenceID().find('_') == std::string::npos) {
      block->SetFlashing(false);
      continue;
    }
    block->SetInCd(true);
    view_->StartFadeAppear(*block);
  }
  // Follows the loop, so that the repaint finds the cool-down marks already set.
  chrome_->UpdateColorTheme(board_, *view_, stage_, false);
}

void StatePlay::UpdateSentenceArea() {
  // Comes before the height is read, because the pocket may enlarge the bottom margin and with it
  // the distance to scroll.
  PlacePocket();
  const float height = board_.ContentHeight();
  view_->SetAreaHeight(height);
  // Content 1500 high in a view of 1080 can scroll by 420, so a position of 600 is pulled back to
  // 420. Content shorter than the view gives 0.
  const float limit = std::max(0.0f, height - view_->ViewHeight());
  if (view_->AreaY() > limit) view_->SetAreaY(limit);
}

// Collects the sentences on the board that some ending of the letter may rewrite. It needs a
// filled board, and the set keeps a sentence named by several endings once.
void StatePlay::BuildFlashable() {
  std::set<std::string> ids;
  for (int side = 0; side < board_.RowCount(); ++side) {
    for (const std::string& ending_id : Data().GetEndingIDs(level_id_, side, false, false)) {
      for (const Change& change : Data().GetEnding(level_id_, side, ending_id).changes_) {
        if (change.Type != ChangeType::ReplaceOrAppend) continue;
        // "12_3" gives "12"; an id without an underscore is taken whole, as substr then runs to
        // the end.
        const std::string part = change.se_id_.substr(0, change.se_id_.find('_'));
        if (BlockLogic::IsLogicalId(part)) continue;
        if (board_.FindSame(part)) ids.insert(part);
      }
    }
  }
  rules_->SetFlashable(std::move(ids));
}

void StatePlay::StopFlashing() { rules_->StopFlashing(); }

void StatePlay::UpdateVisualEffect() {
  const bool holding = hand_->IsHolding();
  // Slips can be handled while arranging and at no other stage.
  view_->EnableOperate(stage_ == STAGE_NEW);
  PlayChrome::Offer offer{.stage = stage_,
                          .holding = holding,
                          .hints = IsHintFeatureCurrentlyEnabled(level_id_),
                          .map = IsMapAvailable(),
                          .endings = IsAllEndingsFeatureCurrentlyEnabled(),
                          .top_margin = board_.TopMargin()};
  // Chosen by the same rule that laid out the board, so the ranks belong to the slips on view. The
  // other stages pass null.
  const SequencePtr shown = stage_ == STAGE_LAST ? GetSelectedOrLastHistory() : nullptr;
  chrome_->ShowOffer(offer, shown.get(), level_id_, board_.RowCount());
  chrome_->UpdateColorTheme(board_, *view_, stage_, true);
}

void StatePlay::PlayCDAnim(bool play, Skeleton* sp) {
  if (play) countdown_->StartBar();
  // Without a given skeleton, the stage picks the broken bar or the current one. Callers that
  // reset all three name each, since the stage would pick just one.
  Skeleton* skeleton = sp ? sp : stage_ == STAGE_EX ? sp_cd_broken_.Get() : sp_cur_cd_.Get();
  Spines().EnableSpine(skeleton, play);
  if (play && skeleton) skeleton->SetAnimation(SpineManager::IDLE_ANIMATION, false);
}

// Frames.

void StatePlay::Update() {
  StateBase::Update();
  if (!IsActive()) return;
  chrome_->Update();
  view_->Update(Time::Now());
  if (stage_ == STAGE_CD) {
    UpdateCoolDown();
  } else if (sp_cur_cd_->IsEnabled()) {
    // Switches the bar off when the cool-down stage has ended; the check above keeps this from
    // running again on every frame.
    PlayCDAnim(false, sp_cur_cd_);
  }
  if (stage_ == STAGE_EX) UpdateBrokenCountdown();
  // The countdowns above go on during a fade or under the map, but scrolling and held directions
  // stop. Clearing them keeps a direction held from before from repeating afterwards.
  if (IsFading() || map_->IsOpen()) {
    held_->Clear();
    return;
  }
  if (rs_vertical_ != 0) {
    const float limit = std::max(0.0f, view_->AreaHeight() - view_->ViewHeight());
    // Scaling by the frame's time keeps the speed the same at any frame rate, and a stick value
    // outside -1 to 1 moves no faster than a full push.
    const float y = view_->AreaY() + std::clamp(rs_vertical_, -1.0f, 1.0f) * -RIGHT_STICK_SPEED * Time::Delta();
    view_->SetAreaY(std::clamp(y, 0.0f, limit));
  }
  // Held directions repeat in this order: the d-pad's left, right, down and up, then the stick's.
  OnButtonHeldLeft();
  OnButtonHeldRight();
  OnButtonHeldDown();
  OnButtonHeldUp();
  OnLeftStickHeldLeft();
  OnLeftStickHeldRight();
  OnLeftStickHeldDown();
  OnLeftStickHeldUp();
}
