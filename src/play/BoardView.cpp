/*
 * Shows a board's blocks as slips from a pool of scene nodes and turns pointer input on them into
 * calls to a listener. Bind pairs blocks with views and measures them; Board::Layout needs those
 * heights, and Place, Deal or the smooth move then brings the slips to the resulting positions. A
 * block's index and its view's model must point at each other, or the block counts as having no
 * view. While a slip is dragged, Place and the smooth move leave it alone and Update keeps it
 * under the pointer. The listener decides what may be taken and whether a drop is legal.
 */
#include "play/BoardView.h"

#include <algorithm>
#include <cmath>

#include "data/DataManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/Timer.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"
#include "markup/BlockFilter.h"
#include "markup/EscapeReport.h"
#include "services/SoundManager.h"
#include "services/TweenManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Screen.h"
#include "shell/Game.h"
#include "text/LocalizedText.h"

using namespace engine;

namespace {

constexpr char BLOCK_TAG[] = "sentence";
constexpr char HINT_TAG_MOVABLE[] = "<color=#eb1717ff>";
constexpr char HINT_TAG_FIXED[] = "<color=#820000ff>";
constexpr float SHADOW_DROP = 14;
constexpr float PAD_SHADOW_GROWTH = 36;
constexpr float FLASH_LOW = 145, FLASH_SWING = 110;
// Added to the timers that close a glide or a deal, so that they fire after the last tween's
// planned end.
constexpr float GLIDE_SLACK = 0.03f;
constexpr char LCD_BLOCK_MAT[] = "Materials/lcdblockmat";
constexpr char RCD_BLOCK_MAT[] = "Materials/rcdblockmat";
constexpr char MCD_BLOCK_MAT[] = "Materials/mcdblockmat";
constexpr char EFFECT_ON[] = "EFF_ON";

// From the width at the middle fitting toward the narrowest or the widest.
float WidthOf(int rowcount, float fitting) {
  // A fitting of 0 gives the middle, 1 the most and -1 the least. With 80, 100 and 130 as least,
  // middle and most, 0.5 gives 115 and -0.5 gives 90.
  const auto between = [fitting](float middle, float least, float most) {
    return middle + fitting * (fitting > 0 ? most - middle : middle - least);
  };
  if (rowcount <= 1) {
    return between(BoardView::BLOCK_WIDTH_SINGLE, BoardView::BLOCK_WIDTH_SINGLE_MIN, BoardView::BLOCK_WIDTH_SINGLE_MAX);
  }
  if (rowcount == 2) {
    return between(BoardView::BLOCK_WIDTH_DOUBLE, BoardView::BLOCK_WIDTH_DOUBLE_MIN, BoardView::BLOCK_WIDTH_DOUBLE_MAX);
  }
  return between(BoardView::BLOCK_WIDTH_TRIPLE, BoardView::BLOCK_WIDTH_TRIPLE_MIN, BoardView::BLOCK_WIDTH_TRIPLE_MAX);
}

}  // namespace

// Shared by all views and written by Reset; it stays 0 until a view whose text has a LocalizedText
// is reset, so heights must be measured after that.
float BoardView::LINE_HEIGHT = 0;

// One slip of the pool with its parts looked up once. The input handlers keep a reference to it,
// so it lives behind a pointer whose target does not move when the pool grows.
struct BoardView::View {
  Ref<Node> node;
  Ref<Image> box;
  Ref<Image> tag;
  Ref<Button> button;
  Ref<Text> text;
  Ref<CanvasGroup> group;
  Ref<CanvasGroup> text_group;
  std::array<Ref<Image>, 2> tips;
  // Empty while the view is free; input and the per-frame update then pass the view by.
  BlockPtr model;
  bool dragging = false;
  bool in_animation = false;  // being dealt: it takes no input until the screen says the deal is over
  // From the node's position to the point where the finger came down, in the area's coordinates.
  Vec2 offset{0, 0};
  float cum_area_offset = 0;
};

BoardView::BoardView(Node& area, ScrollView& scroll, Node& shadow, Node& hand, Listener listener)
    : area_(&area),
      scroll_(&scroll),
      shadow_(&shadow),
      shadow_image_(shadow.Get<Image>()),
      hand_(&hand),
      listener_(std::move(listener)) {
  for (Node* node : area.FindTagged(BLOCK_TAG)) {
    if (!prototype_) prototype_ = node;
    views_.push_back(std::make_unique<View>());
    views_.back()->node = node;
  }
  if (!prototype_) throw std::runtime_error("CanvasPlay has no block views tagged \"sentence\"");
  // These indices already exist, so Take only looks up the parts here and cannot grow views_ while
  // the loop walks it.
  for (auto& view : views_) Take(static_cast<int>(&view - views_.data()));
  shadow.SetActive(false);
  hand.SetActive(false);
}

BoardView::~BoardView() = default;

// Returns the view at an index, adding copies of the prototype until the pool reaches it. The
// parts are looked up at the first use, for scene nodes and copies alike.
BoardView::View& BoardView::Take(int index) {
  while (index >= static_cast<int>(views_.size())) {
    // The letter is longer than the scene's pool.
    Node& copy = area_->Instantiate(*prototype_);
    copy.SetSiblingIndex(prototype_->SiblingIndex() + 1);
    views_.push_back(std::make_unique<View>());
    views_.back()->node = &copy;
  }
  View& view = *views_[index];
  // The box also marks a view as wired: a second Connect would report each press and drag twice.
  if (!view.box) {
    view.box = &view.node->Require<Image>();
    view.tag = &view.node->Require<Image>("Tag");
    view.button = &view.node->Require<Button>();
    view.text = &view.node->Require<Text>("Text");
    view.group = &view.node->GetOrAdd<CanvasGroup>();
    view.text_group = &view.text->GetNode().GetOrAdd<CanvasGroup>();
    view.tips = {&view.node->Require<Image>("Tips/Tip1"), &view.node->Require<Image>("Tips/Tip2")};
    Connect(view);
  }
  return view;
}

void BoardView::Connect(View& view) {
  auto& events = view.node->GetOrAdd<PointerEvents>();
  events.down.Connect(lifetime_, [this, &view](const PointerEvent& event) { OnBeginLongPressed(view, event); });
  events.up.Connect(lifetime_, [this, &view](const PointerEvent&) { OnEndLongPressed(view); });
  events.begin_drag.Connect(lifetime_, [this, &view](const PointerEvent& event) { OnBeginDrag(view, event); });
  events.drag.Connect(lifetime_, [this, &view](const PointerEvent& event) { OnDrag(view, event); });
  events.end_drag.Connect(lifetime_, [this, &view](const PointerEvent& event) { OnEndDrag(view, event); });
  events.wheel.Connect(lifetime_, [this](const PointerEvent& event) { listener_.wheel(event); });
}

// Checks the pairing from both ends. A block from an earlier board may still carry an index whose
// view now shows another block, and it must not reach that view.
BoardView::View* BoardView::ViewOf(const BlockLogic& block) const {
  const int index = block.Block();
  if (index < 0 || index >= static_cast<int>(views_.size())) return nullptr;
  View& view = *views_[index];
  return view.model.get() == &block ? &view : nullptr;
}

Node* BoardView::ViewNode(const BlockLogic& block) const {
  const View* view = ViewOf(block);
  return view ? view->node.Get() : nullptr;
}

// Rebuilds the pairing from nothing, so a block bound before gets a new index. Logical blocks use
// up no view: L1, a1, L2 in the first column and R1 in the second take views 0, none, 1 and 2.
// Positions are not set here; they follow from Board::Layout once the heights are known.
void BoardView::Bind(Board& board, int rowcount, std::string_view level_id) {
  CancelDrag();
  rowcount_ = rowcount;
  for (auto& view : views_) view->model.reset();
  int next = 0;
  for (BlockColumn& column : board.Columns()) {
    for (const BlockPtr& block : column) {
      block->SetBlock(BlockLogic::NO_VIEW);
      if (block->IsLogical()) continue;
      View& view = Take(next);
      // Both ends have to be set before Refresh below, which finds the view through ViewOf and
      // would otherwise leave the old text.
      block->SetBlock(next++);
      view.model = block;
      view.node->SetActive(true);
      view.node->SetRotation(0);
      view.node->SetScale(1);
      view.dragging = false;
      view.in_animation = false;
      view.group->SetAlpha(1);
      // A slip left in its countdown look by an earlier board starts plain.
      view.box->SetMaterial(nullptr);
      Tweens().RemoveTweens(view.text_group);
      view.text_group->SetAlpha(1);
      Reset(view);
      // Width and insets come before the measuring at the end, since they bound the room in which
      // the text breaks into lines.
      SetWidth(view, rowcount);
      Refresh(*block, level_id);
    }
  }
  // The views past the last one handed out lost their models above, so hiding their nodes is
  // enough.
  for (size_t i = next; i < views_.size(); ++i) {
    if (views_[i]->node) views_[i]->node->SetActive(false);
  }
  HideShadow();
  RecalculateHeights(board);
}

// Brings the text's settings up to date before they are read. A text without a LocalizedText keeps
// its offsets and leaves LINE_HEIGHT as it was.
void BoardView::Reset(View& view) {
  Node& text = view.text->GetNode();
  LocalizedText* settings = text.Get<LocalizedText>();
  LocalizedText::SafeRefresh(settings);
  if (!settings) return;
  LINE_HEIGHT = settings->LineHeight;
  text.SetOffsets({TEXT_INSET, TEXT_INSET * settings->OffsetMin}, {-TEXT_INSET, -TEXT_INSET * settings->OffsetMax});
}

float BoardView::BlockWidthFor(int rowcount) { return WidthOf(rowcount, Utility::GetUIFittingScaleFactor()); }

void BoardView::SetWidth(View& view, int rowcount) { view.node->SetWidth(BlockWidthFor(rowcount)); }

// Rewrites the words and tips but not the height, so a change of sentence needs RecalculateHeights
// and a new layout afterwards. A sentence that is not found shows as empty text.
void BoardView::Refresh(const BlockLogic& block, std::string_view level_id) {
  View* view = ViewOf(block);
  if (!view) return;
  const Sentence* sentence = Data().GetSentence(block.SentenceID());
  std::string text = sentence ? Utility::HackLetterContent(sentence->GetSentenceString(), sentence->contentID_) : "";
  const bool fixed_look = block.Type() == SentenceType::Changeable || block.Type() == SentenceType::Unknown;
  // An empty tag stands for no hints; otherwise the block's type picks which of the two reds is
  // used.
  text = FilterSymbolsForBlock(text, block.ShowsRedHints() ? (fixed_look ? HINT_TAG_FIXED : HINT_TAG_MOVABLE) : "");
  if (GameConfig::Instance().DEBUG_MODE) text += "(" + block.SentenceID() + ")";
  view->text->SetText(text);
  UpdateBlockTips(*view, fmt::format("{}_{}", level_id, block.SentenceID()));
}

// The view must have a model, because the tips also depend on its cool-down. Tips beyond the
// view's two images are ignored.
void BoardView::UpdateBlockTips(View& view, std::string key) {
  // Rule tips of a variant are those of its sentence.
  if (std::count(key.begin(), key.end(), '_') > 1) key = key.substr(0, key.rfind('_'));
  const std::string* tips = Data().GetBlockTips(key);
  std::vector<std::string> pieces;
  if (tips) {
    for (const std::string_view piece : engine::Split(*tips, '\n')) {
      std::string clean(piece);
      std::erase(clean, '\r');
      if (!clean.empty()) pieces.push_back(clean);
    }
  }
  for (size_t i = 0; i < view.tips.size(); ++i) {
    Image& tip = *view.tips[i];
    // During the cool-down the tips stay hidden even when the text is refreshed.
    tip.GetNode().SetActive(i < pieces.size() && !view.model->InCd());
    if (i < pieces.size()) tip.SetSprite(AssetLink<Sprite>::At("ui-play/ruletag@ruletag_" + pieces[i]));
  }
}

void BoardView::RecalculateHeights(Board& board) {
  for (auto& view : views_) {
    if (view->model) RecalculateHeight(*view);
  }
  (void)board;
}

// The node gets the height of the visible slip, and the model gets OUTSIDE_HEIGHT on top, which
// becomes the gap when the layout stacks the blocks. If LINE_HEIGHT were 40 and INSIDE_HEIGHT 20,
// three lines would make a slip of 140, unless the minimum is larger. Text without lines is logged
// and still gets at least the minimum.
void BoardView::RecalculateHeight(View& view) {
  Text& text = *view.text;
  const int lines = static_cast<int>(text.Lines().size());
  if (lines == 0) engine::LogError("LineCount is 0");
  const float height = std::max(MIN_INSIDE_ALL_HEIGHT, LINE_HEIGHT * static_cast<float>(lines) + INSIDE_HEIGHT);
  view.node->SetHeight(height);
  view.model->SetHeight(height + OUTSIDE_HEIGHT);
}

// Puts the slips at their places at once, ending any glide under way; a dragged slip keeps both
// its position and its pointer.
void BoardView::Place(const Board& board) {
  board.ForEach([&](BlockLogic& block, Board::Place) {
    View* view = ViewOf(block);
    if (!view) return;
    StopTweens(*view);
    if (!view->dragging) view->node->SetAnchoredPosition(block.FixedPos());
  });
}

// Glides the slips to the places that the last layout gave them. The callback comes after the full
// wait even when no slip had to move, and moving_ holds the number of glides until then.
void BoardView::RecalculatePositionSmooth(const Board& board, float delay, std::function<void()> on_done) {
  auto done = std::make_shared<std::function<void()>>(std::move(on_done));
  // Only the moves started here end with this timer: those of an earlier glide may still be under way.
  int count = 0;
  board.ForEach([&](BlockLogic& block, Board::Place) {
    View* view = ViewOf(block);
    if (!view) return;
    if (view->dragging) {
      MoveShadow(block, false);  // the dragged view stays under the pointer; its place shows as the shadow
      return;
    }
    ++count;
    SetPositionSmooth(*view, block.FixedPos(), delay);
  });
  moving_ += count;
  After(lifetime_, delay + BLOCK_SMOOTH_DURATION + GLIDE_SLACK, [this, done, count] {
    moving_ = std::max(0, moving_ - count);
    if (*done) (*done)();
  });
}

void BoardView::SetPositionSmooth(View& view, Vec2 position, float delay) {
  Tweens().AddTweenPosition(view.node, position, BLOCK_SMOOTH_DURATION, delay, Ease::EaseOutCirc);
}

// Fades and grows the slips in at their final places, so the layout must be done before. With two
// columns, the second row starts after 1 and 2 steps of BLOCK_INTERNAL_DURATION and the third
// after 3 and 4. A column that has run out leaves its step as a pause.
void BoardView::Deal(const Board& board, bool together, std::function<void()> on_done) {
  const int rowcount = board.RowCount();
  // Rows after the first come one block at a time: each block of a row draws, without replacement, one of the column
  // numbers that have a block in that row, and that number places it in the row's turn.
  int last_row = 0;
  for (int side = 0; side < rowcount; ++side) {
    last_row = std::max(last_row, static_cast<int>(board.Column(side).size()) - 1);
  }
  // The deal is over when the last slip of the last column is down, though a longer column may still be dealing.
  const BlockColumn* last_column = rowcount > 0 ? &board.Column(rowcount - 1) : nullptr;
  const BlockLogic* last_block = last_column && !last_column->empty() ? last_column->back().get() : nullptr;
  auto done = std::make_shared<std::function<void()>>(std::move(on_done));
  // Both the last slip's arrival and the closing timer call this. The callback is moved out before
  // it runs, so the later call finds it empty and does nothing.
  const auto finish = [done] {
    if (!*done) return;
    const std::function<void()> run = std::move(*done);
    *done = {};
    run();
  };
  float last_delay = 0;
  for (int row = 0; row <= last_row; ++row) {
    std::vector<int> columns;
    for (int side = 0; side < rowcount; ++side) {
      if (row < static_cast<int>(board.Column(side).size())) columns.push_back(side);
    }
    std::vector<int> drawn = columns;
    // Shuffles from the back by swapping; a row with a single block needs no draw and keeps its
    // own column number.
    for (size_t i = drawn.size(); i > 1; --i) {
      std::swap(drawn[i - 1], drawn[engine::Random::Range(0, static_cast<int>(i))]);
    }
    for (size_t i = 0; i < columns.size(); ++i) {
      const BlockPtr& block = board.Column(columns[i])[row];
      View* view = ViewOf(*block);
      if (!view) continue;
      const int m = drawn[i];
      const float delay =
          together || row == 0
              ? 0
              : (static_cast<float>((row - 1) * rowcount) + static_cast<float>(m) + 1) * BLOCK_INTERNAL_DURATION;
      last_delay = std::max(last_delay, delay);
      // Stays set after the slip has arrived, until SetInAnimation or a new Bind clears it.
      view->in_animation = true;
      view->node->SetAnchoredPosition(block->FixedPos());
      view->node->SetScale(BLOCK_SCALE);
      view->group->SetAlpha(0);
      Tweens().AddTweenAlpha(view->group, 1, BLOCK_SMOOTH_DURATION, delay, Ease::EaseInOutQuad);
      auto scale = Tweens().AddTweenScale(view->node, {1, 1}, BLOCK_SMOOTH_DURATION, delay, Ease::EaseInOutQuad);
      if (block.get() == last_block) scale->onComplete = finish;
      if (!together) After(lifetime_, delay, [] { Sound().PlayBlockPutDown(); });
    }
  }
  // The whole deal counts as one move, whatever the number of slips.
  ++moving_;
  // Once every slip is down the deal ends in any case: a last column that ends in a sentence with no slip, or is empty,
  // has no slip to end it, and a slip's arrival is cut short when a new layout takes its view.
  After(lifetime_, last_delay + BLOCK_SMOOTH_DURATION + GLIDE_SLACK, [this, finish] {
    moving_ = std::max(0, moving_ - 1);
    finish();
  });
}

// The block loses its view at once, so the slip takes no more input while its node is still
// fading.
void BoardView::FadeOut(const BlockLogic& block) {
  View* view = ViewOf(block);
  if (!view) return;
  Tweens().AddTweenAlpha(view->group, 0, BLOCK_REMOVAL_DELAY);
  // The timer holds the node rather than the view, whose model is gone by then, and checks that
  // the node still exists.
  Ref<Node> node = view->node;
  After(lifetime_, BLOCK_REMOVAL_DELAY, [node] {
    if (node) node->SetActive(false);
  });
  view->model.reset();
}

// Like FadeOut but without the fade. The block keeps its old index, which ViewOf no longer
// accepts.
void BoardView::Forget(const BlockLogic& block) {
  View* view = ViewOf(block);
  if (!view) return;
  view->node->SetActive(false);
  view->model.reset();
}

// The block must be in its cool-down by the next Update, which would otherwise set the text's
// alpha back to 1.
void BoardView::StartFadeAppear(const BlockLogic& block) {
  View* view = ViewOf(block);
  if (!view) return;
  // The words wait for the end of the countdown: over its moving stripes they would not read.
  Tweens().RemoveTweens(view->text_group);
  view->text_group->SetAlpha(0);
  for (const Ref<Image>& tip : view->tips) tip->GetNode().SetActive(false);
  const std::string_view id = block.SentenceID();
  const char* name = id.starts_with('L')   ? LCD_BLOCK_MAT
                     : id.starts_with('R') ? RCD_BLOCK_MAT
                     : id.starts_with('M') ? MCD_BLOCK_MAT
                                           : nullptr;
  const Material* look = name ? Resources::Load<Material>(name) : nullptr;
  // An id with another first letter, or a material that fails to load, leaves the box plain,
  // though the words are hidden all the same.
  if (!look) return;
  // A copy of its own, so that each slip carries its writer's colour.
  auto material = look->Copy();
  material->EnableKeyword(EFFECT_ON);
  view->box->SetMaterial(std::move(material));
}

// The block's cool-down must be cleared first, because the Refresh at the end shows the tips only
// when InCd is false.
void BoardView::EndFadeAppear(const BlockLogic& block, std::string_view level_id) {
  View* view = ViewOf(block);
  if (!view) return;
  if (Material* material = view->box->GetMaterial()) material->DisableKeyword(EFFECT_ON);
  view->box->SetMaterial(nullptr);
  Tweens().RemoveTweens(view->text_group);
  view->text_group->SetAlpha(1);
  Refresh(block, level_id);
}

// Changes only the alpha: the models stay bound, and Deal or the next Bind makes the slips visible
// again.
void BoardView::HideAll() {
  for (auto& view : views_) {
    if (view->model) view->group->SetAlpha(0);
  }
}

void BoardView::SetColors(const Board& board, const Paint& paint) {
  board.ForEach([&](BlockLogic& block, Board::Place) {
    if (View* view = ViewOf(block)) paint(block, *view->box, *view->text, *view->tag, view->button->tints);
  });
}

void BoardView::SetInAnimation(const BlockLogic& block, bool in_animation) {
  if (View* view = ViewOf(block)) view->in_animation = in_animation;
}

void BoardView::SetTilt(const BlockLogic& block, bool picked_up) {
  if (View* view = ViewOf(block)) view->node->SetRotation(picked_up ? BLOCK_LONG_PRESSED_ANGLE_Z : 0);
}

void BoardView::SetViewPosition(const BlockLogic& block, Vec2 position) {
  if (View* view = ViewOf(block)) {
    // A glide still running would carry the slip away from the position set here.
    StopTweens(*view);
    view->node->SetAnchoredPosition(position);
  }
}

// A block without a view answers with its resting place, so callers need no case of their own for
// it.
Vec2 BoardView::ViewPosition(const BlockLogic& block) const {
  const View* view = ViewOf(block);
  return view ? view->node->AnchoredPosition() : block.FixedPos();
}

void BoardView::MoveShadow(const BlockLogic& under, bool pad) {
  const View* view = ViewOf(under);
  if (!view) return;
  shadow_->SetActive(true);
  Vec2 size = view->node->Size();
  // Lines the shadow's top up with the top of the block's place, then drops it. For a middle at
  // -96, a height of 100 and a slip of 90, this is -96 + 50 - 45 - 14 = -105; the padding raises
  // it to -87.
  Vec2 position = under.FixedPos() + Vec2{0, under.Height() / 2 - view->node->Size().y / 2 - SHADOW_DROP};
  if (pad) {
    size += Vec2{PAD_SHADOW_GROWTH, PAD_SHADOW_GROWTH};
    position.y += PAD_SHADOW_GROWTH / 2;
  }
  shadow_->SetSize(size);
  shadow_->SetAnchoredPosition(position);
  // Under every block, so that the lifted one stands over it.
  shadow_->MoveToBack();
}

void BoardView::HideShadow() { shadow_->SetActive(false); }
void BoardView::SetShadowColor(Color color) {
  if (shadow_image_) shadow_image_->SetColor(color);
}
bool BoardView::IsShadowShown() const { return shadow_->IsActive(); }

// The hand glides only when it is already shown; otherwise it jumps, so that it does not fly in
// from the place where it was last hidden.
void BoardView::ShowHand(Vec2 position, bool animate) {
  if (!Utility::UseConsolePlatformControls()) {
    hand_->SetActive(false);
    return;
  }
  if (hand_->IsActive() && animate) {
    Tweens().AddTweenPosition(hand_, position, HAND_CURSOR_ANIMATION_DURATION, 0, Ease::EaseInOutQuad);
  } else {
    Tweens().RemoveTweens(hand_);
    hand_->SetAnchoredPosition(position);
  }
  hand_->SetActive(true);
  SetHandCursorToLastSibling();
}

// Has to follow each MoveToFront of a slip, which would otherwise cover the hand.
void BoardView::SetHandCursorToLastSibling() { hand_->MoveToFront(); }

void BoardView::HideHand() { hand_->SetActive(false); }
bool BoardView::IsHandShown() const { return hand_->IsActive(); }
Vec2 BoardView::HandPosition() const { return hand_->AnchoredPosition(); }

float BoardView::AreaY() const { return area_->AnchoredPosition().y; }
// Scrolling momentum and an earlier glide are stopped first, since either would overwrite the
// position on a later frame.
void BoardView::SetAreaY(float y) {
  scroll_->StopMovement();
  Tweens().RemoveTweens(area_);
  area_->SetAnchoredPosition({area_->AnchoredPosition().x, y});
}
void BoardView::GlideAreaTo(float y) {
  scroll_->StopMovement();
  Tweens().AddTweenPosition(area_, {area_->AnchoredPosition().x, y}, HAND_CURSOR_ANIMATION_DURATION, 0,
                            Ease::EaseInOutQuad);
}
float BoardView::AreaHeight() const { return area_->Size().y; }
void BoardView::SetAreaHeight(float height) { area_->SetHeight(height); }
float BoardView::ViewHeight() const { return scroll_->GetNode().Size().y; }

// Moves one step toward the end of the letter for 1 and toward its start for -1, and returns the
// distance really moved. With an area of 1500 in a view of 1000, y stays within 0 and 500, so a
// step of 20 from 490 returns 10. An area that fits the view stays at 0.
float BoardView::OnSentenceAreaScroll(int direction) {
  const float before = AreaY();
  const float y = std::clamp(before + EDGE_SCROLL_STEP * static_cast<float>(direction), 0.0f,
                             std::max(0.0f, AreaHeight() - ViewHeight()));
  SetAreaY(y);
  return y - before;
}

bool BoardView::IsDragging() const {
  return std::any_of(views_.begin(), views_.end(), [](const auto& view) { return view->dragging; });
}

// Clears only the flags: the slips stay where they are, and the listener is not told.
void BoardView::CancelDrag() {
  for (auto& view : views_) view->dragging = false;
}

bool BoardView::TakesInput(const View& view) const {
  return view.model && operable_ && view.model->IsMovable() && !view.in_animation;
}

// The handheld's board is played with its buttons alone: touch and pointer leave the slips and the letter be.
bool BoardView::TakesPointer() { return !Utility::IsPlayStationVita(); }

Vec2 BoardView::PointerInArea(const PointerEvent& event) const { return area_->WorldToLocal(event.position); }

void BoardView::OnBeginLongPressed(View& view, const PointerEvent& event) {
  if (!TakesPointer()) return;
  last_pointer_ = event.position;
  if (!TakesInput(view) || !listener_.may_take(*view.model)) return;
  view.node->SetRotation(BLOCK_LONG_PRESSED_ANGLE_Z);
  listener_.pressed(view.model);
}

// Does not ask operable_, so a slip picked up before the board was locked is still put down.
// During a drag the resting place is left to OnEndDrag.
void BoardView::OnEndLongPressed(View& view) {
  if (!TakesPointer()) return;
  // A slip still being dealt was never picked up, and its arrival goes on.
  if (!view.model || view.in_animation || !view.model->IsMovable() || !listener_.may_take(*view.model)) return;
  if (!view.dragging) SnapToRest(view);
  view.node->SetRotation(0);
  listener_.released();
}

void BoardView::OnBeginDrag(View& view, const PointerEvent& event) {
  if (!TakesPointer()) return;
  last_pointer_ = event.position;
  if (!TakesInput(view)) {
    // A drag that no slip takes goes to the listener as 0 for its start, 1 for its movement and 2
    // for its end.
    listener_.area_drag(event, 0);
    return;
  }
  if (!listener_.may_take(*view.model)) return;
  view.dragging = true;
  view.node->MoveToFront();
  SetHandCursorToLastSibling();
  view.cum_area_offset = 0;
  // FollowPointer measures the area's movement from here; an older value would make the slip jump
  // on the next frame.
  drag_area_y_ = AreaY();
  StopTweens(view);
  // From where the finger came down, so that the slip does not lag by the distance that started the drag.
  view.offset = area_->WorldToLocal(event.press_position) - view.node->LocalPosition();
  listener_.begin_drag(view.model);
  // Places the slip within the same event; the listener hears of the start before the first
  // movement.
  OnDrag(view, event);
}

void BoardView::OnDrag(View& view, const PointerEvent& event) {
  if (!TakesPointer()) return;
  last_pointer_ = event.position;
  if (!view.dragging) {
    if (!TakesInput(view)) listener_.area_drag(event, 1);
    return;
  }
  const Vec2 local = PointerInArea(event) - view.offset;
  view.node->SetLocalPosition(local);
  // The limits on x are in anchored coordinates, so the position is read back in that form. Y is
  // left free.
  Vec2 anchored = view.node->AnchoredPosition();
  anchored.x = std::clamp(anchored.x, BLOCK_OFFSET_MIN, BLOCK_OFFSET_MAX);
  view.node->SetAnchoredPosition(anchored);
  listener_.dragged(view.model);
}

void BoardView::OnEndDrag(View& view, const PointerEvent& event) {
  if (!TakesPointer()) return;
  if (!view.dragging) {
    listener_.area_drag(event, 2);
    return;
  }
  // Cleared before the listener is called, so that a layout it starts moves this slip along with
  // the others.
  view.dragging = false;
  view.node->SetRotation(0);
  // A drop that breaks the letter's rules stays where it was let go until the board is put back.
  if (listener_.is_legal()) SnapToRest(view);
  listener_.end_drag();
}

// Removing a deal's tweens may leave the slip at a partial scale, so the scale is set to 1. The
// fade runs on the group and goes on.
void BoardView::StopTweens(View& view) {
  Tweens().RemoveTweens(view.node);
  view.node->SetScale(1);
}

void BoardView::SnapToRest(View& view) {
  StopTweens(view);
  view.node->SetAnchoredPosition(view.model->FixedPos());
}

// Runs on each Update, so the area keeps scrolling while the pointer rests near an edge. The share
// v is 0 at the bottom of the screen and 1 at the top; near the top the area goes back toward the
// letter's start. The floor of 1 avoids a division by zero.
void BoardView::FollowPointer(View& view) {
  const Rect screen = area_->GetInParents<Canvas>()->GetNode().WorldRect();
  const float v = (last_pointer_.y - screen.min.y) / std::max(1.0f, screen.max.y - screen.min.y);
  const int direction = v > 1 - EDGE_SHARE ? -1 : (v < EDGE_SHARE ? 1 : 0);
  if (direction != 0 && !scroll_->IsDragging()) OnSentenceAreaScroll(direction);
  // However the area moved, by the edge or the wheel, the slip stays under the pointer.
  const float moved = AreaY() - drag_area_y_;
  drag_area_y_ = AreaY();
  if (moved != 0) OnScroll(view, moved);
}

// The slip is a child of the area and moves with it, so it is shifted the other way: when the area
// rises by 20, a slip at -300 goes to -320. The listener is told because the slip now lies over
// other blocks.
void BoardView::OnScroll(View& view, float delta_y) {
  view.cum_area_offset += delta_y;
  Vec2 position = view.node->AnchoredPosition();
  position.y -= delta_y;
  view.node->SetAnchoredPosition(position);
  listener_.dragged(view.model);
}

void BoardView::Update(double now) {
  // Swings between 35/255, about 0.14, and 255/255, so flashing words never vanish wholly.
  const float pulse = (std::sin(FLASH_SPEED * static_cast<float>(now)) * FLASH_SWING + FLASH_LOW) / 255;
  for (auto& view : views_) {
    if (!view->model) continue;
    if (view->dragging) {
      FollowPointer(*view);
      // The listener called from FollowPointer may have taken the block off its view.
      if (!view->model) continue;
    }
    // A movable block keeps the alpha it had when its flashing began, so that the one in hand never flickers.
    if (view->model->InCd()) continue;
    if (!view->model->IsFlashing()) {
      view->text_group->SetAlpha(1);
    } else if (!view->model->IsMovable()) {
      view->text_group->SetAlpha(pulse);
    }
  }
}
