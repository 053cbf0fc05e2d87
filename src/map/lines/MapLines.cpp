/*
 * Builds the map's lines from pooled image nodes and repaints them as their drawing proceeds.
 * MapLines owns the lines, each filed under a layer; Connect creates one, has RouteLine cut the
 * way between two blocks into pieces, and places an image for each piece. On Update a line
 * advances its LineDrawing and repaints its images only when the drawing's revision has changed.
 * Steps and images are matched by index alone, so both lists must keep the same order. When the
 * drawing arrives, the target block is shown.
 */
#include "map/lines/MapLines.h"

#include <fmt/format.h>

#include "engine/assets/AssetLink.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/ResourceManager.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "services/AssetBundleManager.h"
#include "shell/Game.h"

using namespace engine;
using VantorPlatform::ResourceManager;

namespace {

constexpr char BUNDLE[] = "ui-menulevel.bundle";
constexpr char LINE_POOL[] = "LevelConnectingLineV5";
constexpr char PIECE_POOL[] = "LineSegment";
// A part of a line that is still to be drawn.
constexpr char UNDRAWN_SPRITE[] = "ui-menulevel/connecting_lines@connecting_lines_6";

// A straight run is drawn by uncovering it, whole, from the edge it enters by.
struct Reveal {
  LevelConnectingLineSegmentDirection kind;
  const char* sprite;
  const char* material;
};
// Left and right runs share one picture, so only the material tells them apart.
constexpr Reveal REVEALS[] = {
    {LevelConnectingLineSegmentDirection::UToD, "connecting_lines_7", "connecting_animation_u_to_d_mat"},
    {LevelConnectingLineSegmentDirection::RToL, "connecting_lines_9", "connecting_animation_r_to_l_mat"},
    {LevelConnectingLineSegmentDirection::LToR, "connecting_lines_9", "connecting_animation_l_to_r_mat"},
};

// Null for a kind without an entry, such as DToU; Update then paints the whole picture at once.
const Reveal* RevealOf(LevelConnectingLineSegmentDirection kind) {
  const auto* found = std::ranges::find(REVEALS, kind, &Reveal::kind);
  return found == std::end(REVEALS) ? nullptr : found;
}

// The piece takes a copy of the run's material for as long as its drawing lasts.
void StartReveal(Image& image, const Reveal& reveal, const LevelConnectingLineSegmentV5& step) {
  image.SetSprite(AssetLink<Sprite>::At(std::string("ui-menulevel/connecting_lines@") + reveal.sprite));
  // The start time marks which run the material belongs to. A change in another piece brings
  // Update here again for a run already under way, and a match keeps its material instead of
  // copying a new one. The same cast is used for storing and comparing, so rounding cannot make
  // them differ.
  if (const Material* own = image.GetMaterial(); own && own->GetFloat("_ST") == static_cast<float>(step.started)) {
    return;
  }
  const Material* shared = Bundles().LoadAsset<Material>(BUNDLE, reveal.material);
  if (!shared) return;
  std::unique_ptr<Material> material = shared->Copy();
  material->SetFloat("_ST", static_cast<float>(step.started));
  material->SetFloat("_T", static_cast<float>(step.duration));
  image.SetMaterial(std::move(material));
}

// Drawn, or not begun, a piece shows its picture as it is.
void DestroyAnimator(Image& image) {
  if (image.GetMaterial()) image.SetMaterial(nullptr);
}

// Number 7 gives connecting_lines_7 when solid and dotted_lines_7 when dotted.
AssetLink<Sprite> PieceSprite(int number, bool dotted) {
  return AssetLink<Sprite>::At(dotted ? fmt::format("ui-menulevel/dotted_lines@dotted_lines_{}", number)
                                      : fmt::format("ui-menulevel/connecting_lines@connecting_lines_{}", number));
}

// A turn being drawn shows its frames, an eighth more of it each.
AssetLink<Sprite> TurnFrameSprite(LevelConnectingLineSegmentDirection kind, int frame) {
  // Any kind but RToD falls to the l_to_d frames, so only the two turns that Update tests for may
  // be passed.
  return AssetLink<Sprite>::At(fmt::format("ui-menulevel/connecting_animations@{}_{}",
                                           kind == LevelConnectingLineSegmentDirection::RToD ? "r_to_d" : "l_to_d",
                                           frame));
}

// A solid straight piece stretches over the cells of its run; every other piece fills its cell.
void SetLength(Node& node, const Piece& piece, bool dotted) { node.SetSize(PieceSize(piece, dotted)); }

// Pooled pieces come back as the last line left them; each starts again in full.
void ResetPiece(Image& image, const Piece& piece, bool dotted) {
  image.SetSprite(PieceSprite(SpriteNumber(piece.ThisDirection), dotted));
  // White and opaque only for the moment: DrawLine gives all pieces the line's colour and alpha
  // once they are placed.
  image.SetColor({1, 1, 1, 1});
  image.SetEnabled(true);
  Node& node = image.GetNode();
  const Vec2 pivot = PiecePivot(piece, dotted);
  node.SetAnchors({0, 1}, {0, 1});
  node.SetPivot(pivot);
  node.SetAnchoredPosition(PieceAnchor(piece, dotted));
  SetLength(node, piece, dotted);
  node.SetScale(1);
  node.SetActive(true);
}

}  // namespace

LevelConnectingLineV5::LevelConnectingLineV5(Node& node) : node_(&node) {
  // The target is looked up on arrival, not now: Connect fills it in only after construction, and
  // the block may be gone by the time the drawing ends.
  drawing_.OnArrived([this] {
    if (LevelBlockLogicV5* block = target.Get()) block->Show();
  });
}

LevelConnectingLineV5::~LevelConnectingLineV5() {
  // The pieces go back first; otherwise the node would be returned to its pool with them still
  // attached.
  ClearLine();
  if (Node* node = node_.Get(); node && ResourceManager::Existing())
    ResourceManager::Existing()->ReturnObjectToPool(node);
}

void LevelConnectingLineV5::ClearLine() {
  // A snapshot: giving a piece back moves it out from under the line.
  const std::vector<Ref<Image>> pieces = std::move(pieces_);
  pieces_.clear();
  for (const Ref<Image>& piece : pieces) {
    Image* image = piece.Get();
    // At quit the pools may already be gone, and the nodes with them.
    if (image && ResourceManager::Existing()) ResourceManager::Existing()->ReturnObjectToPool(&image->GetNode());
  }
  // The steps go together with the images, since Update pairs them by index.
  drawing_.Clear();
}

void LevelConnectingLineV5::DrawLine(Cell source_cell, Cell target_cell, LevelConnectingLineSegmentEndType source_end,
                                     LevelConnectingLineSegmentEndType target_end, LevelConnectingLineHint hint,
                                     bool dotted) {
  ClearLine();
  const std::vector<Piece> route = RouteLine(source_cell, target_cell, source_end, target_end, hint, dotted);
  drawing_.SetPieces(route, dotted);
  for (const Piece& piece : route) {
    Node* node = ResourceManager::Instance()->GetObjectFromPool(PIECE_POOL);
    // Makes the next Update repaint even if the revision equals the one last shown, because the
    // images have just been reset to their full pictures.
    shown_revision_ = -1;
    // Stops rather than skips: a gap would pair the later images with the wrong steps. Update
    // bounds its loop by both lists, so a shorter pieces_ is not overrun.
    if (!node) break;
    node->SetParent(*node_);
    Image& image = node->Require<Image>();
    ResetPiece(image, piece, dotted);
    pieces_.emplace_back(&image);
  }
  SetSegmentColor(enabled_ ? color_ : COMMONLINE_BLACK);
  if (!route.empty()) {
    min_ = max_ = route.front().cell;
    for (const Piece& piece : route) {
      // A stretched run reaches up to its length past its anchor cell, either way.
      const int reach = std::max(piece.SegmentLength, 1) - 1;
      // The direction of the run is not considered, so the bounds are generous. A piece at m 5
      // with length 3 has reach 2 and widens them to m 3 to 7, and n likewise. Length 0 counts as
      // 1 and gives reach 0.
      min_ = {std::min(min_.m, piece.cell.m - reach), std::min(min_.n, piece.cell.n - reach)};
      max_ = {std::max(max_.m, piece.cell.m + reach), std::max(max_.n, piece.cell.n + reach)};
    }
  }
}

// The node is active only when both flags hold, so a hidden line that comes into view stays
// hidden. Keeping them apart lets either change without losing the other.
void LevelConnectingLineV5::SetShown(bool shown) {
  shown_ = shown;
  if (Node* node = node_.Get()) node->SetActive(shown_ && in_view_);
}

void LevelConnectingLineV5::SetInView(bool in_view) {
  if (in_view == in_view_) return;
  in_view_ = in_view;
  SetShown(shown_);
}

// A disabled line remembers the colour but stays black until Enable.
void LevelConnectingLineV5::SetLineColor(Color color) {
  color_ = color;
  SetSegmentColor(enabled_ ? color_ : COMMONLINE_BLACK);
}

void LevelConnectingLineV5::Enable() {
  enabled_ = true;
  SetSegmentColor(color_);
}

void LevelConnectingLineV5::Disable() {
  enabled_ = false;
  SetSegmentColor(COMMONLINE_BLACK);
}

void LevelConnectingLineV5::SetSegmentColor(Color color) {
  for (const Ref<Image>& piece : pieces_) {
    // The colour's own alpha is replaced, so a dimmed line stays invisible through a change of
    // colour.
    if (Image* image = piece.Get()) image->SetColor(color.WithAlpha(alpha_));
  }
}

void LevelConnectingLineV5::SetAlpha(float alpha) {
  // Kept so that later recolouring, and pieces drawn later, use the same alpha.
  alpha_ = alpha;
  for (const Ref<Image>& piece : pieces_) {
    if (Image* image = piece.Get()) image->SetAlpha(alpha);
  }
}

// Switches only the present images and stores nothing: the next DrawLine enables its pieces again.
void LevelConnectingLineV5::SetVisible(bool visible) {
  for (const Ref<Image>& piece : pieces_) {
    if (Image* image = piece.Get()) image->SetEnabled(visible);
  }
  // Only the pieces: a line shown in full has not arrived, and the block at its end waits for its own turn.
  if (visible) drawing_.FinishPieces();
}

// The bounds move with the images, so that view tests still match. Shift(-2) takes bounds of m 3
// to 7 to m 1 to 5 and each image by -2 * GRID; n is untouched.
void LevelConnectingLineV5::Shift(int cells) {
  min_.m += cells;
  max_.m += cells;
  for (const Ref<Image>& piece : pieces_) {
    if (Image* image = piece.Get()) {
      Node& node = image->GetNode();
      node.SetAnchoredPosition(node.AnchoredPosition() + Vec2(cells * GRID, 0));
    }
  }
}

void LevelConnectingLineV5::Update(double now) {
  // The drawing advances before its revision is read, so a change made in this call is painted in
  // this call.
  drawing_.Update(now);
  if (drawing_.Revision() == shown_revision_) return;
  shown_revision_ = drawing_.Revision();
  const auto& steps = drawing_.Steps();
  for (size_t i = 0; i < steps.size() && i < pieces_.size(); ++i) {
    Image* image = pieces_[i].Get();
    if (!image) continue;
    const LevelConnectingLineSegmentV5& step = steps[i];
    const bool stretched = !drawing_.Dotted() && IsStraight(step.piece.ThisDirection);
    const bool running = step.IsInState(LineSegmentAnimatorState::ANIMATION);
    const bool turning = running && (step.piece.ThisDirection == LevelConnectingLineSegmentDirection::RToD ||
                                     step.piece.ThisDirection == LevelConnectingLineSegmentDirection::LToD);
    // Only a solid straight run in progress can have a reveal; a dotted piece never gets one.
    const Reveal* reveal = stretched && running ? RevealOf(step.piece.ThisDirection) : nullptr;
    if (turning) {
      image->SetSprite(TurnFrameSprite(step.piece.ThisDirection, drawing_.TurnFrame(i, now)));
    } else if (reveal) {
      StartReveal(*image, *reveal, step);
    } else if (step.undrawn && !running) {
      // A piece that is already running must not land here, or a run without a reveal would look
      // undrawn while it is being drawn.
      image->SetSprite(AssetLink<Sprite>::At(UNDRAWN_SPRITE));
    } else {
      image->SetSprite(PieceSprite(SpriteNumber(step.piece.ThisDirection), drawing_.Dotted()));
    }
    // Outside a reveal the material must go, or a finished run would still be painted with it.
    if (!reveal) DestroyAnimator(*image);
  }
}

MapLines::MapLines(Node& general, Node& in_level, Node& dynamic)
    : general_(&general), in_level_(&in_level), dynamic_(&dynamic) {}

MapLines::~MapLines() { Clear(); }

Node& MapLines::ParentOf(Layer layer) const {
  switch (layer) {
    case IN_LEVEL: return *in_level_;
    case DYNAMIC: return *dynamic_;
    default: return *general_;
  }
}

// The reference stays valid while lines_ grows, since the vector holds pointers; it ends when the
// line is destroyed.
LevelConnectingLineV5& MapLines::Create(Layer layer, const std::string& name) {
  Node* node = ResourceManager::Instance()->GetObjectFromPool(LINE_POOL);
  // With no pooled node to be had, a new child node serves instead.
  if (!node) node = &ParentOf(layer).AddChild(name);
  node->SetParent(ParentOf(layer));
  node->SetName(name);
  node->SetAnchors({0, 1}, {0, 1});
  node->SetPivot({0, 1});
  node->SetAnchoredPosition({0, 0});
  lines_.push_back(std::make_unique<LevelConnectingLineV5>(*node));
  // Entry i of layers_ belongs to entry i of lines_, so whatever adds or removes a line must
  // change both.
  layers_.push_back(layer);
  return *lines_.back();
}

LevelConnectingLineV5& MapLines::Connect(Layer layer, LevelBlockLogicV5& source, LevelBlockLogicV5& target,
                                         LevelConnectingLineHint hint, bool dotted) {
  LevelConnectingLineV5& line =
      Create(layer, fmt::format("LevelConnectingLineV5 from [{}/{}] to [{}/{}]", source.level_id_, source.name_code_,
                                target.level_id_, target.name_code_));
  line.DrawLine(source.WorldPosition(), target.WorldPosition(), LevelConnectingLineSegmentEndType::End,
                LevelConnectingLineSegmentEndType::End, hint, dotted);
  line.source = &source;
  // The arrival callback and GetGeneralConnectingLines both find the block through this.
  line.target = &target;
  return line;
}

LevelConnectingLineV5& MapLines::CreateConnectingLine(Layer layer, LevelBlockLogicV5& source, LevelBlockLogicV5& target,
                                                      LevelConnectingLineHint hint) {
  return Connect(layer, source, target, hint, false);
}

LevelConnectingLineV5& MapLines::CreateDottedLine(Layer layer, LevelBlockLogicV5& source, LevelBlockLogicV5& target,
                                                  LevelConnectingLineHint hint) {
  return Connect(layer, source, target, hint, true);
}

void MapLines::Destroy(LevelConnectingLineV5* line) {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].get() != line) continue;
    // Taken out before erasing, so the line's destructor runs on return, when both lists agree
    // again. A pointer that is not in the list changes nothing.
    std::unique_ptr<LevelConnectingLineV5> doomed = std::move(lines_[i]);
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
    layers_.erase(layers_.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void MapLines::DestroyLayer(Layer layer) {
  std::vector<std::unique_ptr<LevelConnectingLineV5>> doomed;
  // Backwards, so that erasing does not shift the entries still to be visited. With GENERAL,
  // DYNAMIC, DYNAMIC and DYNAMIC to go, index 2 is removed, then 1, and 0 stays. The lines
  // themselves die at the end, after the lists are settled.
  for (size_t i = lines_.size(); i-- > 0;) {
    if (layers_[i] != layer) continue;
    doomed.push_back(std::move(lines_[i]));
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
    layers_.erase(layers_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Switching the container leaves each line's own shown and view flags as they were.
void MapLines::ShowForInLevelConnectingLines() { in_level_->SetActive(true); }
void MapLines::HideForInLevelConnectingLines() { in_level_->SetActive(false); }

void MapLines::Clear() {
  std::vector<std::unique_ptr<LevelConnectingLineV5>> doomed = std::move(lines_);
  lines_.clear();
  layers_.clear();
}

// Matches the block itself, not its name or cell. The pointers do not own the lines and must not
// be kept beyond their destruction.
std::vector<LevelConnectingLineV5*> MapLines::GetGeneralConnectingLines(const LevelBlockLogicV5& block) const {
  std::vector<LevelConnectingLineV5*> found;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (layers_[i] == GENERAL && lines_[i]->target.Get() == &block) found.push_back(lines_[i].get());
  }
  return found;
}

void MapLines::ResetConnectingLinesAnimation(const LevelBlockLogicV5& target) {
  for (LevelConnectingLineV5* line : GetGeneralConnectingLines(target)) {
    line->SetShown(true);
    line->Drawing().ResetAnimation();
  }
}

void MapLines::StartConnectingLinesAnimation(const LevelBlockLogicV5& target, double now) {
  for (LevelConnectingLineV5* line : GetGeneralConnectingLines(target)) line->Drawing().StartAnimation(now);
}

void MapLines::FinishConnectingLinesAnimation(const LevelBlockLogicV5& target) {
  for (LevelConnectingLineV5* line : GetGeneralConnectingLines(target)) line->Drawing().FinishAnimation();
}

void MapLines::Update(double now) {
  // A line that arrives may draw or drop others.
  std::vector<Ref<LevelConnectingLineV5>> snapshot;
  for (const auto& line : lines_) snapshot.emplace_back(line.get());
  for (const Ref<LevelConnectingLineV5>& line : snapshot) {
    // A line destroyed earlier in this pass reads as null and is skipped; one created during the
    // pass waits for the next Update.
    if (LevelConnectingLineV5* live = line.Get()) live->Update(now);
  }
}
