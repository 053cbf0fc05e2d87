#include "services/CursorManager.h"

#include "engine/platform/Display.h"
#include "engine/platform/Input.h"
#include "engine/scene/Attributes.h"
#include "engine/ui/Canvas.h"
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
  if (!RiCursor) return;
  RtCursor = &RiCursor->GetNode();
  RiCursor->SetTexture(TextureCursor);
  RiCursor->SetAlpha(0);
  RtCursor->SetPivot(PivotCursor);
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
  attributes.Read("image", RiCursor);
  attributes.Read("texture", TextureCursor);
  attributes.Read("pivot", PivotCursor);
}

void CursorManager::OnCreated() {
  ThisCanvas = GetNode().Get<Canvas>();
  RecheckCustomCursor();
}

void CursorManager::OnDestroyed() { Display::ShowSystemCursor(true); }

void CursorManager::LateUpdate() {
  if (!RiCursor || !RtCursor || !IsPictureWanted()) return;
  // A finger needs no arrow, and one left at the window's edge would look like a second pointer.
  RiCursor->SetEnabled(Input::MousePresent());
  // The picture hangs from the canvas's bottom left corner, in the canvas's units.
  const float scale = ThisCanvas ? ThisCanvas->ScaleFactor() : 1;
  RtCursor->SetAnchoredPosition(Input::MousePosition() / scale);
}

void CursorManager::RefreshSystemCursor() const {
  const bool shown = !use_custom_cursor_;
  if (Display::IsSystemCursorShown() != shown) Display::ShowSystemCursor(shown);
}

void CursorManager::FadePicture() {
  if (!RiCursor) return;
  if (IsPictureWanted()) RiCursor->GetNode().SetActive(true);
  const float alpha = IsPictureWanted() ? 1 : 0;
  if (TweenManager* tweens = TweenManager::Instance()) {
    tweens->AddTweenAlpha(RiCursor, alpha, FADE_SECONDS);
  } else {
    RiCursor->SetAlpha(alpha);
  }
}
