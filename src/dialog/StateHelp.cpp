/*
 * Shows up to three help pages, the second and third only once their tutorials have been read.
 * Entering loads the page textures and works out which pages are available; leaving drops the
 * input, and the textures go in LeftState. Turning a page updates whichever control group is in
 * use: arrow buttons for general controls, or a row of page dots for console controls. A computer
 * looks up both groups, since it can change from one to the other while running.
 */
#include "dialog/StateHelp.h"

#include "data/StoryIds.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Route.h"
#include "framework/GameConfig.h"
#include "input/HeldDirections.h"
#include "input/PadHandler.h"
#include "save/SaveData.h"
#include "services/AssetBundleManager.h"
#include "services/SoundManager.h"
#include "services/utility/Platform.h"
#include "shell/Controls.h"
#include "shell/Game.h"
#include "shell/GameManager.h"

using namespace engine;

namespace {

// The tutorials that teach what the second and the third page show.
constexpr const char* PAGE_TUTORIALS[StateHelp::PAGE_COUNT] = {nullptr, tutorial::T09, tutorial::T21};
constexpr char DOT_CURRENT[] = "ui/help/navi1";
constexpr char DOT_OTHER[] = "ui/help/navi0";

class ConsoleInputHandlerStateHelp : public PadHandler {
 public:
  ConsoleInputHandlerStateHelp(StateHelp& state, HeldDirections& held)
      : PadHandler({.presses = {{ConsoleInputAbstractButton::ABD, [&state] { state.OnButtonCancel(); }},
                                {ConsoleInputAbstractButton::TL1, [&state] { state.OnClickLeft(true); }},
                                {ConsoleInputAbstractButton::TR1, [&state] { state.OnClickRight(true); }}},
                    .directions = &held,
                    .is_suspended = [&state] { return state.IsFading(); }}) {}
};

}  // namespace

// Only the first page differs by platform. Console controls are tested before mobile, so they win
// where both hold; the revert setting picks between two pictures off the Switch.
std::array<std::string, StateHelp::PAGE_COUNT> StateHelp::PageNames() {
  std::string first = "help1";
  if (Utility::UseConsolePlatformControls()) {
    first = Utility::IsSwitch() ? "help1_switch" : GameConfig::Instance().OKCANCEL_REVERT ? "help1_ps4x" : "help1_ps4o";
  } else if (Utility::IsMobile()) {
    first = "help1_mobile";
  }
  return {first, "help2", "help3"};
}

StateHelp::StateHelp(std::string canvas_name) : StateBase(std::move(canvas_name)) {}
StateHelp::~StateHelp() = default;

void StateHelp::Init() {
  StateBase::Init();
  // The directions are held back during a fade here, and the buttons by the handler's own
  // is_suspended.
  held_ = std::make_unique<HeldDirections>(
      held_rules::Horizontal(), [this](HeldStep step) { OnDirection(step); },
      [this](PadDirection) { return IsFading(); });
  handler_ = std::make_unique<ConsoleInputHandlerStateHelp>(*this, *held_);
  img_page_ = &Find<RawImage>("BG");
  gpc_root_ = &Find("GeneralPlatformControls");
  cpc_root_ = &Find("ConsolePlatformControls");
  const bool general = Utility::UseGeneralPlatformControls();
  // A computer passes both this test and the next, so it has the widgets of both groups ready for
  // OnPadLost. Elsewhere the pointers of the unused group stay null.
  if (general || Utility::IsPC()) {
    gpc_root_->SetActive(true);
    gpc_left_ = &gpc_root_->Require<Button>("Left");
    gpc_right_ = &gpc_root_->Require<Button>("Right");
  }
  if (!general || Utility::IsPC()) {
    cpc_root_->SetActive(true);
    for (int page = 0; page < PAGE_COUNT; ++page) {
      cpc_img_pages_[page] = &cpc_root_->Require<Image>(fmt::format("PagesAnchor/Page{}", page + 1));
    }
  }
  (general ? cpc_root_ : gpc_root_)->SetActive(false);
  // The first page needs no tutorial and stays available; RefreshAvailables rewrites only the
  // other two.
  available_ = {true, false, false};
  cur_id_ = 0;
  Hide(true, EFFECT_NONE);
}

void StateHelp::OnPadLost() {
  ShowControlGroupOnComputer(*gpc_root_, *cpc_root_);
  // Comes after the groups are swapped, because the arrows may not have been refreshed since the
  // screen was entered with a pad.
  RefreshButtons();
}

void StateHelp::EnterState() {
  StateBase::EnterState();
  ShowControlGroupOnComputer(*gpc_root_, *cpc_root_);
  handler_->Push();
  held_->Clear();
  // Asked on each entry, so the first page suits the controls in use at that moment.
  const auto names = PageNames();
  for (int page = 0; page < PAGE_COUNT; ++page) {
    spr_pages_[page] = Bundles().LoadAsset<Texture>(BUNDLE, names[page]);
  }
  // Needs the textures loaded above and sets the current page, which RefreshButtons reads.
  // RefreshAvailables must also come before RefreshButtons, or the arrows would follow the
  // previous visit.
  ShowPage(0);
  RefreshAvailables();
  RefreshButtons();
  Hide(false, EFFECT_FADE);
}

float StateHelp::LeaveState() {
  StateBase::LeaveState();
  held_->Clear();
  handler_->Remove();
  Hide(true, EFFECT_FADELONG);
  return FADE_TIME;
}

void StateHelp::LeftState() {
  StateBase::LeftState();
  // The image lets go first, then the array, and only then is the bundle unloaded, so that nothing
  // here still refers to a page from it.
  img_page_->SetTexture(nullptr);
  spr_pages_ = {};
  Bundles().UnloadAssetBundle(BUNDLE, true);
  Bundles().UnloadUnusedAssets();
}

void StateHelp::Update() {
  StateBase::Update();
  if (!IsActive()) return;
  held_->Update(static_cast<float>(Time::Delta()), IsFading());
}

bool StateHelp::OnCanvasClick() {
  // A click during a fade is swallowed: it returns true but does nothing.
  if (StateBase::OnCanvasClick() || IsFading()) return true;
  Sound().PlayButtonClick1();
  CallRoute({"OnHelpReturnToPreviousState"});
  return true;
}

void StateHelp::ReturnToPreviousState() {
  if (IsFading()) return;
  Sound().PlayButtonClick1();
  Game().ReturnToPreviousState();
}

void StateHelp::OnButtonCancel() {
  if (IsFading()) return;
  Sound().PlayButtonClick1();
  CallRoute({"OnHelpReturnToPreviousState"});
}

void StateHelp::OnDirection(const HeldStep& step) {
  // Holding a direction pages on without the refusal at either end.
  Turn(step.direction == PadDirection::LEFT ? -1 : 1, !step.is_repeat);
}

// Steps over unavailable pages and stops at the ends without wrapping. From page 0 with only page
// 2 available, by = 1 passes page 1 and shows page 2; from page 2 another step finds nothing and
// leaves the page as it was.
void StateHelp::Turn(int by, bool boop_when_failed) {
  for (int page = cur_id_ + by; page >= 0 && page < PAGE_COUNT; page += by) {
    if (!available_[page]) continue;
    Sound().PlayButtonClick2();
    ShowPage(page);
    RefreshButtons();
    return;
  }
  if (boop_when_failed) Sound().PlayBoop();
}

void StateHelp::ShowPage(int page) {
  cur_id_ = page;
  img_page_->SetTexture(spr_pages_[page].Get());
}

void StateHelp::RefreshAvailables() {
  for (int page = 1; page < PAGE_COUNT; ++page) {
    available_[page] = Save().GetTutorialRead(PAGE_TUTORIALS[page]);
    // Null where the console group was not looked up. Elsewhere the dot of an unavailable page is
    // hidden.
    if (cpc_img_pages_[page]) cpc_img_pages_[page]->GetNode().SetActive(available_[page]);
  }
}

void StateHelp::RefreshButtons() {
  if (Utility::UseGeneralPlatformControls()) {
    constexpr int LAST = PAGE_COUNT - 1;
    // The last page has no next one, and available_[3] would be out of range. Before that, the
    // right arrow stays visible but is disabled while the next page is unavailable.
    if (cur_id_ != LAST) gpc_right_->SetInteractable(available_[cur_id_ + 1]);
    gpc_left_->GetNode().SetActive(cur_id_ != 0);
    gpc_right_->GetNode().SetActive(cur_id_ != LAST);
    return;
  }
  for (int page = 0; page < PAGE_COUNT; ++page) {
    if (cpc_img_pages_[page]) {
      cpc_img_pages_[page]->SetSprite(Resources::Load<Sprite>(page == cur_id_ ? DOT_CURRENT : DOT_OTHER));
    }
  }
}
