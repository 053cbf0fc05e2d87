// The progressive drawing of one line, piece after piece, when a letter has just arrived and its line leads to it.
#pragma once

#include <functional>
#include <vector>

#include "map/lines/LineRoute.h"

enum class LineSegmentAnimatorState { NONE, ANIMATION, DONE };

// One piece of a line as it is drawn: what it is, and how far its drawing has come.
struct LevelConnectingLineSegmentV5 {
  Piece piece;
  bool ThisDotted = false;
  LineSegmentAnimatorState animator_state_ = LineSegmentAnimatorState::NONE;
  double started = 0;
  double duration = 0;
  // Reset leaves the piece looking undrawn until its turn has come and gone.
  bool undrawn = false;

  // A piece that is drawn progressively, in that state; the others are drawn at once.
  bool IsInState(LineSegmentAnimatorState state) const {
    return !ThisDotted && NeedAnimator(piece.ThisDirection) && animator_state_ == state;
  }
};

class LineDrawing {
 public:
  // A stretched run takes this long for each cell, and a turn eight frames.
  static constexpr double ANIMATION_TIME_PER_GRID = 2.0 / 15;
  static constexpr double FRAME_TIME = 1.0 / 60;
  static constexpr int TURN_FRAMES = 8;

  // Every piece starts afresh, drawn in full, whatever an earlier line left in it.
  void SetPieces(const std::vector<Piece>& pieces, bool dotted);
  void Clear();
  // Called when the drawing arrives, before the callback of Start: the line shows the block it leads to.
  void OnArrived(std::function<void()> arrived) { arrived_ = std::move(arrived); }

  // Without pieces nothing happens and the callback is not called.
  void StartAnimation(double now, std::function<void()> callback = {});
  // Every piece drawn in full; the block at the end shows and the callback runs.
  void FinishAnimation();
  // Every piece drawn in full, and nothing more: a drawing under way still walks on to its end.
  void FinishPieces();
  void ResetAnimation();
  // Stops the drawing where it stands, without calling back.
  void DestroyAnimator();
  // Once a frame.
  void Update(double now);

  bool IsPlaying() const { return playing_; }
  // Grows whenever a piece's look may have changed, so that a still line costs nothing to show.
  int Revision() const { return revision_; }
  int Index() const { return index_; }
  const std::vector<LevelConnectingLineSegmentV5>& Steps() const { return steps_; }
  bool Dotted() const { return dotted_; }
  // The frame of a turn being drawn, 0 to 7.
  int TurnFrame(size_t index, double now) const;

 private:
  void StartPiece(LevelConnectingLineSegmentV5& step, double now);
  static void Done(LevelConnectingLineSegmentV5& step);
  bool Animates(const LevelConnectingLineSegmentV5& step) const {
    return !dotted_ && NeedAnimator(step.piece.ThisDirection);
  }
  void Arrive();

  std::vector<LevelConnectingLineSegmentV5> steps_;
  std::function<void()> arrived_;
  std::function<void()> callback_;
  bool dotted_ = false;
  bool playing_ = false;
  int index_ = 0;
  int revision_ = 0;
};
