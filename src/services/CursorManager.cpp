#include "services/CursorManager.h"

#include "engine/platform/Display.h"
#include "engine/platform/Input.h"
#include "engine/scene/Attributes.h"
#include "engine/ui/RawImage.h"
#include "services/TweenManager.h"
#include "services/utility/Platform.h"

using namespace engine;

namespace {

constexpr float FADE_SECONDS = 0.15f;

}  // namespace

void CursorManager::Init() {
  is_custom_cursor_shown_ = false;
  RecheckCustomCursor();
  if (!picture_) return;
  picture_->SetTexture(texture_);
  picture_->SetAlpha(0);
  picture_->GetNode().SetPivot(pivot_);
}

void CursorManager::RecheckCustomCursor() {
  const bool was_wanted = IsPictureWanted();
  use_custom_cursor_ = Utility::UseGeneralPlatformControls();
  RefreshSystemCursor();
  // Or the picture would stay behind, frozen, when the player changes to the pad.
  if (IsPictureWanted() != was_wanted) FadePicture();
}

void CursorManager::ShowCustomCursor(bool show) {
  is_custom_cursor_shown_ = show;
  RefreshSystemCursor();
  FadePicture();
}

void CursorManager::Load(const Attributes& attributes) {
  attributes.Read("image", picture_);
  attributes.Read("texture", texture_);
  attributes.Read("pivot", pivot_);
}

void CursorManager::OnCreated() { RecheckCustomCursor(); }

void CursorManager::OnDestroyed() { Display::ShowSystemCursor(true); }

void CursorManager::LateUpdate() {
  if (!picture_ || !IsPictureWanted()) return;
  // A finger needs no arrow, and one left at the window's edge would look like a second pointer.
  picture_->SetEnabled(Input::MousePresent());
  picture_->GetNode().SetWorldPosition(Input::MousePosition());
}

void CursorManager::RefreshSystemCursor() const {
  // Hidden or not, our own pointer stands in for the system's whenever it is in use.
  const bool shown = !use_custom_cursor_;
  if (Display::IsSystemCursorShown() != shown) Display::ShowSystemCursor(shown);
}

void CursorManager::FadePicture() {
  if (!picture_) return;
  if (IsPictureWanted()) picture_->GetNode().SetActive(true);
  const float alpha = IsPictureWanted() ? 1 : 0;
  if (TweenManager* tweens = TweenManager::Instance()) {
    tweens->AddTweenAlpha(picture_, alpha, FADE_SECONDS);
  } else {
    picture_->SetAlpha(alpha);
  }
}
