// The play screen's drags, whether a pointer or the pad's hand carries the block, and the pad's other buttons.
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"
#include "input/HeldDirections.h"
#include "play/BoardView.h"
#include "play/MapOverlay.h"
#include "play/MoveRules.h"
#include "play/PadCursor.h"
#include "play/StatePlay.h"
#include "services/SoundManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Screen.h"
#include "shell/Game.h"

using namespace engine;

namespace {

// Turns pointer drags and pad presses into one set of block notifications, so both ways of moving
// a slip share the same snapshot, legality check and layout. A move runs from long press to drag
// to end of drag to end of press: pressed_block_ marks the slip from the first to the last, and
// dragging_ is true only between the drag's begin and end. The pad plays the same sequence from
// OnButtonConfirm, with CarryHeld supplying the steps between. While a slip is held, directions
// carry it; otherwise they move the hand. The other pad buttons choose their action by stage_ and
// mostly refuse while a slip is held.
constexpr float PAD_STEP_NUDGE = 1;
constexpr float HAND_OVERLAP = 24;  // past the passed block's resting height, so that the insertion finds it

}  // namespace

// Besides the sound and shadow, this sets pressed_block_, which makes OnSubmit, OnReset, OnRetry,
// OnHints and OnMap return early until NotifyBlockEndLongPressed clears it.
void StatePlay::NotifyBlockBeginLongPressed(const BlockPtr& block) {
  if (is_entering_state_ || stage_ != STAGE_NEW) return;
  Sound().PlayBlockPick();
  pressed_block_ = block;
  view_->MoveShadow(*block, Utility::UseConsolePlatformControls());
  view_->SetShadowColor(BoardView::COLOR_SHADOW_WHITE);
}

// The stage limits only the sound: a press that outlives its stage still has its block released
// and its shadow hidden, or the bookmarks would stay locked.
void StatePlay::NotifyBlockEndLongPressed() {
  if (!pressed_block_) return;
  if (stage_ == STAGE_NEW || stage_ == STAGE_EX) Sound().PlayBlockPutDown();
  pressed_block_.reset();
  view_->HideShadow();
}

void StatePlay::NotifyBlockBeginDrag(const BlockPtr& block) {
  // While the blocks are dealt, a drag would take its snapshot of a board that is not there yet.
  if (is_entering_state_ || stage_ != STAGE_NEW) return;
  pressed_block_ = block;
  // The snapshot has to be taken before the first Drag changes the order, because EndDrag and the
  // pad's cancel go back to it.
  rules_->BeginDrag();
  dragging_ = true;
}

void StatePlay::NotifyBlockDrag(const BlockPtr& block, const BlockLogic* referenced) {
  if (!dragging_) return;
  pressed_block_ = block;
  // Read before Drag, which can change the answer; the shadow is recoloured only when a move
  // crosses between legal and illegal.
  const bool was_legal = rules_->IsLegal();
  // A drag that changes nothing in the order ends here, which spares a new layout for each small
  // pointer movement.
  if (!rules_->Drag(block, view_->ViewPosition(*block), referenced)) return;
  ReLayoutAfterMove();
  if (was_legal != rules_->IsLegal()) {
    view_->SetShadowColor(rules_->IsLegal() ? BoardView::COLOR_SHADOW_WHITE : BoardView::COLOR_SHADOW_RED);
  }
  view_->MoveShadow(*block, Utility::UseConsolePlatformControls());
}

void StatePlay::ReLayoutAfterMove() {
  view_->RecalculatePositionSmooth(board_, 0);
  UpdateSentenceArea();
}

// Leaves pressed_block_ set, so the caller must still end the long press afterwards.
void StatePlay::NotifyBlockEndDrag() {
  if (!dragging_) return;
  dragging_ = false;
  // A kept drop rests where it was put; only a board put back moves again.
  if (rules_->EndDrag() != MoveRules::Drop::Restored) return;
  view_->SetShadowColor(BoardView::COLOR_SHADOW_WHITE);
  view_->RecalculatePositionSmooth(board_, 0);
  UpdateSentenceArea();
}

void StatePlay::OnAreaBeginDrag(const PointerEvent& event) {
  if (is_entering_state_) return;
  Find<ScrollView>("CanvasChild/ScrollView").OnBeginDrag(event);
  // Records a drag only if there is something to scroll: with an area of 1200 in a view of 900 it
  // is true, with an area of 700 it is false.
  sentence_area_is_dragging_ = view_->AreaHeight() > view_->ViewHeight();
}

void StatePlay::OnAreaDrag(const PointerEvent& event) {
  if (is_entering_state_) return;
  Find<ScrollView>("CanvasChild/ScrollView").OnDrag(event);
}

void StatePlay::OnAreaEndDrag(const PointerEvent& event) {
  if (is_entering_state_) return;
  Find<ScrollView>("CanvasChild/ScrollView").OnEndDrag(event);
  sentence_area_is_dragging_ = false;
}

void StatePlay::OnAreaScroll(const PointerEvent& event) {
  // A block follows the wheel only while it is dragged; the view keeps a dragged one under the pointer.
  if (is_entering_state_) return;
  Find<ScrollView>("CanvasChild/ScrollView").OnWheel(event);
}

// The hand.

void StatePlay::RefreshHandCursor(bool show, bool moved_by_user, bool animate) {
  const BlockPtr block = hand_->Block();
  if (!show || !block || !Utility::UseConsolePlatformControls()) {
    view_->HideHand();
    return;
  }
  // The hand points at the slip's left edge, clear of its words.
  const Vec2 position = block->FixedPos() - Vec2{view_->BlockWidth() / 2 - HAND_OVERLAP, 0};
  view_->ShowHand(position, animate);
  // Only a move by the player scrolls the area; placing the hand after a reset or retry leaves the
  // scroll where it is.
  if (!moved_by_user) return;
  const float y = position.y + view_->AreaY();
  // The furthest the area can scroll: 1500 of slips in a view of 900 gives 600. The floor of 0
  // keeps the clamp's bounds in order when the slips are shorter than the view.
  const float limit = std::max(0.0f, view_->AreaHeight() - view_->ViewHeight());
  if (y > BoardView::HAND_MARGIN_TOP) {
    // Scrolls just enough to bring the hand to the margin. With a margin of -200, a slip at -500
    // and the area at 400, y is -100, so the area glides to 300 and the slip ends at -200.
    view_->GlideAreaTo(std::clamp(BoardView::HAND_MARGIN_TOP - position.y, 0.0f, limit));
  } else if (y < BoardView::HAND_MARGIN_BOTTOM) {
    view_->GlideAreaTo(std::clamp(BoardView::HAND_MARGIN_BOTTOM - position.y, 0.0f, limit));
  }
}

// A held direction that runs into an edge repeats without the sound, but the hand is still
// refreshed, which scrolls its slip back into view.
void StatePlay::Boop(bool is_press) {
  if (is_press) Sound().PlayBoop();
  RefreshHandCursor(true, true, false);
}

// Each direction of the d-pad and the stick; HeldDirections keeps their timers and how they give way to one another.

void StatePlay::OnButtonPressedLeft() { held_->Press(ConsoleInputAbstractButton::DPL); }
void StatePlay::OnButtonReleasedLeft() { held_->Release(ConsoleInputAbstractButton::DPL); }
void StatePlay::OnButtonHeldLeft() { held_->Update(ConsoleInputAbstractButton::DPL, Time::Delta()); }

void StatePlay::OnButtonPressedRight() { held_->Press(ConsoleInputAbstractButton::DPR); }
void StatePlay::OnButtonReleasedRight() { held_->Release(ConsoleInputAbstractButton::DPR); }
void StatePlay::OnButtonHeldRight() { held_->Update(ConsoleInputAbstractButton::DPR, Time::Delta()); }

void StatePlay::OnButtonPressedDown() { held_->Press(ConsoleInputAbstractButton::DPD); }
void StatePlay::OnButtonReleasedDown() { held_->Release(ConsoleInputAbstractButton::DPD); }
void StatePlay::OnButtonHeldDown() { held_->Update(ConsoleInputAbstractButton::DPD, Time::Delta()); }

void StatePlay::OnButtonPressedUp() { held_->Press(ConsoleInputAbstractButton::DPU); }
void StatePlay::OnButtonReleasedUp() { held_->Release(ConsoleInputAbstractButton::DPU); }
void StatePlay::OnButtonHeldUp() { held_->Update(ConsoleInputAbstractButton::DPU, Time::Delta()); }

// The stick passes its own codes, not those of the d-pad, so letting go of one is not reported as
// a release of the other.
void StatePlay::OnLeftStickPressedLeft() { held_->Press(ConsoleInputAbstractButton::LSL); }
void StatePlay::OnLeftStickReleasedLeft() { held_->Release(ConsoleInputAbstractButton::LSL); }
void StatePlay::OnLeftStickHeldLeft() { held_->Update(ConsoleInputAbstractButton::LSL, Time::Delta()); }

void StatePlay::OnLeftStickPressedRight() { held_->Press(ConsoleInputAbstractButton::LSR); }
void StatePlay::OnLeftStickReleasedRight() { held_->Release(ConsoleInputAbstractButton::LSR); }
void StatePlay::OnLeftStickHeldRight() { held_->Update(ConsoleInputAbstractButton::LSR, Time::Delta()); }

void StatePlay::OnLeftStickPressedDown() { held_->Press(ConsoleInputAbstractButton::LSD); }
void StatePlay::OnLeftStickReleasedDown() { held_->Release(ConsoleInputAbstractButton::LSD); }
void StatePlay::OnLeftStickHeldDown() { held_->Update(ConsoleInputAbstractButton::LSD, Time::Delta()); }

void StatePlay::OnLeftStickPressedUp() { held_->Press(ConsoleInputAbstractButton::LSU); }
void StatePlay::OnLeftStickReleasedUp() { held_->Release(ConsoleInputAbstractButton::LSU); }
void StatePlay::OnLeftStickHeldUp() { held_->Update(ConsoleInputAbstractButton::LSU, Time::Delta()); }

// Shared by presses and repeats; the flag is inverted on the way down, so is_press is true only
// for the first step.
void StatePlay::OnDirection(const HeldStep& step) {
  if (hand_->IsHolding()) {
    CarryHeld(step.direction, !step.is_repeat);
    return;
  }
  const std::optional<Board::Place> found = hand_->Find(step.direction, !step.is_repeat);
  if (!found) {
    Boop(!step.is_repeat);
    return;
  }
  hand_->MoveTo(*found);
  // A sideways step keeps the height remembered from the last vertical one, so crossing a column
  // does not replace it.
  if (step.direction == PadDirection::UP || step.direction == PadDirection::DOWN) {
    hand_->SetRememberedY(hand_->Block()->FixedPos().y);
  }
  Sound().PlayButtonClick2();
  RefreshHandCursor(true, true, false);
}

// Imitates a pointer drag: it works out where the slip would have been dragged to, puts its view
// there and lets NotifyBlockDrag do the reordering.
void StatePlay::CarryHeld(PadDirection direction, bool is_press) {
  const BlockPtr block = hand_->Block();
  if (!block) return;
  const Board::Place at = hand_->Cursor();
  const int count = static_cast<int>(board_.Column(at.side).size());
  BlockPtr passed;
  Vec2 to = block->FixedPos();
  to.x = MoveRules::CalculateBlockX(at.side, board_.RowCount(), Utility::GetUIFittingScaleFactor());
  // The first and last places of a column are never passed. With five slips, index 2 may still go
  // down to 3 but 3 may not go to 4, and upward 2 may go to 1 but 1 may not go to 0. Heights fall
  // towards the bottom, so going down aims one nudge below the passed slip.
  if (direction == PadDirection::DOWN && at.index < count - 2) {
    passed = board_.At({at.side, at.index + 1});
    to.y = passed->FixedPos().y - PAD_STEP_NUDGE;
  } else if (direction == PadDirection::UP && at.index > 1) {
    passed = board_.At({at.side, at.index - 1});
    to.y = passed->FixedPos().y + PAD_STEP_NUDGE;
  } else if (direction == PadDirection::LEFT || direction == PadDirection::RIGHT) {
    const std::optional<int> beside = hand_->Beside(at.side, direction);
    if (!beside) return Boop(is_press);
    // Only x changes, and passed stays null, so the rules receive no reference slip for a sideways
    // move.
    to.x = MoveRules::CalculateBlockX(*beside, board_.RowCount(), Utility::GetUIFittingScaleFactor());
  } else {
    return Boop(is_press);
  }
  Sound().PlayButtonClick2();
  // Must come before NotifyBlockDrag, which reads the slip's position back from the view.
  view_->SetViewPosition(*block, to);
  NotifyBlockDrag(block, passed.get());
  PutHandOnHeld();
  if (passed) hand_->SetRememberedY(block->FixedPos().y);
}

// Looks the slip up again, since a drag or a restore may have changed its place. It needs
// pressed_block_, so call it before NotifyBlockEndLongPressed.
void StatePlay::PutHandOnHeld() {
  if (!pressed_block_) return;
  if (const std::optional<Board::Place> place = board_.Find(*pressed_block_)) hand_->MoveTo(*place);
  RefreshHandCursor(true, true, false);
  view_->MoveShadow(*pressed_block_, true);
}

// One button both picks up and puts down; the hand's holding flag tells which.
void StatePlay::OnButtonConfirm() {
  if (IsBusy() || map_->IsOpen() || stage_ != STAGE_NEW || !view_->IsHandShown()) return;
  const BlockPtr block = hand_->Block();
  if (!block || !block->IsMovable()) return Boop(true);
  if (!hand_->IsHolding()) {
    hand_->SetHolding(true);
    view_->SetViewPosition(*block, block->FixedPos());
    view_->SetTilt(*block, true);
    RefreshHandCursor(true, true, false);
    NotifyBlockBeginLongPressed(block);
    NotifyBlockBeginDrag(block);
    UpdateVisualEffect();
    return;
  }
  view_->SetViewPosition(*block, block->FixedPos());
  // Ending the drag may put the whole board back, so the hand and its remembered height are
  // updated after it, and the press is ended after those.
  NotifyBlockEndDrag();
  PutHandOnHeld();
  hand_->SetRememberedY(block->FixedPos().y);
  view_->SetTilt(*block, false);
  NotifyBlockEndLongPressed();
  hand_->SetHolding(false);
  UpdateVisualEffect();
}

void StatePlay::OnButtonCancel() {
  if (IsBusy()) return;
  if (map_->IsOpen()) {
    OnMap();
    return;
  }
  if (hand_->IsHolding() && stage_ == STAGE_NEW && view_->IsHandShown()) {
    const BlockPtr block = hand_->Block();
    // Goes straight to the snapshot instead of through NotifyBlockEndDrag, because cancelling
    // gives up even a legal move. That is why dragging_ is cleared by hand on the next line.
    rules_->RestoreBlockSequence();
    dragging_ = false;
    view_->RecalculatePositionSmooth(board_, 0);
    UpdateSentenceArea();
    PutHandOnHeld();
    if (block) {
      hand_->SetRememberedY(block->FixedPos().y);
      view_->SetTilt(*block, false);
    }
    NotifyBlockEndLongPressed();
    hand_->SetHolding(false);
    UpdateVisualEffect();
    return;
  }
  if (!hand_->IsHolding() && (stage_ == STAGE_NEW || stage_ == STAGE_LAST)) OnReturnToLevelMenu();
}

// Submits while arranging and asks for hints once a result is shown.
void StatePlay::OnButtonSubmit() {
  if (IsBusy() || map_->IsOpen()) return;
  if (hand_->IsHolding()) {
    Sound().PlayBoop();
    return;
  }
  if (stage_ == STAGE_NEW) {
    if (!view_->IsHandShown()) return;
    // Slips still gliding to their places hold up the submission, as does one under the pointer.
    if (pressed_block_ || view_->IsMoving()) {
      Sound().PlayBoop();
      return;
    }
    view_->HideHand();
    OnSubmit();
  } else if (stage_ == STAGE_LAST) {
    if (view_->IsHandShown()) return;
    if (!IsHintFeatureCurrentlyEnabled(level_id_)) {
      Sound().PlayBoop();
      return;
    }
    Sound().PlayButtonClick1();
    OnHints();
  }
}

void StatePlay::OnRetryOrReset() {
  if (IsBusy() || map_->IsOpen()) return;
  if (hand_->IsHolding()) {
    Sound().PlayBoop();
    return;
  }
  if (stage_ == STAGE_LAST) {
    OnRetry();
  } else if (stage_ == STAGE_NEW && view_->IsHandShown()) {
    OnReset();
  }
}

// Unlike the submit and retry buttons, this one does not stop at an open map, since the same press
// has to close it.
void StatePlay::OnButtonMap() {
  if (IsBusy() || !IsMapAvailable()) return;
  if (hand_->IsHolding()) {
    Sound().PlayBoop();
    return;
  }
  if (stage_ == STAGE_NEW || stage_ == STAGE_LAST) OnMap();
}
