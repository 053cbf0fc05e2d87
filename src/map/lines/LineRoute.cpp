/*
 * Turns a connection between two cells into the pieces that draw it, and tells where and how large
 * each piece is. RouteLine picks the corners from the hint and passes each stretch to a Router,
 * which collects the pieces in order from source to target. Stretches share no cells: each one
 * stops before a corner and the next starts after it. Rows grow downwards, while the y of the
 * drawing grows upwards, so the anchors negate the row.
 */
#include "map/lines/LineRoute.h"

#include <array>

#include "engine/core/Log.h"

namespace {

using enum LevelConnectingLineSegmentDirection;

// The values index the piece tables and the steps below, so the order here and there must stay the
// same.
enum Travel { RIGHT, LEFT, DOWN, UP };

// SpriteNumber looks up by the numeric value of the direction, so the entries must follow the
// order of the enum.
constexpr std::array<int, 30> SPRITE_NUMBERS = {
    4,  7,  5,  11, 15,  // from the top
    4,  0,  9,  8,  12,  // from the right
    7,  0,  1,  3,  14,  // from the bottom
    5,  9,  1,  10, 13,  // from the left
    11, 8,  3,  10, 2,   // from the centre
    15, 12, 14, 13, 6    // from a dash
};

// Indexed by Travel.
constexpr LevelConnectingLineSegmentDirection STRAIGHT[] = {LToR, RToL, UToD, DToU};
constexpr LevelConnectingLineSegmentDirection OUT_OF_CENTRE[] = {CToR, CToL, CToD, CToU};
constexpr LevelConnectingLineSegmentDirection OUT_OF_DASH[] = {XToR, XToL, XToD, XToU};
// Pieces are named by the edge they enter, which is opposite to the travel: going right enters
// from the left, hence LToC.
constexpr LevelConnectingLineSegmentDirection INTO_CENTRE[] = {LToC, RToC, UToC, DToC};
constexpr LevelConnectingLineSegmentDirection INTO_DASH[] = {LToX, RToX, UToX, DToX};
// [travel in][travel out], for a turn between the axes.
constexpr LevelConnectingLineSegmentDirection CORNER[4][4] = {
    {LToR, LToR, LToD, LToU},
    {RToL, RToL, RToD, RToU},
    {UToR, UToL, UToD, UToD},
    {DToR, DToL, DToU, DToU},
};

Travel Horizontal(int sign) { return sign >= 0 ? RIGHT : LEFT; }
Travel Vertical(int sign) { return sign >= 0 ? DOWN : UP; }
Cell Step(Travel travel) {
  constexpr Cell STEPS[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  return STEPS[travel];
}
Cell Offset(Cell cell, Travel travel, int cells) {
  const Cell step = Step(travel);
  return {cell.m + step.m * cells, cell.n + step.n * cells};
}
// How many steps of the travel lead from one cell to the other; negative when it lies behind.
int StepsBetween(Cell from, Cell to, Travel travel) {
  const Cell step = Step(travel);
  // Only the axis of the travel counts. From {5, 0} to {2, 0} going LEFT this is -3 * -1 = 3;
  // going RIGHT it would be -3.
  return (to.m - from.m) * step.m + (to.n - from.n) * step.n;
}
int Sign(int value) { return (value > 0) - (value < 0); }

class Router {
 public:
  explicit Router(bool dotted) : dotted_(dotted) {}

  // Covers the cells from start to target, both included; the travel must point from one to the
  // other. A Continuous end joins a neighbouring piece, so it gets a plain straight cell instead
  // of an end piece.
  void Run(Cell start, Cell target, Travel travel, LevelConnectingLineSegmentEndType start_end,
           LevelConnectingLineSegmentEndType target_end) {
    if (start == target) {
      OneCellRun(start, travel, start_end, target_end);
      return;
    }
    Cell first = start;
    if (start_end != LevelConnectingLineSegmentEndType::Continuous) {
      Add(start_end == LevelConnectingLineSegmentEndType::End ? OUT_OF_CENTRE[travel] : OUT_OF_DASH[travel], start);
      first = Offset(start, travel, 1);
    }
    const int before_target = target_end == LevelConnectingLineSegmentEndType::Continuous ? 0 : 1;
    // From cell 0 to cell 4 with an End on both sides, the end pieces take cells 0 and 4 and this
    // gives 3 - 1 + 1 = 3 cells between. For neighbouring cells it gives 0: a dotted line then
    // adds no straight piece, a solid one a piece of length 0.
    const int cells = std::max(0, StepsBetween(first, target, travel) - before_target + 1);
    if (dotted_) {
      // A dotted piece is always one cell in size, so a run needs one for each cell, where a solid
      // run is a single stretched piece.
      for (int i = 0; i < cells; ++i) Add(STRAIGHT[travel], Offset(first, travel, i));
    } else {
      Add(STRAIGHT[travel], first, cells);
    }
    if (target_end != LevelConnectingLineSegmentEndType::Continuous) {
      Add(target_end == LevelConnectingLineSegmentEndType::End ? INTO_CENTRE[travel] : INTO_DASH[travel], target);
    }
  }

  // Both arguments are directions of travel: coming in RIGHT and leaving DOWN gives LToD.
  void Corner(Cell cell, Travel in, Travel out) { Add(CORNER[in][out], cell); }
  void Add(LevelConnectingLineSegmentDirection kind, Cell cell, int length = 1) {
    pieces_.push_back({kind, cell, length});
  }
  // Moves the pieces out, so it is the last call on a router.
  std::vector<Piece> Take() { return std::move(pieces_); }

 private:
  // Start and target share the cell, so one piece must serve both ends. An End against a dash adds
  // nothing.
  void OneCellRun(Cell cell, Travel travel, LevelConnectingLineSegmentEndType start_end,
                  LevelConnectingLineSegmentEndType target_end) {
    using enum LevelConnectingLineSegmentEndType;
    if (start_end == Continuous) {
      Add(target_end == Continuous ? STRAIGHT[travel]
          : target_end == End      ? INTO_CENTRE[travel]
                                   : INTO_DASH[travel],
          cell);
    } else if (start_end == target_end) {
      Add(start_end == End ? CToC : XToX, cell);
    } else if (target_end == Continuous) {
      Add(start_end == End ? OUT_OF_CENTRE[travel] : OUT_OF_DASH[travel], cell);
    }
  }

  bool dotted_;
  std::vector<Piece> pieces_;
};

}  // namespace

std::string_view HintName(LevelConnectingLineHint hint) {
  constexpr std::string_view NAMES[] = {"NotALine",
                                        "HorizontalFirst",
                                        "VerticalFirst",
                                        "HorizontalFirstWithVerticalConnectionInCenter",
                                        "VerticalFirstWithHorizontalConnectionInCenter",
                                        "LeftSided",
                                        "RightSided"};
  const auto index = static_cast<size_t>(hint);
  // The cast makes a negative value huge, so the one comparison catches values on either side of
  // the table.
  return index < std::size(NAMES) ? NAMES[index] : "Unknown";
}

int SpriteNumber(LevelConnectingLineSegmentDirection kind) {
  const auto index = static_cast<size_t>(kind);
  return index < SPRITE_NUMBERS.size() ? SPRITE_NUMBERS[index] : 0;
}

bool IsStraight(LevelConnectingLineSegmentDirection kind) {
  return kind == LToR || kind == RToL || kind == UToD || kind == DToU;
}

bool NeedAnimator(LevelConnectingLineSegmentDirection kind) {
  // LineDrawing asks this to decide which pieces take time. Those not listed, such as DToU or the
  // ones leaving the centre, appear whole at once.
  switch (kind) {
    case UToD:
    case UToC:
    case RToD:
    case RToL:
    case RToC:
    case LToR:
    case LToD:
    case LToC: return true;
    default: return false;
  }
}

std::vector<Piece> RouteLine(Cell s, Cell t, LevelConnectingLineSegmentEndType source_end,
                             LevelConnectingLineSegmentEndType target_end, LevelConnectingLineHint hint, bool dotted) {
  using enum LevelConnectingLineSegmentEndType;
  Router route(dotted);
  const int dm = Sign(t.m - s.m);
  const int dn = Sign(t.n - s.n);
  const Travel across = Horizontal(dm);
  const Travel down = Vertical(dn);
  if (dm == 0 && dn == 0) {
    // Within one cell there is no direction to travel, so only two equal ends that are not
    // Continuous leave a mark, whatever the hint.
    if (source_end == target_end && source_end != Continuous) route.Add(source_end == End ? CToC : XToX, s);
    return route.Take();
  }
  const auto straight = [&] {
    if (dm == 0) {
      route.Run(s, t, down, source_end, target_end);
    } else {
      route.Run(s, t, across, source_end, target_end);
    }
  };
  // From {0, 0} to {3, 2}: cells 0 to 2 of row 0, a corner at {3, 0}, then rows 1 and 2 of column
  // 3. Both differences must be nonzero, or the corner would fall on an end cell.
  const auto horizontal_first = [&] {
    route.Run(s, {t.m - dm, s.n}, across, source_end, Continuous);
    route.Corner({t.m, s.n}, across, down);
    route.Run({t.m, s.n + dn}, t, down, Continuous, target_end);
  };
  // From {0, 0} to {3, 2}: rows 0 and 1 of column 0, a corner at {0, 2}, then cells 1 to 3 of row
  // 2.
  const auto vertical_first = [&] {
    route.Run(s, {s.m, t.n - dn}, down, source_end, Continuous);
    route.Corner({s.m, t.n}, down, across);
    route.Run({s.m + dm, t.n}, t, across, Continuous, target_end);
  };

  switch (hint) {
    case LevelConnectingLineHint::HorizontalFirst:
      if (dm == 0 || dn == 0) {
        straight();
      } else {
        horizontal_first();
      }
      break;
    case LevelConnectingLineHint::VerticalFirst:
      if (dm == 0 || dn == 0) {
        straight();
      } else {
        vertical_first();
      }
      break;
    case LevelConnectingLineHint::HorizontalFirstWithVerticalConnectionInCenter: {
      if (dm == 0 || dn == 0) {
        straight();
        break;
      }
      // Neighbouring columns leave none between them for the vertical stretch: the formula below
      // would give the target's own column, and the last run would start beyond the target.
      if (s.m + dm == t.m) {
        horizontal_first();
        break;
      }
      // Adding dm rounds odd distances towards the target: from 0 to 5 the middle is 3, from 5 to
      // 0 it is 2, and from 0 to 4 it is 2.
      const int mc = s.m + (t.m - s.m + dm) / 2;
      route.Run(s, {mc - dm, s.n}, across, source_end, Continuous);
      route.Corner({mc, s.n}, across, down);
      // In neighbouring rows the two corners already touch; a run from row 1 back to row 0 would
      // go against the travel.
      if (s.n + dn != t.n) route.Run({mc, s.n + dn}, {mc, t.n - dn}, down, Continuous, Continuous);
      route.Corner({mc, t.n}, down, across);
      route.Run({mc + dm, t.n}, t, across, Continuous, target_end);
      break;
    }
    case LevelConnectingLineHint::VerticalFirstWithHorizontalConnectionInCenter: {
      if (dm == 0 || dn == 0) {
        straight();
        break;
      }
      // The same limit as for columns: without a row between the ends there is nowhere to cross.
      if (s.n + dn == t.n) {
        vertical_first();
        break;
      }
      // Rounded like the middle column: from row 0 to row 5 the crossing lies in row 3.
      const int mr = s.n + (t.n - s.n + dn) / 2;
      route.Run(s, {s.m, mr - dn}, down, source_end, Continuous);
      route.Corner({s.m, mr}, down, across);
      // With neighbouring columns the corners touch, and there is nothing to draw between them.
      if (s.m + dm != t.m) route.Run({s.m + dm, mr}, {t.m - dm, mr}, across, Continuous, Continuous);
      route.Corner({t.m, mr}, across, down);
      route.Run({t.m, mr + dn}, t, down, Continuous, target_end);
      break;
    }
    case LevelConnectingLineHint::LeftSided: {
      // In a single row there is no vertical stretch to move aside, so the line runs straight.
      if (dn == 0) {
        route.Run(s, t, across, source_end, target_end);
        break;
      }
      // The vertical stretch runs one column left of the leftmost end. From {2, 0} to {0, 3}, c is
      // 0: the line goes left to cell 0, turns at {-1, 0}, goes down rows 1 and 2, turns at {-1,
      // 3} and enters the target from the left.
      const int c = std::min(s.m, t.m);
      route.Run(s, {c, s.n}, LEFT, source_end, Continuous);
      route.Corner({c - 1, s.n}, LEFT, down);
      if (s.n + dn != t.n) route.Run({c - 1, s.n + dn}, {c - 1, t.n - dn}, down, Continuous, Continuous);
      route.Corner({c - 1, t.n}, down, RIGHT);
      route.Run({c, t.n}, t, RIGHT, Continuous, target_end);
      break;
    }
    case LevelConnectingLineHint::RightSided: {
      if (dn == 0) {
        route.Run(s, t, across, source_end, target_end);
        break;
      }
      // Unlike the left-sided route, this one has no piece in an end cell that is the rightmost.
      const int c = std::max(s.m, t.m);
      // From {0, 0} to {2, 3}, c is 2: this run covers cells 0 to 2, the corners stand at {3, 0}
      // and {3, 3}, and the last run is left out because the target is in column 2.
      if (s.m != c) route.Run(s, {c, s.n}, RIGHT, source_end, Continuous);
      route.Corner({c + 1, s.n}, RIGHT, down);
      if (s.n + dn != t.n) route.Run({c + 1, s.n + dn}, {c + 1, t.n - dn}, down, Continuous, Continuous);
      route.Corner({c + 1, t.n}, down, LEFT);
      if (t.m != c) route.Run({c, t.n}, t, LEFT, Continuous, target_end);
      break;
    }
    // Hints without a route end here; the result is empty, and a drawing given no pieces does not
    // call back.
    default: engine::LogError("LevelConnectingLineV5.DrawLine() was given an invalid hint: {}", HintName(hint));
  }
  return route.Take();
}

// For a solid straight piece this is the middle of the edge where the travel enters its first
// cell; for the others it is the middle of the cell. UToD in cell {2, 3} is anchored at {2.5 *
// GRID, -3 * GRID}.
engine::Vec2 PieceAnchor(const Piece& piece, bool dotted) {
  const float left = piece.cell.m * GRID;
  const float top = -piece.cell.n * GRID;
  constexpr float HALF_GRID = GRID / 2;  // from a cell's edge to its middle
  if (!dotted) {
    switch (piece.ThisDirection) {
      case UToD: return {left + HALF_GRID, top};
      case DToU: return {left + HALF_GRID, top - GRID};
      case LToR: return {left, top - HALF_GRID};
      case RToL: return {left + GRID, top - HALF_GRID};
      default: break;
    }
  }
  return {left + HALF_GRID, top - HALF_GRID};
}

// Must match PieceAnchor case by case: the pivot lies on the same entry edge, so the length
// extends along the travel. A UToD piece of three cells from row 3 then covers rows 3 to 5.
engine::Vec2 PiecePivot(const Piece& piece, bool dotted) {
  if (!dotted) {
    switch (piece.ThisDirection) {
      case UToD: return {0.5f, 1};
      case DToU: return {0.5f, 0};
      case LToR: return {0, 0.5f};
      case RToL: return {1, 0.5f};
      default: break;
    }
  }
  return {0.5f, 0.5f};
}

// Only solid straight pieces stretch: LToR over three cells is 3 * GRID wide and one GRID high.
engine::Vec2 PieceSize(const Piece& piece, bool dotted) {
  if (dotted || !IsStraight(piece.ThisDirection)) return {GRID, GRID};
  const float length = piece.SegmentLength * GRID;
  return piece.ThisDirection == UToD || piece.ThisDirection == DToU ? engine::Vec2{GRID, length}
                                                                    : engine::Vec2{length, GRID};
}
