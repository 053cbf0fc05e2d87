/*
 * Moves the menu's pictures by tweens and holds no timing of its own beyond their delays; the
 * caller decides when each phase ends. Each entry is a grid cell with a picture inside it: the
 * cell stays in the column while the picture slides, so hits and the armed frame go by the cell.
 * The list of entries grows or shrinks by its last one, Back, and the other indexes stay as they
 * are.
 */
#include "dialog/SideMenuView.h"

#include <algorithm>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "services/AssetBundleManager.h"
#include "services/TweenManager.h"
#include "services/utility/Screen.h"
#include "shell/Game.h"

using namespace engine;

namespace {

constexpr char BUNDLE[] = "ui-sidemenu.bundle";
constexpr char ATLAS[] = "side_buttons";
// A screen wider than this matches its width, and so has too little height for the entries' usual cells.
constexpr float WIDE_ASPECT = 1.95f;
constexpr Vec2 CELL{512, 128};
constexpr Vec2 SPACING{0, 2};
// Eight usual cells with their gaps take 8 * 128 + 7 * 2 = 1038 units of height; eight of these
// without gaps take 880.
constexpr Vec2 WIDE_CELL{512, 110};
constexpr float ENABLED = 1;
constexpr float DISABLED = 0.5f;

Sprite* Load(std::string_view asset, std::string_view sprite = {}) {
  return Bundles().LoadAsset<Sprite>(BUNDLE, asset, sprite);
}

std::string SpriteOf(std::string_view entry) {
  std::string name(entry);
  // The cast to unsigned char matters: tolower is undefined for negative values other than EOF.
  std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

}  // namespace

SideMenuView::SideMenuView(Node& canvas) : canvas_(&canvas) {
  background_ = &canvas.Require<Image>("BaseAnchor/MenuBackground");
  anchor_ = &canvas.Require("BaseAnchor/MenuBackground/ItemsAnchor");
  frame_ = &anchor_->Require<Image>("SelectedFrame");
  for (const char* entry : ENTRIES) entries_.push_back(&anchor_->Require<Image>(std::string(entry) + "/Image"));
  back_ = &anchor_->Require(ENTRIES[BACK]);
  background_->GetNode().SetActive(false);
  frame_->GetNode().SetActive(false);
}

void SideMenuView::InitUIFitting() {
  canvas_->Require<Canvas>().SetMatch(Utility::GetWHMatchFactor(-1));
  // For example, 1920x1080 is about 1.78 and keeps the usual cells, while 2340x1080 is about 2.17
  // and gets the wide ones.
  const bool wide = Utility::GetScreenAspect() > WIDE_ASPECT;
  auto& grid = anchor_->Require<GridLayout>();
  grid.SetCellSize(wide ? WIDE_CELL : CELL);
  grid.SetSpacing(wide ? Vec2{0, 0} : SPACING);
  // The armed frame is as tall as an entry.
  frame_->GetNode().SetSize(grid.CellSize());
}

void SideMenuView::ShowBack(bool shown) {
  back_->SetActive(shown);
  const bool listed = entries_.size() == std::size(ENTRIES);
  if (shown && !listed) entries_.push_back(&back_->Require<Image>("Image"));
  // Removing the last element is right only because Back ends ENTRIES. Comparing the sizes first
  // lets repeated calls with the same value leave the list alone.
  if (!shown && listed) entries_.pop_back();
}

bool SideMenuView::Contains(int index, Vec2 screen_point) const {
  // The cell, since the picture is still sliding in.
  return entries_[index]->GetNode().Parent()->WorldRect().Contains(screen_point);
}

void SideMenuView::SetEnabled(int index, bool enabled) { Picture(index).SetAlpha(enabled ? ENABLED : DISABLED); }

// The alpha is the only record of the state. The exact comparison relies on SetEnabled writing one
// of two constants, so a fade on an entry's alpha would make it count as disabled.
bool SideMenuView::IsEnabled(int index) const { return Picture(index).Alpha() == ENABLED; }

Image& SideMenuView::Picture(int index) const { return *entries_[index]; }

void SideMenuView::Appear() {
  // Tweens of an earlier slide are ended before the positions are set below, so they cannot pull
  // the pictures away again.
  for (TweenHandle& tween : tweens_) EndTween(tween);
  tweens_.clear();
  background_->GetNode().SetActive(true);
  background_->SetSprite(Load("background"));
  frame_->SetSprite(Load("selected_frame"));
  for (int i = 0; i < Count(); ++i) Picture(i).SetSprite(Load(ATLAS, SpriteOf(ENTRIES[i])));

  background_->SetAlpha(0);
  tweens_.push_back(Tweens().AddTweenAlpha(background_, 1, FADE_IN_DURATION));
  for (int i = 0; i < Count(); ++i) {
    Node& entry = Picture(i).GetNode();
    entry.SetAnchoredPosition({entry.Size().x, 0});
    // The last of eight entries starts at 7 * 0.05 = 0.35 s and arrives at 0.5 s, just as
    // FADE_IN_DURATION ends. A ninth would still be moving when the menu starts to take input.
    tweens_.push_back(
        Tweens().AddTweenPosition(entry, {0, 0}, FADE_ITEM_DURATION, i * FADE_ITEM_INTERVAL, Ease::EaseOutQuint));
  }
}

void SideMenuView::SlideOut(int index, float delay) {
  Node& entry = Picture(index).GetNode();
  entry.SetAnchoredPosition({0, 0});
  tweens_.push_back(
      Tweens().AddTweenPosition(entry, {entry.Size().x, 0}, FADE_ITEM_DURATION, delay, Ease::EaseInQuint));
}

void SideMenuView::Disappear(int chosen) {
  // The second 0.5 s is a delay: the background stays while the chosen entry is still on show.
  tweens_.push_back(Tweens().AddTweenAlpha(background_, 0, FADE_OUT_DURATION, FADE_OUT_DURATION));
  for (int i = 0; i < Count(); ++i) {
    if (i != chosen) SlideOut(i, i * FADE_ITEM_INTERVAL);
  }
}

void SideMenuView::PutAway(int chosen) {
  HideFrame();
  Node& entry = Picture(chosen).GetNode();
  // Jumps out without a tween, to where the other pictures have slid.
  entry.SetAnchoredPosition({entry.Size().x, 0});
}

void SideMenuView::Close() {
  tweens_.push_back(Tweens().AddTweenAlpha(background_, 0, FADE_OUT_DURATION));
  for (int i = 0; i < Count(); ++i) SlideOut(i, i * FADE_ITEM_INTERVAL);
  HideFrame();
}

void SideMenuView::ShowFrame(int index) {
  frame_->GetNode().SetActive(true);
  frame_->GetNode().SetAnchoredPosition({0, Picture(index).GetNode().Parent()->AnchoredPosition().y});
}

void SideMenuView::HideFrame() { frame_->GetNode().SetActive(false); }

// The entries and the frame lie under the background, so this hides them too.
void SideMenuView::Release() { background_->GetNode().SetActive(false); }
