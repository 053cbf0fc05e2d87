// The windows of an open letter: one under each side's block, with its title and a slot for each ending, and the
// enlarged window that ending switching uses.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Timer.h"
#include "engine/scene/Node.h"

namespace engine {
class Button;
class Graphic;
class Image;
class Text;
}  // namespace engine

class LevelBlockLogicV5;
class LocalizedText;
class StateMenuLevel2;

class LevelInformationV5 : public engine::Tracked {
 public:
  // Below the block's centre: a cell and a half.
  static constexpr float WINDOW_OFFSET = 1.5f * 74;
  static constexpr float SWITCH_ENDING_BUTTON_WIDTH = 113;
  static constexpr float SWITCH_ENDING_BUTTON_HALF_WIDTH = 56.5f;
  // The switching window slides from its parent's origin to here as it grows to twice its size, just below the middle
  // of the screen over the mask.
  static constexpr float ENDING_SWITCHING_WINDOW_SCALE = 2;
  static constexpr engine::Vec2 ENDING_SWITCHING_WINDOW_POSITION{0, -58};

  LevelInformationV5(engine::Node& parent, std::string_view name);
  ~LevelInformationV5();

  // Opening, the frames unfold and the body fades in; the title and the slots follow once the window is at its width.
  static constexpr float OPEN_TIME = 0.05f;
  static constexpr float CONTENT_FADE_IN = 0.1f;
  // Closing, the title and the slots fade out first; then the frames fold and the body fades.
  static constexpr float CONTENT_FADE_OUT = 0.05f;
  static constexpr float CLOSE_TIME = 0.1f;
  static constexpr float CLOSE_DELAY = 0.05f;
  // The switching window is open once its frame has come up round the chosen slot, after the window has grown.
  static constexpr float SELECTED_FRAME_FADE_IN = 0.1f;
  static constexpr float SWITCHING_OPEN_TIME = OPEN_TIME + SELECTED_FRAME_FADE_IN;
  // A row window opens out from three quarters of its width.
  static constexpr float FOLDED_WIDTH = 0.75f;

  // Null empties and hides it. `switching` offers only what ending switching allows.
  void ShowLevelInformation(LevelBlockLogicV5* block, bool switching, bool selected = false);
  // Opens a filled window out: a row window unfolds and fades in, the switching window grows to its full size.
  void CorrectWidthAndStartAnimation();
  // Back under its block, wherever the block stands now.
  void FollowBlock();
  // Empties the window, folding it away first with `animate`.
  void HideLevelInformation(bool animate);
  // After a confirmation: the window lingers a moment, taking nothing, then folds away.
  void HideLevelInformationWithConfirm();
  // While either runs, the window takes no request.
  bool IsShowing() const { return is_showing_; }
  bool IsHiding() const { return is_hiding_; }
  bool IsBusy() const { return is_showing_ || is_hiding_; }
  // The switch button shows on the chosen side of a letter whose endings can be switched, once the window is open.
  void UpdateSelected(bool selected);
  // The switch button of a side whose endings can be switched, shown unless the switching mask covers the map.
  void UpdateEnterButtons(bool switching_mask_enabled);
  // The window widens for the switch button, or narrows again without it.
  void SetButtonEnterEndingSwitchingMode(bool show);
  // The border mark of the pad's switch button on this machine: "x", "square" or "y".
  static std::string SwitchMarkName();
  bool ShowsSwitchButton() const;
  LevelBlockLogicV5* LevelBlockLogic() const { return block_.Get(); }
  // Taller with a row of ending slots, once the letter has been played.
  float OriginalHeight() const;
  // Moving the choice inside the switching window keeps what may be chosen.
  void UpdateEndingBlocks(bool consider_temp_values, bool recompute_selectable = true);

  const std::vector<std::string>& EndingIds() const { return end_ids_; }
  int EndingIdSelectableCount() const { return selectable_count_; }
  bool IsSelectable(size_t index) const { return index < selectable_.size() && selectable_[index]; }
  engine::Node& GetNode() const { return *ThisTransform; }
  // A click on the window's body; null without one.
  engine::Button* WindowButton() const;
  // Reads the side it shows, once the window has opened and unless it is the switching window.
  void OnButtonClick();
  // The slot of the side's current choice, that of a run of ending switching included; -1 for none. The slots' own
  // pictures mark the choice that `UpdateEndingBlocks` last read.
  int Chosen() const;
  bool IsSelectedEndingSelectable() const;
  // The enlarged window rings its chosen slot; row windows never do.
  void UpdateSelectedFrame();
  void HideSelectedFrame();
  bool ShowsSelectedFrame() const;
  // The slot at a point of the screen, -1 for none.
  int SlotAt(engine::Vec2 point) const;

 private:
  // The feature is on, the side may be read, and at least two of its endings may be chosen.
  bool CanSwitchEndings() const;
  // The title, and each slot with its rank: what fades in once the window has unfolded.
  std::vector<engine::Graphic*> Contents() const;
  // A slot's picture and its rank, which fade together.
  std::vector<engine::Graphic*> SlotGraphics(size_t slot) const;
  // The slot of `ending_id`; the default ending's also for no choice at all.
  int IndexOfChoice(const std::string& ending_id) const;
  // Ends the window's own animations where they stand, and makes the whole of it opaque.
  void StopAnimations();

  bool switching_ = false;
  bool is_showing_ = false;
  bool is_hiding_ = false;
  bool selected_ = false;
  engine::Ref<engine::Node> switch_button_;
  // The window stands under its block; its outer frame widens and shifts for the switch's bay.
  engine::Ref<engine::Node> ThisTransform;
  engine::Ref<engine::Node> OuterAnchor;
  engine::Ref<engine::Image> ImageWindow;
  engine::Ref<engine::Image> ImageBorder;
  engine::Ref<engine::Image> ImageBorderDeco;
  engine::Ref<engine::Node> InnerAnchor;
  float window_width_ = 0;
  engine::Timer opened_;
  engine::Timer confirmed_;
  engine::Ref<engine::Text> TextTitle;
  // The title's face and size in the player's language.
  engine::Ref<LocalizedText> LtTitle;
  engine::Ref<engine::Node> TransformRanks;
  engine::Ref<engine::Image> ImageSelectedFrame;
  // Covers a window that vanished at once, until it next opens.
  engine::Ref<engine::Image> mask_;
  std::vector<engine::Ref<engine::Node>> slots_;
  engine::Ref<LevelBlockLogicV5> block_;
  std::vector<std::string> end_ids_;
  std::vector<bool> selectable_;
  int selectable_count_ = 0;
};

class RowWindows {
 public:
  // The window of the selected side is 1; 2 holds the side before it, 3 the side after.
  RowWindows(StateMenuLevel2& map, std::array<engine::Node*, 3> parents);
  ~RowWindows();

  void Show(LevelBlockLogicV5* block);
  // 1 to 3, or 0 when no window shows that block.
  int WindowOf(const LevelBlockLogicV5* block) const;
  LevelInformationV5& Window(int window) const { return *windows_.at(window - 1); }
  bool HoldsLetter() const;
  // One of the windows is opening or closing.
  bool IsBusy() const;
  // Empties them, folding them away with `animate`.
  void Hide(bool animate);
  const std::string& LevelId() const { return level_id_; }
  // Dotted, from each letter whose chosen ending would let this side be read.
  void CreateHintLine(LevelBlockLogicV5& target);
  void Clear();

 private:
  // A letter chosen afresh: a window under each of its sides and the lines between them.
  void ShowLevelInformationOrJustSplashConnectingLines(LevelBlockLogicV5& block);
  // Between the sides of the letter, solid.
  void DrawRowLines(LevelBlockLogicV5& block);
  LevelBlockLogicV5* Row(int side) const;
  void LightWithoutLetter();

  StateMenuLevel2& map_;
  std::vector<std::unique_ptr<LevelInformationV5>> windows_;
  std::vector<engine::Ref<LevelBlockLogicV5>> rows_;
  std::string level_id_;
};
