/*
 * Plays a line's pieces one after another against a clock that the caller passes in. SetPieces
 * loads them, StartAnimation begins with the first, and Update finishes those whose time is up and
 * starts the next, until the last is done and Arrive runs the callbacks. Start times are stored
 * and compared later, so all calls must use the same clock.
 */
#include "map/lines/LineDrawing.h"

#include <algorithm>

void LineDrawing::SetPieces(const std::vector<Piece>& pieces, bool dotted) {
  ++revision_;
  dotted_ = dotted;
  steps_.assign(pieces.size(), {});
  for (size_t i = 0; i < pieces.size(); ++i) steps_[i] = {.piece = pieces[i], .ThisDotted = dotted};
  playing_ = false;
  index_ = 0;
}

void LineDrawing::Clear() {
  ++revision_;
  steps_.clear();
  playing_ = false;
  index_ = 0;
}

void LineDrawing::Done(LevelConnectingLineSegmentV5& step) {
  step.animator_state_ = LineSegmentAnimatorState::DONE;
  step.undrawn = false;
}

void LineDrawing::StartPiece(LevelConnectingLineSegmentV5& step, double now) {
  // A piece already being drawn keeps its start time, so a second start does not set it back.
  if (step.animator_state_ == LineSegmentAnimatorState::ANIMATION) return;
  step.animator_state_ = LineSegmentAnimatorState::ANIMATION;
  step.started = now;
  // Dotted pieces need no duration: Update passes over one of them a frame.
  if (dotted_) return;
  switch (step.piece.ThisDirection) {
    case LevelConnectingLineSegmentDirection::UToD:
    case LevelConnectingLineSegmentDirection::RToL:
    case LevelConnectingLineSegmentDirection::LToR:
      // A run of three cells takes 3 * 2 / 15 = 0.4 seconds.
      step.duration = step.piece.SegmentLength * ANIMATION_TIME_PER_GRID;
      break;
    case LevelConnectingLineSegmentDirection::RToD:
    case LevelConnectingLineSegmentDirection::LToD: step.duration = TURN_FRAMES * FRAME_TIME; break;
    case LevelConnectingLineSegmentDirection::UToC:
    case LevelConnectingLineSegmentDirection::RToC:
    // A piece that ends in the centre is complete at once, and the next Update moves on from it.
    case LevelConnectingLineSegmentDirection::LToC: Done(step); break;
    default: break;
  }
}

void LineDrawing::StartAnimation(double now, std::function<void()> callback) {
  ++revision_;
  if (steps_.empty()) return;
  playing_ = true;
  index_ = 0;
  callback_ = std::move(callback);
  StartPiece(steps_.front(), now);
}

void LineDrawing::Update(double now) {
  if (playing_) ++revision_;
  for (LevelConnectingLineSegmentV5& step : steps_) {
    if (step.IsInState(LineSegmentAnimatorState::ANIMATION) && now >= step.started + step.duration) {
      Done(step);
    }
  }
  if (!playing_ || index_ >= static_cast<int>(steps_.size())) return;
  LevelConnectingLineSegmentV5& step = steps_[index_];
  if (Animates(step) && step.animator_state_ != LineSegmentAnimatorState::DONE) {
    if (step.animator_state_ == LineSegmentAnimatorState::NONE) StartPiece(step, now);
    return;
  }
  // The walk advances by one piece a frame at most, and the next piece's time counts from this
  // frame rather than from the exact end of the last.
  ++index_;
  if (index_ < static_cast<int>(steps_.size())) {
    StartPiece(steps_[index_], now);
    return;
  }
  // Cleared before the callbacks run; clearing it afterwards would stop a drawing that one of them
  // had just started.
  playing_ = false;
  Arrive();
}

void LineDrawing::FinishAnimation() {
  if (steps_.empty()) return;
  ++revision_;
  for (LevelConnectingLineSegmentV5& step : steps_) Done(step);
  playing_ = false;
  index_ = static_cast<int>(steps_.size());
  Arrive();
}

void LineDrawing::FinishPieces() {
  ++revision_;
  for (LevelConnectingLineSegmentV5& step : steps_) Done(step);
}

void LineDrawing::Arrive() {
  if (arrived_) arrived_();
  // The callback may start this line again.
  if (auto callback = callback_) callback();
}

void LineDrawing::ResetAnimation() {
  ++revision_;
  if (steps_.empty()) return;
  for (LevelConnectingLineSegmentV5& step : steps_) {
    step.animator_state_ = LineSegmentAnimatorState::NONE;
    // Pieces that are not drawn progressively stay visible through a reset.
    step.undrawn = Animates(step);
  }
  playing_ = false;
  index_ = 0;
}

void LineDrawing::DestroyAnimator() {
  ++revision_;
  if (steps_.empty()) return;
  playing_ = false;
  index_ = static_cast<int>(steps_.size());
}

int LineDrawing::TurnFrame(size_t index, double now) const {
  if (index >= steps_.size()) return 0;
  const LevelConnectingLineSegmentV5& step = steps_[index];
  if (step.animator_state_ != LineSegmentAnimatorState::ANIMATION) return TURN_FRAMES - 1;
  // After 0.06 seconds 3.6 frames have passed, so frame 3 shows; the clamp holds frame 7 when an
  // update comes late.
  return std::clamp(static_cast<int>((now - step.started) / FRAME_TIME), 0, TURN_FRAMES - 1);
}
