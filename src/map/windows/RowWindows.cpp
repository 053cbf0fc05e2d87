/*
 * Shows information windows under the blocks of an open letter and draws the lines between those
 * blocks. RowWindows finds the block of each side and hands it to a window; the window fills in
 * its title and ending slots, sizes itself to them and then plays its opening.
 * ShowLevelInformation has to run before CorrectWidthAndStartAnimation, which animates towards the
 * sizes the former has set. The same window class also serves ending switching, where `switching_`
 * makes it move and grow instead of unfolding. Callbacks on the tweens clear `is_showing_` and
 * `is_hiding_` once the movement is over.
 */
#include "map/windows/RowWindows.h"

#include "data/Condition.h"
#include "data/DataManager.h"
#include "data/StoryIds.h"
#include "engine/assets/AssetLink.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "input/RewiredConsoleInputManager.h"
#include "map/StateMenuLevel2.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "map/grid/MapGrid.h"
#include "map/lines/MapLines.h"
#include "map/switching/EndingSwitcher.h"
#include "save/SaveData.h"
#include "services/AssetBundleManager.h"
#include "services/TweenManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Story.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "text/Localize.h"
#include "text/LocalizedText.h"
#include "text/RankWords.h"

using namespace engine;

namespace {

constexpr char BUNDLE[] = "ui-menulevel.bundle";
constexpr char TEMPLATE[] = "LevelInformationV5";
constexpr float SINGLE_ROW_HEIGHT = 75;
constexpr float DOUBLE_ROW_HEIGHT = 122;
// The pitch from one slot to the next: a slot's 32 and a gap of 10. A row of slots is therefore
// the pitch times their number, less the last gap of 10.
constexpr float RANK_ADDITIONAL_WIDTH = 42;
constexpr float RANK_FIRST_WIDTH = 32;
constexpr float LEFT_MARGIN = 48;
constexpr float RIGHT_MARGIN = 48;
constexpr float WINDOW_BORDER = 8;
constexpr float NON_SELECTABLE_ENDING_ALPHA_WHEN_SWITCHING_ENDINGS = 0.2f;
constexpr int SIDE_R = 1;
constexpr int SIDE_M = 2;
constexpr char PICTURES[] = "ui-menulevel/levelmenu400@";
constexpr char SELECTED_FRAME_PICTURE[] = "ui-menulevel/levelmenu200@levelinformationrank_selected_frame";
constexpr char MASK_PICTURE[] = "ui-menulevel/levelmenu200@window_border";
constexpr float FRAME_FADE_OUT = 0.05f;

// A slot's picture, by whether its ending has been reached, may be had now, is the chosen one and may be chosen.
std::string SlotPicture(bool reached, bool available, bool chosen, bool selectable) {
  const char* name = nullptr;
  // Availability outranks the choice: a chosen ending that may not be had now still gets a
  // filtered picture.
  if (!available) {
    name = reached ? "information_window_completed_filtered_nonselectable_ending"
                   : "information_window_uncompleted_filtered_nonselectable_ending";
  } else if (chosen) {
    // The choice outranks whether the ending was reached, so a chosen ending not yet reached shows
    // the selected picture, not the uncompleted one.
    name = selectable ? "information_window_selected_ending" : "information_window_selected_nonselectable_ending";
  } else if (!reached) {
    name = "information_window_uncompleted_endingv2";
  } else {
    name = selectable ? "information_window_completed_endingv2" : "information_window_completed_nonselectable_endingv2";
  }
  return std::string(PICTURES) + name;
}

}  // namespace

LevelInformationV5::LevelInformationV5(Node& parent, std::string_view name) {
  auto* original = Bundles().LoadAsset<SceneTemplate>(BUNDLE, TEMPLATE);
  Node& node = parent.Instantiate(original->Root());
  node.SetName(std::string(name));
  ThisTransform = &node;
  OuterAnchor = node.Find("OuterAnchor");
  ImageWindow = node.Find<Image>("OuterAnchor/ImageWindow");
  TextTitle = node.Find<Text>("OuterAnchor/Inner/Title");
  LtTitle = node.Find<LocalizedText>("OuterAnchor/Inner/Title");
  TransformRanks = node.Find("OuterAnchor/Inner/Ranks");
  ImageBorder = node.Find<Image>("OuterAnchor/Border");
  ImageBorderDeco = node.Find<Image>("OuterAnchor/BorderDeco");
  InnerAnchor = node.Find("OuterAnchor/Inner");
  // The template brings one slot. ShowLevelInformation copies the others from it, so without this
  // one the window shows no slots at all.
  if (Node* first = node.Find("OuterAnchor/Inner/Ranks/GoRank")) slots_.emplace_back(first);
  ImageSelectedFrame = node.Find<Image>("OuterAnchor/Inner/RtSelectedFrame");
  if (Image* frame = ImageSelectedFrame.Get()) frame->SetSprite(AssetLink<Sprite>::At(SELECTED_FRAME_PICTURE));
  mask_ = node.Find<Image>("OuterAnchor/ImageMask");
  switch_button_ = node.Find("OuterAnchor/ButtonEnterEndingSwitchingMode");
  if (Node* button = switch_button_.Get()) {
    button->SetActive(false);
    if (Button* press = button->Get<Button>()) {
      press->clicked.Connect(*this, [this] {
        if (!IsBusy() && block_) Ui().GetState<StateMenuLevel2>().Switcher().OnEnterEndingSwitchingMode();
      });
    }
  }
  // Stays hidden until ShowLevelInformation gives it a block.
  node.SetActive(false);
}

Button* LevelInformationV5::WindowButton() const {
  return ImageWindow ? ImageWindow->GetNode().Get<Button>() : nullptr;
}

void LevelInformationV5::OnButtonClick() {
  // A window still opening or folding away is not read from, so that a quick second press waits for it.
  if (IsBusy() || switching_ || !block_) return;
  Ui().GetState<StateMenuLevel2>().OpenLetter(*block_);
}

bool LevelInformationV5::ShowsSwitchButton() const { return switch_button_ && switch_button_->IsActive(); }

// The flag is stored before the early return, so that a change made while the window is opening is
// not lost: the callback at the end of the opening calls this again with it.
void LevelInformationV5::UpdateSelected(bool selected) {
  selected_ = selected;
  if (switching_ || IsBusy() || !block_) return;
  SetButtonEnterEndingSwitchingMode(selected && CanSwitchEndings() &&
                                    !Ui().GetState<StateMenuLevel2>().IsInEndingSwitchingMode());
}

// Unlike UpdateSelected this does not ask whether the window is the selected one, so several
// windows can offer the button at once.
void LevelInformationV5::UpdateEnterButtons(bool switching_mask_enabled) {
  if (switching_) {
    SetButtonEnterEndingSwitchingMode(false);
    return;
  }
  if (block_) SetButtonEnterEndingSwitchingMode(CanSwitchEndings() && !switching_mask_enabled);
}

bool LevelInformationV5::CanSwitchEndings() const {
  const LevelBlockLogicV5* block = block_.Get();
  // With fewer than two selectable endings there is nothing to switch to. The count dates from the
  // last recount in UpdateEndingBlocks and is zero once the window has been emptied.
  return block && Utility::IsAllEndingsFeatureGloballyEnabled() && selectable_count_ >= 2 && block->CanBeRead();
}

// Gives the last part of the name of the decoration's picture. On a PC it goes by the controller's
// model name, on the other machines by the machine itself.
std::string LevelInformationV5::SwitchMarkName() {
  if (Utility::IsSwitch()) return "y";
  if (Utility::IsPlayStation4() ||
      (Utility::IsPC() && RewiredConsoleInputManager::GetControllerModelNameForPCIcons() == "PS4")) {
    return "square";
  }
  return "x";
}

// The widths are set afresh from `window_width_`, so repeated calls with the same value do not add
// up. It overwrites sizes that an unfolding window is still tweening, and UpdateSelected therefore
// holds it back while the window is busy.
void LevelInformationV5::SetButtonEnterEndingSwitchingMode(bool show) {
  Node* outer = OuterAnchor.Get();
  if (!outer) return;
  // The bay opens at the right; the title and the slots keep their place on the left.
  const float width = show ? window_width_ + SWITCH_ENDING_BUTTON_WIDTH : window_width_;
  outer->SetSize({width, outer->Size().y});
  outer->SetAnchoredPosition({show ? SWITCH_ENDING_BUTTON_HALF_WIDTH : 0, 0});
  if (Node* inner = InnerAnchor.Get()) inner->SetWidth(window_width_);
  if (Image* border = ImageBorder.Get()) {
    border->SetSprite(AssetLink<Sprite>::At(
        std::string(PICTURES) + (show ? "information_window_border2_switch" : "information_window_border2")));
  }
  if (Image* deco = ImageBorderDeco.Get()) {
    const bool marked = show && Utility::UseConsolePlatformControls();
    if (marked) {
      deco->SetSprite(
          AssetLink<Sprite>::At(std::string(PICTURES) + "information_window_border2_switch_deco_" + SwitchMarkName()));
    }
    deco->GetNode().SetActive(marked);
  }
  if (Node* button = switch_button_.Get()) button->SetActive(show);
}

// The node copied in the constructor goes with this object, unless the reference to it is already
// empty.
LevelInformationV5::~LevelInformationV5() {
  if (Node* node = ThisTransform.Get()) node->Destroy();
}

// Fills and sizes the window for `block` without animating it; a null block empties and hides it.
// The three members are set first because the methods called further down read them.
void LevelInformationV5::ShowLevelInformation(LevelBlockLogicV5* block, bool switching, bool selected) {
  block_ = block;
  switching_ = switching;
  selected_ = selected;
  Node* node = ThisTransform.Get();
  if (!node) return;
  if (!block) {
    SetButtonEnterEndingSwitchingMode(false);
    node->SetActive(false);
    // The row is forgotten, but the title and the slots keep what they last showed, so
    // HideLevelInformation can still fade them out.
    end_ids_.clear();
    selectable_count_ = 0;
    return;
  }
  if (Text* title = TextTitle.Get()) title->SetText(block->GetDecoratedTitle());
  LocalizedText::SafeRefresh(LtTitle.Get());
  const bool history = Save().HasHistory(block->level_id_);
  // A letter without history has no endings to list, which leaves the slots off and the window at
  // its single-row height.
  end_ids_ = history ? Data().GetEndingIDs(block->level_id_, block->side_, false, false) : std::vector<std::string>{};
  // Slots are added up to the longest row met so far and then kept; UpdateEndingBlocks switches
  // off those a shorter row does not need.
  while (slots_.size() < end_ids_.size() && !slots_.empty()) {
    slots_.emplace_back(&TransformRanks.Get()->Instantiate(*slots_.front()));
  }
  // The slots mark the saved choice; in ending switching the ring shows what is being tried.
  UpdateEndingBlocks(false);
  if (Image* frame = ImageSelectedFrame.Get()) frame->GetNode().SetActive(switching && history);
  // As wide as the title or the row of slots needs, whichever is wider, however short the title. The title is drawn
  // at its own size, so its whole width counts.
  const float slots_width = end_ids_.empty() ? 0 : RANK_ADDITIONAL_WIDTH * static_cast<float>(end_ids_.size()) - 10;
  const float title_width = TextTitle ? std::floor(TextTitle->PreferredWidth() + 0.5f) : 0;
  // Three slots need 42 * 3 - 10 = 116. Beside a title 90 wide, the window becomes 116 + 48 + 48 +
  // 2 * 8 = 228.
  window_width_ = std::max(slots_width, title_width) + LEFT_MARGIN + RIGHT_MARGIN + 2 * WINDOW_BORDER;
  // Tweens left from an earlier opening or closing would go on changing the values set below. This
  // also returns the slots to full alpha, undoing the fade UpdateEndingBlocks gives them in ending
  // switching; CorrectWidthAndStartAnimation then fades them from there.
  StopAnimations();
  is_hiding_ = false;
  node->SetSize({window_width_, OriginalHeight()});
  if (Node* outer = OuterAnchor.Get()) outer->SetSize(node->Size());
  node->SetActive(true);
  if (!switching) node->SetAnchors({0, 1}, {0, 1});
  // The switching window comes up from its parent's origin; a row window stands under its block.
  if (switching) node->SetAnchoredPosition({0, 0});
  FollowBlock();
  // Besides hiding the button, this gives the inner frame its full width, which
  // CorrectWidthAndStartAnimation reads as the width to unfold to.
  SetButtonEnterEndingSwitchingMode(false);
}

// Takes in the slots past the end of the current row too, so that no slot kept for a longer row is
// left half faded.
std::vector<Graphic*> LevelInformationV5::Contents() const {
  std::vector<Graphic*> contents;
  if (Text* title = TextTitle.Get()) contents.push_back(title);
  for (size_t i = 0; i < slots_.size(); ++i) {
    for (Graphic* graphic : SlotGraphics(i)) contents.push_back(graphic);
  }
  return contents;
}

// A slot that is out of range or gone gives an empty list, so callers can loop over the result
// without a check.
std::vector<Graphic*> LevelInformationV5::SlotGraphics(size_t slot) const {
  std::vector<Graphic*> graphics;
  Node* node = slot < slots_.size() ? slots_[slot].Get() : nullptr;
  if (!node) return graphics;
  if (Image* image = node->Get<Image>()) graphics.push_back(image);
  if (Text* rank = node->Find<Text>("Text")) graphics.push_back(rank);
  return graphics;
}

// The body, the title and the slots return to full alpha, since a fade cut off midway would leave
// them half transparent. Sizes, position and scale stay where the tweens left them and are for the
// caller to set.
void LevelInformationV5::StopAnimations() {
  Node* node = ThisTransform.Get();
  Tweens().RemoveTweens(node);
  Tweens().RemoveTweens(OuterAnchor);
  Tweens().RemoveTweens(InnerAnchor);
  if (Image* body = ImageWindow.Get()) Tweens().RemoveTweens(body), body->SetAlpha(1);
  for (Graphic* content : Contents()) Tweens().RemoveTweens(content), content->SetAlpha(1);
}

// Places a row window WINDOW_OFFSET below the centre of its block. A switching window is left
// alone, as its opening tween moves it.
void LevelInformationV5::FollowBlock() {
  LevelBlockLogicV5* block = block_.Get();
  if (switching_ || !block) return;
  if (Node* node = ThisTransform.Get()) node->SetAnchoredPosition(block->Centre() - Vec2(0, WINDOW_OFFSET));
}

void LevelInformationV5::HideLevelInformationWithConfirm() {
  // Raised at once, so that the flag covers the wait before the folding as well. If the window is
  // hidden some other way in the meantime, HideLevelInformation cancels the timer.
  is_hiding_ = true;
  confirmed_.Start(EndingSwitcher::CONFIRM_SWITCHING_ENDING, [this] { HideLevelInformation(true); });
}

float LevelInformationV5::OriginalHeight() const {
  const LevelBlockLogicV5* block = block_.Get();
  return block && Save().HasHistory(block->level_id_) ? DOUBLE_ROW_HEIGHT : SINGLE_ROW_HEIGHT;
}

// Gives the index of the slot under `point`, or -1. Slots beyond the row and slots not active in
// the scene do not count.
int LevelInformationV5::SlotAt(Vec2 point) const {
  for (size_t i = 0; i < end_ids_.size() && i < slots_.size(); ++i) {
    if (const Node* slot = slots_[i].Get(); slot && slot->IsActiveInScene() && slot->WorldRect().Contains(point)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Plays the opening of a window that ShowLevelInformation has just filled; without a block it does
// nothing. `is_showing_` stays set until `opened` has run, so each way through has to hang that
// callback on a tween.
void LevelInformationV5::CorrectWidthAndStartAnimation() {
  Node* node = ThisTransform.Get();
  if (!node || !block_) return;
  is_showing_ = true;
  // The switch button waits for the next frame, once the unfolding has set the window's last size.
  const auto opened = [this] {
    // The timer is a member so that HideLevelInformation can cancel it; otherwise a window closed
    // right after opening would still be told to update its button.
    opened_.Start(0, [this] {
      // Cleared ahead of UpdateSelected, which leaves the button alone while the window is busy.
      is_showing_ = false;
      UpdateSelected(selected_);
    });
  };
  // Takes away the mask that an unanimated hide leaves at full alpha.
  if (Image* mask = mask_.Get()) mask->SetAlpha(0);
  if (switching_) {
    node->SetScale(1);
    Tweens().AddTweenPosition(node, ENDING_SWITCHING_WINDOW_POSITION, OPEN_TIME);
    auto grow = Tweens().AddTweenScale(node, {ENDING_SWITCHING_WINDOW_SCALE, ENDING_SWITCHING_WINDOW_SCALE}, OPEN_TIME);
    for (size_t i = 0; i < end_ids_.size(); ++i) {
      // Selectable slots stay as they are; the others go from full alpha down to 0.2 while the
      // window grows.
      if (IsSelectable(i)) continue;
      for (Graphic* graphic : SlotGraphics(i)) {
        graphic->SetAlpha(1);
        Tweens().AddTweenAlpha(graphic, NON_SELECTABLE_ENDING_ALPHA_WHEN_SWITCHING_ENDINGS, OPEN_TIME);
      }
    }
    // Puts the frame round the chosen slot before it fades in, so that it does not appear at the
    // place of an earlier choice.
    UpdateSelectedFrame();
    // The window is open once its frame has come up round the chosen slot.
    if (Image* frame = ImageSelectedFrame.Get()) {
      frame->SetAlpha(0);
      // OPEN_TIME is the delay here, not the duration: the frame starts to show when the window
      // has stopped growing, and the opening ends SELECTED_FRAME_FADE_IN later.
      Tweens().AddTweenAlpha(frame, 1, SELECTED_FRAME_FADE_IN, OPEN_TIME)->onComplete = opened;
    } else {
      grow->onComplete = opened;
    }
    return;
  }
  Node* outer = OuterAnchor.Get();
  if (!outer) return;
  // Both frames unfold from three quarters of the width, and the body fades in with them.
  for (Node* frame : {outer, InnerAnchor.Get()}) {
    if (!frame) continue;
    // The full size is read before folding, because it is the tween's target. At three quarters, a
    // width of 228 starts from 171 and grows back to 228.
    const Vec2 full = frame->SizeDelta();
    frame->SetSizeDelta({full.x * FOLDED_WIDTH, full.y});
    auto unfold = Tweens().AddTweenSize(frame, full, OPEN_TIME);
    // Both frames take the same time, so one of them is enough to report the end; with the
    // callback on both it would run twice.
    if (frame == outer) unfold->onComplete = opened;
  }
  if (Image* body = ImageWindow.Get()) {
    body->SetAlpha(0);
    Tweens().AddTweenAlpha(body, 1, OPEN_TIME);
  }
  // The title and the slots come once the window is at its width.
  for (Graphic* content : Contents()) {
    content->SetAlpha(0);
    Tweens().AddTweenAlpha(content, 1, CONTENT_FADE_IN, OPEN_TIME);
  }
}

// Empties the window at once and, with `animate`, lets the emptied window fold away afterwards.
// From the first moment of the folding `block_` is null, so presses on the window do nothing.
void LevelInformationV5::HideLevelInformation(bool animate) {
  confirmed_.Cancel();
  Node* node = ThisTransform.Get();
  // Has to be asked before ShowLevelInformation switches the node off.
  const bool was_shown = node && node->IsActive();
  // The slots fade back with the window as it shrinks, though it no longer holds their row.
  const std::vector<bool> selectable(
      selectable_.begin(), selectable_.begin() + static_cast<long>(std::min(end_ids_.size(), selectable_.size())));
  ShowLevelInformation(nullptr, switching_);
  // The opening may have been cut short with its last step still waiting, so the timer and the
  // flag are both cleared here.
  opened_.Cancel();
  is_showing_ = false;
  if (!animate && !switching_) {
    if (Image* mask = mask_.Get()) {
      mask->SetSprite(AssetLink<Sprite>::At(MASK_PICTURE));
      mask->SetAlpha(1);
    }
  }
  // A window that was not on screen has nothing to fold, and would otherwise flash up empty.
  if (!animate || !was_shown) return;
  // The window stays on screen while it folds away, empty of its row.
  node->SetActive(true);
  is_hiding_ = true;
  const auto closed = [this] {
    is_hiding_ = false;
    // A new block may have been given to the window while it was folding; in that case it has to
    // stay on screen.
    if (Node* node = ThisTransform.Get(); node && !block_) node->SetActive(false);
  };
  if (switching_) {
    if (Image* frame = ImageSelectedFrame.Get(); frame && Utility::UseConsolePlatformControls()) {
      frame->SetAlpha(1);
      Tweens().AddTweenAlpha(frame, 0, FRAME_FADE_OUT);
    }
    for (size_t i = 0; i < selectable.size(); ++i) {
      // These are the slots that the opening faded, so they alone have to come back from 0.2.
      if (selectable[i]) continue;
      for (Graphic* graphic : SlotGraphics(i)) {
        graphic->SetAlpha(NON_SELECTABLE_ENDING_ALPHA_WHEN_SWITCHING_ENDINGS);
        Tweens().AddTweenAlpha(graphic, 1, CLOSE_TIME, CLOSE_DELAY);
      }
    }
    // Back to its parent's origin as it shrinks.
    Tweens().AddTweenPosition(node, {0, 0}, CLOSE_TIME, CLOSE_DELAY);
    Tweens().AddTweenScale(node, {1, 1}, CLOSE_TIME, CLOSE_DELAY)->onComplete = closed;
    return;
  }
  if (Image* mask = mask_.Get()) mask->SetAlpha(0);
  // The title and the slots go first; then the frames fold back to three quarters as the body fades.
  for (Graphic* content : Contents()) Tweens().AddTweenAlpha(content, 0, CONTENT_FADE_OUT);
  for (Node* frame : {OuterAnchor.Get(), InnerAnchor.Get()}) {
    if (!frame) continue;
    const Vec2 full = frame->SizeDelta();
    Tweens().AddTweenSize(frame, {full.x * FOLDED_WIDTH, full.y}, CLOSE_TIME, CLOSE_DELAY);
  }
  Image* body = ImageWindow.Get();
  // With no body there is no tween to carry `closed`, so it runs straight away; otherwise
  // `is_hiding_` would stay set and the empty window would stay on screen.
  if (!body) return closed();
  Tweens().AddTweenAlpha(body, 0, CLOSE_TIME, CLOSE_DELAY)->onComplete = closed;
}

// Redraws each slot for its ending. `consider_temp_values` is passed on to the save data when the
// chosen ending is looked up; `recompute_selectable` asks for a fresh count of what may be chosen,
// and without it the earlier flags are kept.
void LevelInformationV5::UpdateEndingBlocks(bool consider_temp_values, bool recompute_selectable) {
  LevelBlockLogicV5* block = block_.Get();
  // Flags of another length belong to another row, so they are counted again even when the caller
  // did not ask for it. The loop below can then index `selectable_` by slot.
  if (recompute_selectable || selectable_.size() != end_ids_.size()) {
    selectable_count_ = 0;
    selectable_.assign(end_ids_.size(), false);
    recompute_selectable = true;
  }
  if (!block) return;
  const std::string selected = Save().GetSelectedEndingId(block->level_id_, block->side_, consider_temp_values);
  const EndingSwitcher* switcher = switching_ ? &Ui().GetState<StateMenuLevel2>().Switcher() : nullptr;
  for (size_t i = 0; i < slots_.size(); ++i) {
    Node* slot = slots_[i].Get();
    if (!slot) continue;
    slot->SetActive(i < end_ids_.size());
    // Spare slots are switched off and skipped, as they have no ending id to look up.
    if (i >= end_ids_.size()) continue;
    const std::string& id = end_ids_[i];
    // The default ending is where every letter starts, so it counts as reached without a record.
    const bool reached = Utility::IsDefaultEndingId(id) ||
                         Save().GetRankState(block->level_id_, block->side_, id) == ProgressView::ENDING_ACHIEVED;
    const bool available = Data().CheckEndingAvailability(block->level_id_, block->side_, id);
    // Outside ending switching there is no switcher to object, so this test passes.
    const bool consistent = !switcher || switcher->IsSelectable(id);
    if (recompute_selectable) {
      // The flags drive the pictures and the fading, and their count tells CanSwitchEndings
      // whether there is a choice at all.
      selectable_[i] = reached && available && consistent;
      if (selectable_[i]) ++selectable_count_;
    }
    const bool is_chosen = static_cast<int>(i) == IndexOfChoice(selected);
    if (Image* image = slot->Get<Image>()) {
      image->SetSprite(AssetLink<Sprite>::At(SlotPicture(reached, available, is_chosen, selectable_[i])));
    }
    if (Text* text = slot->Find<Text>("Text")) {
      // An ending not yet reached shows a question mark, so its rank is not given away.
      text->SetText(LocalizeRank(reached ? Data().GetEndingRank(block->level_id_, block->side_, id) : "?").Text());
    }
    // An ending that cannot be chosen fades whole, its rank with it.
    const float alpha = switching_ && !selectable_[i] ? NON_SELECTABLE_ENDING_ALPHA_WHEN_SWITCHING_ENDINGS : 1;
    for (Graphic* graphic : SlotGraphics(i)) graphic->SetAlpha(alpha);
  }
}

// An empty id stands for the default ending: in a row whose second entry is the default one, it
// gives 1. An id that is not in the row gives -1.
int LevelInformationV5::IndexOfChoice(const std::string& ending_id) const {
  for (size_t i = 0; i < end_ids_.size(); ++i) {
    if (end_ids_[i] == ending_id || (ending_id.empty() && Utility::IsDefaultEndingId(end_ids_[i])))
      return static_cast<int>(i);
  }
  return -1;
}

// Looks the choice up with temporary values allowed, so that in ending switching the frame follows
// the ending being tried and not the saved one.
int LevelInformationV5::Chosen() const {
  const LevelBlockLogicV5* block = block_.Get();
  if (!block) return -1;
  return IndexOfChoice(Save().GetSelectedEndingId(block->level_id_, block->side_, true));
}

bool LevelInformationV5::IsSelectedEndingSelectable() const {
  const int chosen = Chosen();
  return chosen >= 0 && IsSelectable(static_cast<size_t>(chosen));
}

void LevelInformationV5::UpdateSelectedFrame() {
  Image* frame = ImageSelectedFrame.Get();
  if (!frame) return;
  const int chosen = Chosen();
  const bool shown = switching_ && !end_ids_.empty() && chosen >= 0;
  frame->GetNode().SetActive(shown);
  if (!shown) return;
  // The slots stand centred at a pitch of 42, so this centres the frame on the chosen one.
  const float row_width = RANK_ADDITIONAL_WIDTH * static_cast<float>(end_ids_.size()) - 10;
  Node& node = frame->GetNode();
  // Three slots make a row of 116, so the first stands at (32 - 116) / 2 = -42, the second at 0
  // and the third at 42. The height is kept as it is.
  node.SetAnchoredPosition({(RANK_FIRST_WIDTH - row_width) / 2 + RANK_ADDITIONAL_WIDTH * static_cast<float>(chosen),
                            node.AnchoredPosition().y});
}

void LevelInformationV5::HideSelectedFrame() {
  if (Image* frame = ImageSelectedFrame.Get()) frame->GetNode().SetActive(false);
}

bool LevelInformationV5::ShowsSelectedFrame() const {
  return ImageSelectedFrame && ImageSelectedFrame->GetNode().IsActiveInScene();
}

RowWindows::RowWindows(StateMenuLevel2& map, std::array<Node*, 3> parents) : map_(map) {
  for (size_t i = 0; i < parents.size(); ++i) {
    windows_.push_back(std::make_unique<LevelInformationV5>(*parents[i], "Window"));
    if (Button* button = windows_.back()->WindowButton()) {
      // Windows are numbered from 1 although the vector starts at 0, which leaves 0 free for
      // WindowOf to mean no window.
      const int window = static_cast<int>(i) + 1;
      button->clicked.Connect(*windows_.back(), [this, window] { Window(window).OnButtonClick(); });
    }
  }
}

RowWindows::~RowWindows() = default;

// Empties everything at once, without folding. The lighting of the map is not touched, so Show
// sets it afterwards for the new letter or for none.
void RowWindows::Clear() {
  for (const auto& window : windows_) window->ShowLevelInformation(nullptr, false);
  rows_.clear();
  level_id_.clear();
  map_.Lines().DestroyLayer(MapLines::DYNAMIC);
}

// Handles three cases: another side of the letter already open, no letter at all, and a new
// letter. The first keeps the windows and avoids replaying their opening.
void RowWindows::Show(LevelBlockLogicV5* block) {
  if (block && block->level_id_ == level_id_ && WindowOf(block) > 0) {
    // Another side of the open letter: the windows stay open, under their blocks, and only its lines are drawn again.
    for (const auto& window : windows_) {
      window->FollowBlock();
      window->UpdateSelected(window->LevelBlockLogic() == block);
    }
    // The old lines go first, or those of the side chosen before would stay on the map beneath the
    // new ones.
    map_.Lines().DestroyLayer(MapLines::DYNAMIC);
    DrawRowLines(*block);
    if (!block->IsEnabled()) CreateHintLine(*block);
    return;
  }
  Clear();
  if (!block) {
    LightWithoutLetter();
    return;
  }
  ShowLevelInformationOrJustSplashConnectingLines(*block);
}

void RowWindows::ShowLevelInformationOrJustSplashConnectingLines(LevelBlockLogicV5& block) {
  // Set before the lines are drawn, because Row looks the blocks up by it.
  level_id_ = block.level_id_;
  const int rows = block.rowcount_;
  // The chosen side takes the first window, the side before it the second and the one after it the
  // third. With two rows the third entry is not used, and with one row only the first is.
  const std::array<int, 3> sides = {block.side_, Utility::GetPrevSide(block.side_, rows),
                                    Utility::GetNextSide(block.side_, rows)};
  std::vector<int> lit_columns;
  for (int window = 0; window < std::min(rows, 3); ++window) {
    LevelBlockLogicV5* row = map_.GetLevelBlockLogic(Data().GetPersonNameCode(level_id_, sides[window]), level_id_);
    // A side without a block on the map leaves its window empty instead of moving the next one up.
    // The second test keeps the chosen block from being shown twice.
    if (!row || (window > 0 && row == &block)) continue;
    windows_[window]->ShowLevelInformation(row, false, window == 0);
    windows_[window]->CorrectWidthAndStartAnimation();
    rows_.emplace_back(row);
    lit_columns.push_back(row->GetCharacter());
  }
  // The columns of the letter stay lit; the rest of the map steps back.
  for (LevelBlockLogicV5* other : map_.AllLevels()) {
    // Lighting goes by column, so other blocks in the columns of this letter stay lit as well.
    const int column = other->GetCharacter();
    std::ranges::find(lit_columns, column) != lit_columns.end() ? other->Lit() : other->Dim();
  }
  DrawRowLines(block);
  if (!block.IsEnabled()) CreateHintLine(block);
}

void RowWindows::DrawRowLines(LevelBlockLogicV5& block) {
  const int rows = block.rowcount_;
  // Neighbours are looked up only where they are distinct sides: none for one row, one for two
  // rows, both from three rows on.
  LevelBlockLogicV5* previous = rows > 1 ? Row(Utility::GetPrevSide(block.side_, rows)) : nullptr;
  LevelBlockLogicV5* next = rows > 2 ? Row(Utility::GetNextSide(block.side_, rows)) : nullptr;
  // The lines always run from the left side through the middle to the right, whichever side was chosen.
  std::vector<std::pair<LevelBlockLogicV5*, LevelBlockLogicV5*>> pairs;
  if (rows == 2) {
    pairs = {{&block, previous}};
  } else if (rows >= 3) {
    // The sides go round in a ring. For the right side `next` is the left one and `previous` the
    // middle, so its pairs read left to middle, then middle to right.
    switch (block.side_) {
      case SIDE_M: pairs = {{previous, &block}, {&block, next}}; break;
      case SIDE_R: pairs = {{next, previous}, {previous, &block}}; break;
      default: pairs = {{&block, next}, {next, previous}}; break;
    }
  }
  bool readable = true;
  // One row that is missing or cannot be read turns all the lines of the letter black.
  for (const auto& row : rows_) readable = readable && row && row->CanBeRead();
  for (const auto& [source, target] : pairs) {
    if (!source || !target) continue;
    LevelConnectingLineV5& line = map_.Lines().CreateConnectingLine(
        MapLines::DYNAMIC, *source, *target, LevelConnectingLineHint::HorizontalFirstWithVerticalConnectionInCenter);
    line.SetLineColor(readable ? LevelConnectingLineV5::COMMONLINE_RED : LevelConnectingLineV5::COMMONLINE_BLACK);
    line.SetVisible(true);
    line.Drawing().FinishAnimation();
  }
}

LevelBlockLogicV5* RowWindows::Row(int side) const {
  return map_.GetLevelBlockLogic(Data().GetPersonNameCode(level_id_, side), level_id_);
}

// Draws a dotted line to `target` from each earlier block whose present choice of ending does not
// meet what `target` asks for. If the side's own condition already holds, no line is drawn.
void RowWindows::CreateHintLine(LevelBlockLogicV5& target) {
  const std::string& level_id = target.level_id_;
  const int side = target.side_;
  if (const Condition* condition = Data().GetPreviousCondition(level_id, side); condition && condition->Judge(Data())) {
    return;
  }
  // The letter this side follows has its own line already.
  std::string_view previous_level;
  // Matches no side unless the id below has a colon, so in that case no entry is passed over on
  // its account.
  int previous_side = -1;
  if (const std::string& previous = Data().GetPreviousLevelIdAndSide(level_id, side);
      previous.find(':') != std::string::npos) {
    // The text before the colon is the level and the text after it the side: "a:b" gives level "a"
    // and the side for suffix "b".
    const size_t colon = previous.find(':');
    previous_level = std::string_view(previous).substr(0, colon);
    previous_side = Utility::SuffixToSide(std::string_view(previous).substr(colon + 1));
  }
  for (const PreviousEndings& entry : Data().GetPreviousEndings(level_id, side)) {
    const std::string chosen = Save().GetSelectedEndingId(entry.level_id_, entry.side_, true);
    // Both are needed: the earlier block has to be enabled itself, and the ending chosen there has
    // to be one of those accepted.
    const bool satisfied = Data().CheckBlockEnabled(entry.level_id_, entry.side_) &&
                           std::ranges::find(entry.ending_ids_, chosen) != entry.ending_ids_.end();
    if (satisfied || (entry.level_id_ == previous_level && entry.side_ == previous_side) ||
        Save().GetLock(entry.level_id_)) {
      continue;
    }
    LevelBlockLogicV5* source =
        map_.GetLevelBlockLogic(Data().GetPersonNameCode(entry.level_id_, entry.side_), entry.level_id_);
    // The earlier block may not be on the map, and a line from a block to itself would show
    // nothing.
    if (!source || source == &target) continue;
    LevelConnectingLineV5& line = map_.Lines().CreateDottedLine(
        MapLines::DYNAMIC, *source, target, LevelConnectingLineHint::HorizontalFirstWithVerticalConnectionInCenter);
    line.SetLineColor(LevelConnectingLineV5::COMMONLINE_BLACK);
    line.SetVisible(true);
    line.Drawing().FinishAnimation();
  }
}

int RowWindows::WindowOf(const LevelBlockLogicV5* block) const {
  // An emptied window holds a null block, so without this test a null argument would match it and
  // count as shown.
  if (!block) return 0;
  for (size_t i = 0; i < windows_.size(); ++i) {
    if (windows_[i]->LevelBlockLogic() == block) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool RowWindows::HoldsLetter() const { return !level_id_.empty(); }

bool RowWindows::IsBusy() const {
  return std::ranges::any_of(windows_, [](const auto& window) { return window->IsBusy(); });
}

// Unlike Clear this can fold the windows away, and it lights the map again. The letter is
// forgotten at once, so HoldsLetter is already false while the windows are still folding.
void RowWindows::Hide(bool animate) {
  for (int window = 3; window >= 1; --window) Window(window).HideLevelInformation(animate);
  rows_.clear();
  level_id_.clear();
  map_.Lines().DestroyLayer(MapLines::DYNAMIC);
  LightWithoutLetter();
}

void RowWindows::LightWithoutLetter() {
  // The god's column stands out on its own while only its mails may be opened, and steps back otherwise.
  const bool gods_only = Utility::AreGodsMailsEnabledOnly();
  // Each block is lit when both tests agree. With only the god's mails enabled, that column is lit
  // and the others dimmed; otherwise that column is dimmed and the others lit.
  for (LevelBlockLogicV5* block : map_.AllLevels()) {
    (block->name_code_ == person::HERON) == gods_only ? block->Lit() : block->Dim();
  }
}
