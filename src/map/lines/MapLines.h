// The lines drawn on the map: from each letter to the one it follows, the dashed stubs below letters whose followers
// are still locked, the lines between the sides of a letter, and the hints of an open letter.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "map/lines/LineDrawing.h"

class LevelBlockLogicV5;

namespace engine {
class Image;
}

// One line: a node from the pool whose children are its pieces.
class LevelConnectingLineV5 : public engine::Tracked {
 public:
  // Between the sides of a letter: red when every side can be read, else black.
  static constexpr float COMMONLINE_ALPHA = 1;
  static constexpr engine::Color COMMONLINE_RED{1, 0, 0, COMMONLINE_ALPHA};
  static constexpr engine::Color COMMONLINE_BLACK{0, 0, 0, COMMONLINE_ALPHA};

  // The block at the end shows once the drawing reaches it.
  explicit LevelConnectingLineV5(engine::Node& node);
  LevelConnectingLineV5(const LevelConnectingLineV5&) = delete;
  // Gives the pieces and the node back to their pools.
  ~LevelConnectingLineV5();

  void DrawLine(Cell source, Cell target, LevelConnectingLineSegmentEndType source_end,
                LevelConnectingLineSegmentEndType target_end, LevelConnectingLineHint hint, bool dotted);
  void ClearLine();

  void SetLineColor(engine::Color color);
  void Enable();
  void Disable();
  void Lit() { SetAlpha(1); }
  void Dim() { SetAlpha(0); }
  void SetVisible(bool visible);
  // Whether the line is on the map at all, and whether it is near enough the view to be drawn.
  void SetShown(bool shown);
  bool IsShown() const { return shown_; }
  void SetInView(bool in_view);
  // Its cells, for the view to test.
  Cell MinCell() const { return min_; }
  Cell MaxCell() const { return max_; }
  // Moves the whole line by cells, when its column moves.
  void Shift(int cells);

  LineDrawing& Drawing() { return drawing_; }
  const LineDrawing& Drawing() const { return drawing_; }
  size_t PieceCount() const { return pieces_.size(); }
  engine::Node& GetNode() const { return *node_; }

  engine::Ref<LevelBlockLogicV5> source;
  engine::Ref<LevelBlockLogicV5> target;

  // Once a frame: the pictures follow the drawing.
  void Update(double now);

 private:
  void SetAlpha(float alpha);
  // Every piece in that colour, keeping the line's alpha.
  void SetSegmentColor(engine::Color color);

  engine::Ref<engine::Node> node_;
  std::vector<engine::Ref<engine::Image>> pieces_;
  LineDrawing drawing_;
  engine::Color color_{1, 1, 1, 1};
  float alpha_ = 1;
  bool enabled_ = true;
  int shown_revision_ = -1;
  bool shown_ = true;
  bool in_view_ = true;
  Cell min_, max_;
};

class MapLines {
 public:
  // `general`, `in_level` and `dynamic` are the containers that the three kinds of line go under.
  MapLines(engine::Node& general, engine::Node& in_level, engine::Node& dynamic);
  ~MapLines();

  enum Layer { GENERAL, IN_LEVEL, DYNAMIC };

  LevelConnectingLineV5& Create(Layer layer, const std::string& name);
  // Between two blocks, with both ends under the blocks: solid, or dotted.
  LevelConnectingLineV5& CreateConnectingLine(Layer layer, LevelBlockLogicV5& source, LevelBlockLogicV5& target,
                                              LevelConnectingLineHint hint);
  LevelConnectingLineV5& CreateDottedLine(Layer layer, LevelBlockLogicV5& source, LevelBlockLogicV5& target,
                                          LevelConnectingLineHint hint);
  void Destroy(LevelConnectingLineV5* line);
  void DestroyLayer(Layer layer);
  // The lines between the sides of a letter come and go together.
  void ShowForInLevelConnectingLines();
  void HideForInLevelConnectingLines();
  void Clear();

  const std::vector<std::unique_ptr<LevelConnectingLineV5>>& All() const { return lines_; }
  // The lines into a block from the letter it follows.
  std::vector<LevelConnectingLineV5*> GetGeneralConnectingLines(const LevelBlockLogicV5& target) const;
  // Their drawing, for a letter being delivered: undrawn (and shown, to be drawn), drawn piece by piece, or at once.
  void ResetConnectingLinesAnimation(const LevelBlockLogicV5& target);
  void StartConnectingLinesAnimation(const LevelBlockLogicV5& target, double now);
  void FinishConnectingLinesAnimation(const LevelBlockLogicV5& target);
  void Update(double now);

 private:
  engine::Node& ParentOf(Layer layer) const;
  LevelConnectingLineV5& Connect(Layer layer, LevelBlockLogicV5& source, LevelBlockLogicV5& target,
                                 LevelConnectingLineHint hint, bool dotted);

  engine::Ref<engine::Node> general_, in_level_, dynamic_;
  std::vector<std::unique_ptr<LevelConnectingLineV5>> lines_;
  std::vector<Layer> layers_;
};
