#include "extras/ExtrasScreen.h"

#include <algorithm>

#include "dialog/MessageManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Image.h"
#include "services/SoundManager.h"
#include "services/utility/Platform.h"
#include "shell/Game.h"
#include "shell/SharedPictures.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

constexpr Vec2 DESIGN_SIZE{1920, 1080};

}  // namespace

void ExtrasScreen::Init() {
  StateBase::Init();
  Hide(true, EFFECT_NONE, FadesThroughOverlay());
}

void ExtrasScreen::EnterState() {
  StateBase::EnterState();
  FitDesign();
  ShowControls();
  if (held_) held_->Clear();
  if (handler_) handler_->Push();
  Hide(false, EFFECT_FADE, FadesThroughOverlay());
}

void ExtrasScreen::ShowControls() {
  ShowControlGroup(Chrome());
  for (Bookmark& bookmark : bookmarks_) bookmark.Reset();
  if (Utility::UseGeneralPlatformControls()) {
    for (Label& label : labels_) label.image->SetSprite(SharedPictures::LoadButtonLabel(label.label));
  } else {
    // The first hint of the bar goes without a separator.
    for (size_t i = 0; i < hints_.size(); ++i) {
      hints_[i].tip.SetContent(hints_[i].label, hints_[i].button);
      hints_[i].tip.SetSeparatorActive(i != 0);
    }
  }
}

void ExtrasScreen::OnPadLost() { ShowControls(); }

float ExtrasScreen::LeaveState() {
  StateBase::LeaveState();
  if (held_) held_->Clear();
  if (handler_) handler_->Remove();
  Hide(true, EFFECT_FADE, FadesThroughOverlay());
  return FADE_TIME;
}

void ExtrasScreen::Update() {
  StateBase::Update();
  if (!IsActive()) return;
  if (held_) held_->Update(static_cast<float>(Time::Delta()), RefusesDirections());
  // The wheel is polled, so it must not reach through a message that covers the screen.
  if (!wheel_area_ || IsFading() || !Utility::UseGeneralPlatformControls() || Messages().IsShowingMessage()) return;
  const float notches = Input::Wheel().y;
  if (notches == 0 || !wheel_area_->WorldRect().Contains(Input::MousePosition())) return;
  (notches > 0 ? wheel_up_ : wheel_down_)();
}

Bookmark ExtrasScreen::AddBookmark(std::string_view name, std::string label) {
  Bookmark bookmark(Chrome().Require("General").Require(name), std::move(label));
  bookmarks_.push_back(bookmark);
  return bookmark;
}

void ExtrasScreen::AddLabelButton(std::string_view name, std::string label) {
  labels_.push_back({&Chrome().Require("General").Require(name).Require<Image>("Image"), std::move(label)});
}

ConsoleTip ExtrasScreen::AddHint(std::string_view name, std::string label, std::string button) {
  ConsoleTip tip(Chrome().Require("Console"), name);
  hints_.push_back({tip, std::move(label), std::move(button)});
  return tip;
}

void ExtrasScreen::OnWheel(Node& area, std::function<void()> up, std::function<void()> down) {
  wheel_area_ = &area;
  wheel_up_ = std::move(up);
  wheel_down_ = std::move(down);
}

void ExtrasScreen::LeaveBy(Bookmark& bookmark, int state) {
  if (IsFading()) return;
  Sound().PlayButtonClick1();
  bookmark.StartAnimation();
  Ui().ChangeState(state);
}

void ExtrasScreen::HoldDirections(const HeldRules& rules) {
  held_ = std::make_unique<HeldDirections>(
      rules, [this](HeldStep step) { OnDirection(step); }, [this](PadDirection) { return RefusesDirections(); });
}

void ExtrasScreen::FitDesign() {
  // The layouts are drawn for the full design size. Where the canvas is shorter (a screen wider than the design) or,
  // for most of them, narrower, the layout and the buttons placed beside it are shown whole and smaller rather than
  // cut at the edges.
  const Vec2 canvas = Find().Size();
  if (canvas.x <= 0 || canvas.y <= 0) return;
  float fit = std::min(1.0f, canvas.y / DESIGN_SIZE.y);
  if (ShrinksWhenNarrow()) fit = std::min(fit, canvas.x / DESIGN_SIZE.x);
  for (const char* part : {"CanvasChild", "General"}) {
    if (Node* node = Chrome().Find(part)) {
      node->SetScale(fit);
      node->SetSizeDelta(canvas / fit - canvas);
    }
  }
}
