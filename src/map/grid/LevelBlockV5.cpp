#include "map/grid/LevelBlockV5.h"

#include "data/DataManager.h"
#include "engine/assets/AssetLink.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "framework/ResourceManager.h"
#include "map/StateMenuLevel2.h"
#include "map/grid/BlockRules.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "save/SaveData.h"
#include "services/TweenManager.h"
#include "shell/Game.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

// What is left of the window's colour on a side that cannot be read yet, and the grey of its badge and border.
constexpr float DISABLE_COLOR = 0.1f;
constexpr Color WINDOW_SILVER{1, 1, 1, 1};
constexpr Color RANK_GREY{0.317f, 0.317f, 0.317f, 1};
constexpr Color DISABLED_GREY{DISABLE_COLOR, DISABLE_COLOR, DISABLE_COLOR, 1};
constexpr float HOVER_SCALE = 1.15f;
constexpr float HOVER_TIME = 0.5f;
constexpr char WINDOW[] = "BlockWindow";

// The widget keeps the block's decoration in its own terms.
static_assert(static_cast<int>(LevelBlockV5::ST_CD) == BlockLook::ST_TIME);
static_assert(static_cast<int>(LevelBlockV5::ST_UPDATED) == BlockLook::ST_UPDATE);

}  // namespace

LevelBlockV5::LevelBlockV5(Node& widget)
    : this_transform_(&widget),
      this_canvas_group_(widget.Get<CanvasGroup>()),
      img_window_(widget.Find<Image>(WINDOW)),
      img_rank_or_new_(widget.Find<Image>("BlockWindow/Rank")),
      img_border_(widget.Find<Image>("BlockWindow/Border")),
      img_chains_(widget.Find("BlockWindow/Chains")),
      img_star_(widget.Find("BlockWindow/Star")) {
  widget.SetAnchors({0, 1}, {0, 1});
  Node* window = img_window_ ? &img_window_->GetNode() : nullptr;
  if (Button* button = window ? window->Get<Button>() : nullptr) {
    button->clicked.Connect(*this, [this] {
      if (LevelBlockLogicV5* logic = BlockLogic()) Ui().GetState<StateMenuLevel2>().OnLevelBlockClicked(*logic);
    });
  }
  // Under the pointer the letter springs forward a little, and settles back once it has gone.
  if (PointerEvents* pointer = window ? window->Get<PointerEvents>() : nullptr) {
    pointer->enter.Connect(*this, [this](const PointerEvent&) {
      Tweens().AddTweenScale(this_transform_, {HOVER_SCALE, HOVER_SCALE}, HOVER_TIME, 0, Ease::EaseOutElastic);
    });
    pointer->exit.Connect(*this, [this](const PointerEvent&) {
      Tweens().AddTweenScale(this_transform_, {1, 1}, HOVER_TIME, 0, Ease::EaseOutExpo);
    });
  }
}

LevelBlockV5::~LevelBlockV5() {
  using VantorPlatform::ResourceManager;
  if (Node* widget = this_transform_.Get(); widget && !widget->Get<VantorPlatform::PoolObject>()) {
    widget->Destroy();  // a stand-in for a widget that the pool could not give
  } else if (widget && ResourceManager::Existing()) {
    ResourceManager::Existing()->ReturnObjectToPool(widget);
  }
}

void LevelBlockV5::SetLogic(LevelBlockLogicV5* logic) { block_logic_ = logic; }

void LevelBlockV5::SetRank(const std::string& rank) {
  Image* badge = img_rank_or_new_.Get();
  if (!badge) return;
  badge->GetNode().SetActive(!rank.empty());
  if (!rank.empty()) {
    badge->SetSprite(
        AssetLink<Sprite>::At(std::string("ui-menulevel/levelmenu200@lm_") + (rank == "?" ? std::string("Q") : rank)));
  }
}

void LevelBlockV5::Refresh() {
  const LevelBlockLogicV5* logic = BlockLogic();
  if (!logic) return;
  // The slip takes the colour its writer's figures and lines are drawn in.
  const bool silver = ShowsSilverWindow(logic->level_id_, logic->side_);
  SetWindowColor(silver ? WINDOW_SILVER : Data().GetPersonFigColor(logic->name_code_));
  // On white paper the rank is drawn in grey. A side that cannot be read yet darkens its rank and border with its
  // window.
  const bool enabled = logic->IsEnabled();
  const bool white_paper =
      window_color_.r == WINDOW_SILVER.r && window_color_.g == WINDOW_SILVER.g && window_color_.b == WINDOW_SILVER.b;
  const Color rank = !enabled ? DISABLED_GREY : white_paper ? RANK_GREY : engine::WHITE;
  if (Image* badge = img_rank_or_new_.Get()) badge->SetColor(rank.WithAlpha(badge->Alpha()));
  const Color edge = enabled ? engine::WHITE : DISABLED_GREY;
  if (Image* border = img_border_.Get()) border->SetColor(edge.WithAlpha(border->Alpha()));
}

void LevelBlockV5::SetWindowColor(Color colour) {
  window_color_ = colour;
  const LevelBlockLogicV5* logic = BlockLogic();
  const Color ground = !logic || logic->IsEnabled() ? colour
                                                    : Color{colour.r * DISABLE_COLOR, colour.g * DISABLE_COLOR,
                                                            colour.b * DISABLE_COLOR, colour.a};
  if (Image* window = img_window_.Get()) window->SetColor(ground.WithAlpha(window->Alpha()));
}

void LevelBlockV5::SetChains(bool chained) {
  if (Node* chains = img_chains_.Get()) chains->SetActive(chained);
}

void LevelBlockV5::SetStar(bool starred) {
  if (Node* star = img_star_.Get()) star->SetActive(starred);
}

void LevelBlockV5::Lit() {
  if (CanvasGroup* group = this_canvas_group_.Get()) group->SetAlpha(1);
}

void LevelBlockV5::Dim() {
  if (CanvasGroup* group = this_canvas_group_.Get()) group->SetAlpha(DIM_ALPHA);
}

void LevelBlockV5::Show() {
  if (Node* widget = this_transform_.Get()) widget->SetActive(true);
}

void LevelBlockV5::Hide() {
  if (Node* widget = this_transform_.Get()) widget->SetActive(false);
}

void LevelBlockV5::SetPosition(Cell world) {
  if (Node* widget = this_transform_.Get()) widget->SetAnchoredPosition(world.Centre());
}

void LevelBlockV5::LogicUpdate() {
  LevelBlockLogicV5* logic = BlockLogic();
  if (!logic || deco_state_ != ST_CD) return;
  const BlockLook& look = logic->Look();
  if (look.cd_start_time.empty() || cd_notified_ == look.cd_start_time) return;
  if (Save().GetCdPastTime(logic->level_id_) < look.cd_all_time) return;
  // Once for each cool-down, however long the column takes to notice.
  cd_notified_ = look.cd_start_time;
  logic->NotifyCdOver();
}
