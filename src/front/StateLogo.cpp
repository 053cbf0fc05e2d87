/*
 * Shows a list of logos in turn, driven by one timer that alternates between NextImage, which
 * starts a cross-over, and ChangeSprite, which swaps the picture in the middle of it. After the
 * last logo it changes to STATE_START. Two flags keep NextImage from starting again during a
 * cross-over or once the screen is leaving.
 */
#include "front/StateLogo.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/GameConfig.h"
#include "front/StateOpening.h"
#include "input/PadHandler.h"
#include "services/AssetBundleManager.h"
#include "services/TweenManager.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "text/LocalizationUtil.h"

using namespace engine;

namespace {

// A logo after the first stays for its fade-in and then as long as the first.
constexpr float NEXT_LOGO_TIME = StateLogo::PAGE_FADE_TIME + StateLogo::SHOW_TIME;

class ConsoleInputHandlerStateLogo : public PadHandler {
 public:
  explicit ConsoleInputHandlerStateLogo(StateLogo& state)
      : PadHandler({.presses = {{ConsoleInputAbstractButton::ABR, [&state] { state.OnButtonConfirm(); }}}}) {}
};

}  // namespace

std::vector<std::string> StateLogo::LogoKeys() {
  const std::string& publisher = GameConfig::Instance().PUBLISHER;
  std::vector<std::string> keys;
  if (LocalizationUtil::IsLocalChina() || publisher == StateOpening::STORE_PUBLISHER) keys.emplace_back(PARTNER);
  if (!publisher.empty()) keys.push_back(publisher);
  // Added without a condition, so the list is never empty and ShowLogo(0) has an entry to show.
  keys.emplace_back(MAKER);
  return keys;
}

StateLogo::StateLogo(std::string canvas_name) : StateBase(std::move(canvas_name)) {}
StateLogo::~StateLogo() = default;

void StateLogo::Init() {
  StateBase::Init();
  SetLevelID("logo");
  h_ = std::make_unique<ConsoleInputHandlerStateLogo>(*this);
  is_leaving_ = false;
  is_turning_ = false;
  tweens_.clear();
  img_logo_ = &Find<Image>("BG/Image");
  logos_ = LogoKeys();
  Hide(true, EFFECT_NONE);
}

void StateLogo::EnterState() {
  StateBase::EnterState();
  h_->Push();
  is_leaving_ = false;
  is_turning_ = false;
  logo_index_ = 0;
  // An earlier visit may have left tweens behind, which would go on changing the alpha set below.
  EndTweens();
  img_logo_->SetAlpha(1);
  ShowLogo(0);
  timer_.Start(SHOW_TIME, [this] { NextImage(); });
  Hide(false, EFFECT_FADELONG);
}

float StateLogo::LeaveState() {
  StateBase::LeaveState();
  // Without this, a pending step could load a sprite or change state after the screen was left.
  timer_.Cancel();
  h_->Remove();
  Hide(true, EFFECT_FADELONG);
  return FADELONG_TIME;
}

void StateLogo::LeftState() {
  StateBase::LeftState();
  img_logo_->SetSprite(nullptr);
  Bundles().UnloadAssetBundle(BUNDLE, true);
}

void StateLogo::NextImage() {
  if (is_leaving_ || is_turning_) return;
  EndTweens();
  if (img_logo_->Alpha() < 1) img_logo_->SetAlpha(1);
  // With two logos, index 0 moves on to 1, and the next call finds 1 >= 1 and leaves.
  if (logo_index_ >= static_cast<int>(logos_.size()) - 1) {
    is_leaving_ = true;
    Ui().ChangeState(STATE_START);
    return;
  }
  is_turning_ = true;
  ++logo_index_;
  tweens_.push_back(Tweens().AddTweenAlpha(img_logo_, 0, PAGE_FADE_TIME));
  // Fires just as the first tween reaches zero alpha, so the swap is unseen; the second tween
  // waits equally long and then fades in. Counted from entry, the first logo starts to fade at 3
  // s, the swap comes at 4 s, the second logo is full at 5 s and its turn ends at 4 + 4 = 8 s.
  timer_.Start(PAGE_FADE_TIME, [this] { ChangeSprite(); });
  tweens_.push_back(Tweens().AddTweenAlpha(img_logo_, 1, PAGE_FADE_TIME, PAGE_FADE_TIME));
}

void StateLogo::ChangeSprite() {
  ShowLogo(logo_index_);
  is_turning_ = false;
  timer_.Start(NEXT_LOGO_TIME, [this] { NextImage(); });
}

void StateLogo::ShowLogo(int index) {
  img_logo_->SetSprite(Bundles().LoadAsset<Sprite>(BUNDLE, "logo_" + logos_[index]));
  // Follows the sprite change, because the size is taken from the new picture.
  img_logo_->SetNativeSize();
}

void StateLogo::EndTweens() {
  for (auto& tween : tweens_) EndTween(tween);
  tweens_.clear();
}
