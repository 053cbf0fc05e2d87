// How a line between two cells of the map is cut into pieces: which piece goes in which cell, and how long it is.
#pragma once

#include <string_view>
#include <vector>

#include "map/rules/Cell.h"

// A piece enters its cell through one side and leaves through another: U top, R right, D bottom, L left, C the centre
// (under a block) and X a dashed end. The values are those of the sprite table below.
// clang-format off
enum class LevelConnectingLineSegmentDirection {
  UToR, UToD, UToL, UToC, UToX,
  RToU, RToD, RToL, RToC, RToX,
  DToU, DToR, DToL, DToC, DToX,
  LToU, LToR, LToD, LToC, LToX,
  CToU, CToR, CToD, CToL, CToC,
  XToU, XToR, XToD, XToL, XToX,
};
// clang-format on

// Continuous: the line just stops at the cell's edge. Dashed: a dashed stub. End: the centre of the cell, under a
// block.
enum class LevelConnectingLineSegmentEndType { Continuous, Dashed, End };

enum class LevelConnectingLineHint {
  NotALine,
  HorizontalFirst,
  VerticalFirst,
  HorizontalFirstWithVerticalConnectionInCenter,
  VerticalFirstWithHorizontalConnectionInCenter,
  LeftSided,
  RightSided,
};

std::string_view HintName(LevelConnectingLineHint hint);

struct Piece {
  LevelConnectingLineSegmentDirection ThisDirection = LevelConnectingLineSegmentDirection::CToC;
  Cell cell;
  // Cells covered. Only a solid straight piece stretches; it may cover none at all.
  int SegmentLength = 1;

  bool operator==(const Piece&) const = default;
};

// Which picture of the atlas draws a kind; solid and dotted atlases share the numbers.
int SpriteNumber(LevelConnectingLineSegmentDirection kind);
// One of the four kinds that go straight through.
bool IsStraight(LevelConnectingLineSegmentDirection kind);
// Solid pieces of these kinds are drawn progressively when a line is animated; every other piece appears at once.
bool NeedAnimator(LevelConnectingLineSegmentDirection kind);

// The pieces in drawing order, which is also the order they are animated in. A solid straight run is one stretched
// piece; a dotted one has a piece per cell. An invalid hint logs and gives no pieces.
std::vector<Piece> RouteLine(Cell source, Cell target, LevelConnectingLineSegmentEndType source_end,
                             LevelConnectingLineSegmentEndType target_end, LevelConnectingLineHint hint, bool dotted);

// Where a piece sits under its line, and the point of its picture that sits there (0..1 of its size): straight solid
// pieces hang from the edge they enter by, so that they stretch in the direction of travel.
engine::Vec2 PieceAnchor(const Piece& piece, bool dotted);
engine::Vec2 PiecePivot(const Piece& piece, bool dotted);
engine::Vec2 PieceSize(const Piece& piece, bool dotted);
