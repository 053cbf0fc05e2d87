/*
 * Shows the story's achievements a page at a time and unloads the pictures that the page on show
 * no longer needs. Entering takes the list afresh, resets pager_ to its length, matches the number
 * of rows to it and fills them. The wheel, L1 and R1, and left and right on the pad end in Turn,
 * which moves pager_ and refills the same rows through RefreshItemButtons. Init has to run before
 * the first entry, since it finds the anchor under which the rows are made.
 */
#include "extras/StateAchievements.h"

#include <set>

#include "data/Catalogues.h"
#include "data/DataManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Layout.h"
#include "extras/achievements/AchievementsItem.h"
#include "save/records/Story.h"
#include "services/AssetBundleManager.h"
#include "services/SoundManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Screen.h"
#include "shell/Game.h"

using namespace engine;

namespace {

constexpr char ROW_TEMPLATE[] = "ui/extras/AchievementsItem";
constexpr float VERY_WIDE = 2.0f;
constexpr Vec2 WIDE_SPACING{10, 20};
constexpr Vec2 SPACING{10, 40};

class ConsoleInputHandlerStateAchievements : public PadHandler {
 public:
  // Held() is read once, here, so the held directions must exist already; UsePad sets them up
  // before it makes the handler.
  explicit ConsoleInputHandlerStateAchievements(StateAchievements& state)
      : PadHandler({.presses = {{ConsoleInputAbstractButton::ABD, [&state] { state.ReturnToExtras(); }},
                                {ConsoleInputAbstractButton::TL1, [&state] { state.OnButtonTriggerL1(); }},
                                {ConsoleInputAbstractButton::TR1, [&state] { state.OnButtonTriggerR1(); }}},
                    .directions = state.Held()}) {}
};

// Used only in the names of the row nodes, so the letters never reach the player.
char GradeLetter(AchievementsData::AchievementItemLevel level) {
  switch (level) {
    case AchievementsData::AchievementItemLevel::Bronze: return 'B';
    case AchievementsData::AchievementItemLevel::Silver: return 'S';
    case AchievementsData::AchievementItemLevel::Gold: return 'G';
    case AchievementsData::AchievementItemLevel::Platinum: return 'P';
    default: return '?';
  }
}

}  // namespace

StateAchievements::~StateAchievements() = default;

void StateAchievements::Init() {
  ExtrasScreen::Init();
  UsePad<ConsoleInputHandlerStateAchievements>(*this, &held_rules::Horizontal());
  page_indicators_ = PageIndicators(Find("CanvasChild/PagesArea"));
  achievements_anchor_ = &Find("CanvasChild/AchievementsAnchor");
  back_ = AddBookmark("Back", "button_general_back");
  AddLabelButton("PageUp", "button_general_up");
  AddLabelButton("PageDown", "button_general_down");
  AddHint("Back", "back", "ABD");
  OnWheel(
      *achievements_anchor_, [this] { PageUp(); }, [this] { PageDown(); });
  InitUIFitting();
}

void StateAchievements::Release() {
  page_indicators_.Release();
  for (auto& row : achievements_items_obj_) {
    if (row) row->GetNode().Destroy();
  }
  achievements_items_obj_.clear();
}

void StateAchievements::EnterState() {
  ExtrasScreen::EnterState();
  // On PC the aspect is measured again at each entry; elsewhere the spacing chosen in Init stays.
  if (Utility::IsPC()) InitUIFitting();
  sorted_achievements_items_ = StoryData().GetAchievementsItems();
  pager_.Reset(static_cast<int>(sorted_achievements_items_.size()));
  // Rows are made as they are first needed, and kept.
  const auto wanted = static_cast<size_t>(std::min(pager_.ItemCount(), ACHIEVEMENTS_ITEM_PER_PAGE));
  const Node& row = Resources::Load<SceneTemplate>(ROW_TEMPLATE)->Root();
  // The count follows the list in both directions: 3 achievements give 3 rows, 12 give 5. A
  // surplus row's node is destroyed before its reference is dropped, while it can still be
  // reached.
  while (achievements_items_obj_.size() < wanted) {
    achievements_items_obj_.emplace_back(&achievements_anchor_->Instantiate(row).Require<AchievementsItem>());
  }
  while (achievements_items_obj_.size() > wanted) {
    achievements_items_obj_.back()->GetNode().Destroy();
    achievements_items_obj_.pop_back();
  }
  page_indicators_.Show(pager_);
  RefreshItemButtons();
}

void StateAchievements::LeftState() {
  ExtrasScreen::LeftState();
  // The rows let go of their pictures before the bundle that holds them is unloaded.
  for (auto& row : achievements_items_obj_) row->Release();
  Bundles().UnloadAssetBundle(AchievementsItem::PICTURES, true);
  Bundles().UnloadUnusedAssets();
}

void StateAchievements::InitUIFitting() {
  achievements_anchor_->Require<GridLayout>().SetSpacing(Utility::GetScreenAspect() > VERY_WIDE ? WIDE_SPACING
                                                                                                : SPACING);
}

void StateAchievements::Turn(int pages) {
  // The fade is tested first because Turn itself moves the page; with the order swapped, the page
  // would move during a fade while the rows kept showing the old one.
  if (IsFading() || !pager_.Turn(pages)) return;
  Sound().PlayPageTurn();
  page_indicators_.Show(pager_);
  RefreshItemButtons();
}

void StateAchievements::OnDirection(HeldStep step) {
  if (step.direction == PadDirection::LEFT) return PageUp();
  if (step.direction == PadDirection::RIGHT) return PageDown();
}

void StateAchievements::RefreshItemButtons() {
  std::set<std::string> shown_before;
  // The names are gathered before FillRows gives the rows new achievements. What the visible rows
  // still use afterwards is struck out, so a picture on both the old page and the new one stays
  // loaded and only the rest is unloaded.
  for (const auto& row : achievements_items_obj_) {
    for (std::string& name : row->PictureNames()) shown_before.insert(std::move(name));
  }
  FillRows();
  // A long list keeps only the page on show in memory.
  for (const auto& row : achievements_items_obj_) {
    if (!row->GetNode().IsActive()) continue;
    for (const std::string& name : row->PictureNames()) shown_before.erase(name);
  }
  for (const std::string& name : shown_before) Bundles().UnloadAsset(AchievementsItem::PICTURES, name);
}

void StateAchievements::FillRows() {
  for (int i = 0; i < static_cast<int>(achievements_items_obj_.size()); ++i) {
    AchievementsItem& row = *achievements_items_obj_[i];
    const int n = pager_.First() + i;
    // Null, for a row past the end of the list or an id without data, hides the row and leaves its
    // old contents in place. That is why RefreshItemButtons skips inactive rows when it counts the
    // pictures in use.
    const AchievementsData* data =
        pager_.Has(n) ? StoryData().GetAchievementsItem(sorted_achievements_items_[n]) : nullptr;
    row.GetNode().SetActive(data != nullptr);
    if (!data) continue;
    row.GetNode().SetName(
        fmt::format("AchievementsItem[{}]: ({}{}){}", n, GradeLetter(data->Level), data->Hidden ? "/H" : "", data->Id));
    row.SetItemId(*data);
    row.Refresh();
  }
}
