// The sentence blocks on screen: a pool of slips bound to the board's blocks, the drag shadow and the pad's hand.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "play/Board.h"
#include "services/Tween.h"

namespace engine {
class Button;
struct ButtonTints;
class CanvasGroup;
class Image;
class Node;
class ScrollView;
class Text;
struct PointerEvent;
}  // namespace engine

// Views never hold sentences of their own: every layout binds them afresh, and a letter longer than the scene's pool
// makes more. The board's blocks know their view by its number.
class BoardView {
 public:
  // A slip's width in a letter of one, two and three columns, at the middle fitting and on the narrowest and widest
  // screens.
  static constexpr float BLOCK_WIDTH_SINGLE = 1025, BLOCK_WIDTH_SINGLE_MIN = 875, BLOCK_WIDTH_SINGLE_MAX = 1050;
  static constexpr float BLOCK_WIDTH_DOUBLE = 600, BLOCK_WIDTH_DOUBLE_MIN = 550, BLOCK_WIDTH_DOUBLE_MAX = 650;
  static constexpr float BLOCK_WIDTH_TRIPLE = 510, BLOCK_WIDTH_TRIPLE_MIN = 430, BLOCK_WIDTH_TRIPLE_MAX = 550;
  static constexpr float BLOCK_SMOOTH_DURATION = 0.3f;
  static constexpr float BLOCK_INTERNAL_DURATION = 0.1f;
  static constexpr float BLOCK_SCALE = 0.9f;
  static constexpr float BLOCK_REMOVAL_DELAY = 0.7f;
  static constexpr float INSIDE_HEIGHT = 72;
  static constexpr float MIN_INSIDE_ALL_HEIGHT = 120;
  static constexpr float OUTSIDE_HEIGHT = 16;
  // The words keep this far from the slip's sides; above and below, this times the language's weights.
  static constexpr float TEXT_INSET = 34;
  static constexpr float BLOCK_LONG_PRESSED_ANGLE_Z = 2;
  static constexpr float FLASH_SPEED = 2;
  static constexpr float EDGE_SCROLL_STEP = 15;
  static constexpr float EDGE_SHARE = 0.1f;  // of the screen's height at the top and bottom that scrolls
  static constexpr float BLOCK_OFFSET_MIN = -680, BLOCK_OFFSET_MAX = 680;
  static constexpr float HAND_CURSOR_ANIMATION_DURATION = 0.2f;
  // The screen's height in layout units; the hand keeps a margin of 100 from its top and bottom.
  static constexpr float AREA_HEIGHT = 1080;
  static constexpr float HAND_MARGIN_TOP = -100, HAND_MARGIN_BOTTOM = -HAND_MARGIN_TOP - AREA_HEIGHT;

  // The height of a line of a slip's words, from the language's type settings; the same for every slip.
  static float LINE_HEIGHT;

  static constexpr engine::Color COLOR_SHADOW_WHITE{0, 0, 0, 0.2f};
  static constexpr engine::Color COLOR_SHADOW_RED{1, 0, 0, 0.5f};

  // What the pointer does to a block, for the screen to judge.
  struct Listener {
    std::function<void(const BlockPtr&)> pressed;
    std::function<void(const BlockPtr&)> begin_drag;
    std::function<void(const BlockPtr&)> dragged;
    std::function<void()> end_drag;
    std::function<void()> released;
    std::function<bool(const BlockLogic&)> may_take;                        // whether the block may be picked up now
    std::function<bool()> is_legal;                                         // whether the board keeps a drop here
    std::function<void(const engine::PointerEvent&, int phase)> area_drag;  // 0 begin, 1 drag, 2 end
    std::function<void(const engine::PointerEvent&)> wheel;
  };

  BoardView(engine::Node& area, engine::ScrollView& scroll, engine::Node& shadow, engine::Node& hand,
            Listener listener);
  ~BoardView();

  // Binds a view to every block with room on the board and hides the others. Text heights follow at once.
  void Bind(Board& board, int rowcount, std::string_view level_id);
  // Rebuilds the text of a block whose sentence or hint marks changed.
  void Refresh(const BlockLogic& block, std::string_view level_id);
  void RecalculateHeights(Board& board);

  // Puts every view where its block rests, at once.
  void Place(const Board& board);
  // Glides every view there, after `delay`; `on_done` runs when the last one arrives.
  void RecalculatePositionSmooth(const Board& board, float delay, std::function<void()> on_done = {});
  // Deals the blocks in, the first row together and then one at a time; `on_done` after the last.
  void Deal(const Board& board, bool together, std::function<void()> on_done);
  void FadeOut(const BlockLogic& block);
  // A block taken off the board without its fade.
  void Forget(const BlockLogic& block);
  // While its new ending waits, a rewritten sentence's slip takes its side's countdown look, its text hidden.
  void StartFadeAppear(const BlockLogic& block);
  // Back to the slip's own look, with its tips.
  void EndFadeAppear(const BlockLogic& block, std::string_view level_id);
  // Hidden until the first deal of a visit.
  void HideAll();
  bool IsMoving() const { return moving_ > 0; }

  using Paint = std::function<void(const BlockLogic&, engine::Image& box, engine::Text&, engine::Image& tag,
                                   engine::ButtonTints& tints)>;
  void SetColors(const Board& board, const Paint& paint);
  void EnableOperate(bool operable) { operable_ = operable; }
  // A dealt slip takes no input until this clears it.
  void SetInAnimation(const BlockLogic& block, bool in_animation);
  void SetTilt(const BlockLogic& block, bool picked_up);
  void SetViewPosition(const BlockLogic& block, engine::Vec2 position);
  engine::Vec2 ViewPosition(const BlockLogic& block) const;
  engine::Node* ViewNode(const BlockLogic& block) const;

  void MoveShadow(const BlockLogic& under, bool pad);
  void HideShadow();
  void SetShadowColor(engine::Color color);
  bool IsShadowShown() const;

  // Of every slip in a letter of this many columns, on this screen.
  static float BlockWidthFor(int rowcount);
  float BlockWidth() const { return BlockWidthFor(rowcount_); }

  void ShowHand(engine::Vec2 position, bool animate);
  void HideHand();
  bool IsHandShown() const;
  engine::Vec2 HandPosition() const;

  // The sentence area's scroll, 0 at the top.
  float AreaY() const;
  void SetAreaY(float y);
  void GlideAreaTo(float y);
  float AreaHeight() const;
  void SetAreaHeight(float height);
  float ViewHeight() const;
  // Edge scrolling: moves the area by one step, and answers how far it went.
  float OnSentenceAreaScroll(int direction);

  // Once a frame: flashing, and the edge scrolling of a dragged block.
  void Update(double now);
  bool IsDragging() const;
  void CancelDrag();

 private:
  struct View;

  View& Take(int index);
  View* ViewOf(const BlockLogic& block) const;
  void Connect(View& view);
  // A movable slip on a board that may be arranged, once it has been dealt.
  bool TakesInput(const View& view) const;
  static bool TakesPointer();
  void OnBeginLongPressed(View& view, const engine::PointerEvent& event);
  void OnEndLongPressed(View& view);
  void OnBeginDrag(View& view, const engine::PointerEvent& event);
  void OnDrag(View& view, const engine::PointerEvent& event);
  void OnEndDrag(View& view, const engine::PointerEvent& event);
  engine::Vec2 PointerInArea(const engine::PointerEvent& event) const;
  void FollowPointer(View& view);
  void SnapToRest(View& view);
  // Stops the view's glide where it stands; a slip taken while it is still being dealt shows at its full size at once.
  void StopTweens(View& view);
  // The area moved by `delta_y` under a dragged slip, which stays under the pointer.
  void OnScroll(View& view, float delta_y);
  void UpdateBlockTips(View& view, std::string key);
  void RecalculateHeight(View& view);
  // As a view takes a new block: its words styled for the language, and set in from the slip's edges.
  void Reset(View& view);
  void SetPositionSmooth(View& view, engine::Vec2 position, float delay);
  // In front of every slip, a dragged one too.
  void SetHandCursorToLastSibling();
  void SetWidth(View& view, int rowcount);

  engine::Ref<engine::Node> area_;
  engine::Ref<engine::ScrollView> scroll_;
  engine::Ref<engine::Node> shadow_;
  engine::Ref<engine::Image> shadow_image_;
  engine::Ref<engine::Node> hand_;
  Listener listener_;
  std::vector<std::unique_ptr<View>> views_;
  engine::Ref<engine::Node> prototype_;
  engine::Tracked lifetime_;
  int moving_ = 0;
  int rowcount_ = 1;
  bool operable_ = false;
  engine::Vec2 last_pointer_{0, 0};
  float drag_area_y_ = 0;  // where the area stood when a dragged slip last followed it
};
