/*
 * Shows the opening pictures in turn and, after the last one, asks the UI manager for the next
 * state. Init binds the scene objects; EnterState loads the pictures and goes back to the first,
 * and from then on NextPage drives the screen for both clicks and the pad. A turn fades the
 * picture and the arrow out, has a timer call ChangeSprite to swap the texture while it can't be
 * seen, and fades back in. The flags is_turning_ and is_leaving_ hold off input meanwhile.
 * LeaveState cancels the timer, and LeftState drops the textures before it unloads their bundle.
 */
#include "front/StateOpening.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/RawImage.h"
#include "framework/GameConfig.h"
#include "input/PadHandler.h"
#include "services/AssetBundleManager.h"
#include "services/CursorManager.h"
#include "services/SoundManager.h"
#include "services/SpineManager.h"
#include "services/TweenManager.h"
#include "services/utility/Numbers.h"
#include "services/utility/Platform.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "text/Localize.h"

using namespace engine;

namespace {

constexpr std::string_view SWITCH_SUFFIX = "_NS";

class ConsoleInputHandlerStateOpening : public PadHandler {
 public:
  explicit ConsoleInputHandlerStateOpening(StateOpening& state)
      : PadHandler({.presses = {{ConsoleInputAbstractButton::ABR, [&state] { state.OnButtonConfirm(); }}}}) {}
};

// A missing entry is logged and gives 0, so the arrow then sits at 0 on that axis.
float Number(const std::string& key) {
  const auto text = LocalizeWithPlatformSupport("UI", "opening", key);
  if (!text) LogError("StateOpening: no number is given for {}", key);
  return text ? Utility::Parse(*text) : 0;
}

}  // namespace

std::array<std::string, StateOpening::PAGE_COUNT> StateOpening::PageKeys() {
  std::array<std::string, PAGE_COUNT> keys = {"PAGE1", "PAGE2", "PAGE3"};
  // On the Switch the keys are PAGE1_NS, PAGE2 and PAGE3. Init adds the same suffix to the first
  // page's arrow keys, which keeps picture and arrow position paired.
  if (Utility::IsSwitch()) keys[0] += SWITCH_SUFFIX;
  return keys;
}

StateOpening::StateOpening(std::string canvas_name) : StateBase(std::move(canvas_name)) {
  for (int page = 0; page < PAGE_COUNT; ++page) {
    // Pages count from 0 in the code and from 1 in the tables: page 0 reads PAGE1_NEXT_X.
    next_x_[page] = fmt::format("PAGE{}_NEXT_X", page + 1);
    next_y_[page] = fmt::format("PAGE{}_NEXT_Y", page + 1);
  }
}

StateOpening::~StateOpening() = default;

void StateOpening::Init() {
  StateBase::Init();
  SetLevelID("opening");
  h_ = std::make_unique<ConsoleInputHandlerStateOpening>(*this);
  index_ = 0;
  tweens_.clear();
  is_leaving_ = false;
  is_turning_ = false;
  img_page_ = &Find<RawImage>("BG/Image");
  sp_next_ = &Find<Skeleton>("BG/sp_next_w");
  spr_pages_ = {};
  img_page_->SetTexture(nullptr);
  if (Utility::IsSwitch()) {
    next_x_[0] += SWITCH_SUFFIX;
    next_y_[0] += SWITCH_SUFFIX;
  }
  Hide(true, EFFECT_NONE);
}

void StateOpening::EnterState() {
  StateBase::EnterState();
  h_->Push();
  index_ = 0;
  EndTweens();
  img_page_->SetAlpha(1);
  const auto keys = PageKeys();
  for (int page = 0; page < PAGE_COUNT; ++page) {
    const auto name = LocalizeWithPlatformSupport("UI", "opening", keys[page]);
    // A page without a name gets an empty picture, and the later pages still load under their own
    // index.
    spr_pages_[page] = name ? Bundles().LoadAsset<Texture>(BUNDLE, *name) : nullptr;
  }
  img_page_->SetTexture(spr_pages_[0].Get());
  PlaceArrow(0);
  is_leaving_ = false;
  is_turning_ = false;
  Cursor().RecheckCustomCursor();
  Cursor().ShowCustomCursor(true);
  Hide(false, EFFECT_FADELONG);
}

float StateOpening::LeaveState() {
  StateBase::LeaveState();
  // A turn still waiting on the timer would otherwise call ChangeSprite while the state is on its
  // way out.
  timer_.Cancel();
  h_->Remove();
  Hide(true, EFFECT_FADELONG);
  return FADELONG_TIME;
}

void StateOpening::LeftState() {
  StateBase::LeftState();
  img_page_->SetTexture(nullptr);
  spr_pages_ = {};
  Bundles().UnloadAssetBundle(BUNDLE, true);
  Bundles().UnloadUnusedAssets();
}

void StateOpening::OnButtonConfirm() {
  if (IsFading() || is_turning_ || is_leaving_) return;
  NextPage();
}

void StateOpening::NextPage() {
  if (is_leaving_ || is_turning_) return;
  Sound().PlayButtonClick1();
  EndTweens();
  // A press during the fade-in ends that tween halfway, so the picture is made opaque again before
  // the next step.
  if (img_page_->Alpha() < 1) img_page_->SetAlpha(1);
  // index_ runs from 0 to 2, so a press on page 2 leaves instead of turning.
  if (index_ >= PAGE_COUNT - 1) {
    is_leaving_ = true;
    Ui().ChangeState(GameConfig::Instance().PUBLISHER == STORE_PUBLISHER ? STATE_SDKLOGIN : STATE_LOGO);
    return;
  }
  ++index_;
  is_turning_ = true;
  tweens_.push_back(Tweens().AddTweenAlpha(img_page_, 0, PAGE_FADE_TIME));
  Spines().FadeOut(sp_next_.Get(), PAGE_FADE_TIME);
  // index_ has already moved on, so the callback shows the new page. It also clears is_turning_
  // after 0.3 s, when the 0.3 s fade-in is still to come.
  timer_.Start(PAGE_FADE_TIME, [this] { ChangeSprite(); });
  tweens_.push_back(Tweens().AddTweenAlpha(img_page_, 1, PAGE_FADE_TIME, PAGE_FADE_TIME));
}

void StateOpening::ChangeSprite() {
  Spines().FadeIn(sp_next_.Get(), PAGE_FADE_TIME);
  PlaceArrow(index_);
  img_page_->SetTexture(spr_pages_[index_].Get());
  is_turning_ = false;
}

void StateOpening::PlaceArrow(int page) {
  sp_next_->GetNode().SetLocalPosition({Number(next_x_[page]), Number(next_y_[page])});
}

void StateOpening::EndTweens() {
  for (auto& tween : tweens_) EndTween(tween);
  tweens_.clear();
}
