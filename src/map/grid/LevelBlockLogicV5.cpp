#include "map/grid/LevelBlockLogicV5.h"

#include "data/DataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "framework/ResourceManager.h"
#include "map/StateMenuLevel2.h"
#include "map/grid/MapGrid.h"
#include "map/lines/MapLines.h"
#include "map/view/ReadableText.h"
#include "save/SaveData.h"
#include "services/TweenManager.h"
#include "shell/Game.h"

using namespace engine;

namespace {

// What is left of the window's colour on a side that cannot be read yet, and the grey of its badge.
constexpr float DISABLE_COLOR = 0.1f;
constexpr Color WINDOW_SILVER{1, 1, 1, 1};
constexpr Color RANK_GREY{0.317f, 0.317f, 0.317f, 1};
constexpr Color DISABLED_RANK{0.45f, 0.45f, 0.45f, 1};
constexpr float HOVER_SCALE = 1.15f;
constexpr float HOVER_TIME = 0.5f;

}  // namespace

LevelBlockLogicV5::LevelBlockLogicV5(StateMenuLevel2& map, int grid_index, Node& widget)
    : level_id_(map.Grid().GetBlock(grid_index).level_id),
      name_code_(map.Grid().GetBlock(grid_index).name_code),
      side_(map.Grid().GetBlock(grid_index).side),
      rowcount_(map.Grid().GetBlock(grid_index).row_count),
      map_(map),
      grid_index_(grid_index),
      widget_(&widget),
      image_(widget.Get<Image>()),
      title_(widget.Find<Text>("Title")),
      rank_badge_(widget.Find("Rank")),
      star_(widget.Find("Star")),
      chains_(widget.Find("Chains")),
      group_(widget.Get<CanvasGroup>()) {
  widget.SetName(fmt::format("LevelBlockV5: [{}/{}]", level_id_, name_code_));
  widget.SetAnchors({0, 1}, {0, 1});
  if (Button* button = widget.Get<Button>())
    button->clicked.Connect(*this, [this] { map_.OnLevelBlockClicked(*this); });
  // Under the pointer the letter springs forward a little, and settles back once it has gone.
  if (PointerEvents* pointer = widget.Get<PointerEvents>()) {
    pointer->enter.Connect(*this, [this](const PointerEvent&) {
      Tweens().AddTweenScale(widget_, {HOVER_SCALE, HOVER_SCALE}, HOVER_TIME, 0, Ease::EaseOutElastic);
    });
    pointer->exit.Connect(*this, [this](const PointerEvent&) {
      Tweens().AddTweenScale(widget_, {1, 1}, HOVER_TIME, 0, Ease::EaseOutExpo);
    });
  }
  Refresh();
}

LevelBlockLogicV5::~LevelBlockLogicV5() {
  using VantorPlatform::ResourceManager;
  if (Node* widget = widget_.Get(); widget && !widget->Get<VantorPlatform::PoolObject>()) {
    widget->Destroy();  // a stand-in for a widget that the pool could not give
  } else if (widget && ResourceManager::Existing()) {
    ResourceManager::Existing()->ReturnObjectToPool(widget);
  }
}

int LevelBlockLogicV5::GetCharacter() const { return map_.Grid().GetBlock(grid_index_).GetCharacter(); }

Cell LevelBlockLogicV5::WorldPosition() const { return map_.Grid().WorldPosition(grid_index_); }

void LevelBlockLogicV5::PlaceWidget() {
  if (Node* widget = widget_.Get()) widget->SetAnchoredPosition(Centre());
}

void LevelBlockLogicV5::Refresh(const UnlockIds& unlock_level_ids) {
  RefreshLook(look_, level_id_, side_, unlock_level_ids);
  Paint();
}

void LevelBlockLogicV5::Paint() {
  if (Text* title = title_.Get()) title->SetText(look_.title);
  Image* badge = rank_badge_ ? rank_badge_->Get<Image>() : nullptr;
  if (Node* node = rank_badge_.Get()) {
    node->SetActive(!look_.rank.empty());
    if (badge && !look_.rank.empty()) {
      badge->SetSprite(AssetLink<Sprite>::At(std::string("ui-menulevel/levelmenu200@lm_") +
                                             (look_.rank == "?" ? std::string("Q") : look_.rank)));
    }
  }
  const bool silver = ShowsSilverWindow(level_id_, side_);
  SetWindowColor(silver ? WINDOW_SILVER : Data().GetPersonWindowColor(name_code_));
  // On white paper the rank is drawn in grey. A side that cannot be read yet greys its rank too, though not as far as
  // its window, where a rank would no longer be made out.
  if (badge) {
    const Color tint = !is_enabled_ ? DISABLED_RANK : silver ? RANK_GREY : WINDOW_SILVER;
    badge->SetColor(tint.WithAlpha(badge->Alpha()));
  }
}

void LevelBlockLogicV5::SetWindowColor(Color colour) {
  const Color ground =
      is_enabled_ ? colour
                  : Color{colour.r * DISABLE_COLOR, colour.g * DISABLE_COLOR, colour.b * DISABLE_COLOR, colour.a};
  if (Image* image = image_.Get()) image->SetColor(ground.WithAlpha(image->Alpha()));
  if (Text* title = title_.Get()) title->SetColor(readable::TextOn(ground));
}

void LevelBlockLogicV5::SetChains(bool chained) {
  is_chained_ = chained;
  if (Node* chains = chains_.Get()) chains->SetActive(chained);
}

void LevelBlockLogicV5::SetStar(bool starred) {
  is_starred_ = starred;
  if (Node* star = star_.Get()) star->SetActive(starred);
}

void LevelBlockLogicV5::SetEnabled(bool enabled) {
  if (enabled != is_enabled_) {
    map_.UpdateInLevelConnectingLinesColor(level_id_, enabled);
    Data().TestProfilesGroups(level_id_, side_);
  }
  is_enabled_ = enabled;
  for (LevelConnectingLineV5* line : {FromPreviousBlock.Get(), ToBeContinued.Get()}) {
    if (!line) continue;
    enabled ? line->Enable() : line->Disable();
  }
  Paint();
}

void LevelBlockLogicV5::SetLit(bool lit) {
  is_lit_ = lit;
  for (LevelConnectingLineV5* line : {FromPreviousBlock.Get(), ToBeContinued.Get()}) {
    if (!line) continue;
    lit ? line->Lit() : line->Dim();
  }
  if (CanvasGroup* group = group_.Get()) group->SetAlpha(lit ? 1 : DIM_ALPHA);
}

void LevelBlockLogicV5::Show() {
  for (LevelConnectingLineV5* line : {FromPreviousBlock.Get(), ToBeContinued.Get()}) {
    if (line) line->SetShown(true);
  }
  shown_ = true;
  Apply();
}

void LevelBlockLogicV5::Hide() {
  for (LevelConnectingLineV5* line : {FromPreviousBlock.Get(), ToBeContinued.Get()}) {
    if (line) line->SetShown(false);
  }
  shown_ = false;
  Apply();
}

void LevelBlockLogicV5::HideForAnimation() {
  if (LevelConnectingLineV5* stub = ToBeContinued.Get()) stub->SetShown(false);
  shown_ = false;
  Apply();
}

void LevelBlockLogicV5::SetInView(bool in_view) {
  if (in_view == in_view_) return;
  in_view_ = in_view;
  Apply();
}

void LevelBlockLogicV5::Apply() {
  if (Node* widget = widget_.Get()) widget->SetActive(shown_ && in_view_);
}

bool LevelBlockLogicV5::IsShown() const { return shown_; }

void LevelBlockLogicV5::LogicUpdate() {
  if (look_.deco_state != BlockLook::ST_TIME || look_.cd_start_time.empty()) return;
  if (cd_notified_ == look_.cd_start_time) return;
  if (Save().GetCdPastTime(level_id_) < look_.cd_all_time) return;
  // Once for each cool-down, however long the column takes to notice.
  cd_notified_ = look_.cd_start_time;
  NotifyCdOver();
}

void LevelBlockLogicV5::NotifyCdOver() { map_.RefreshColumns(); }
