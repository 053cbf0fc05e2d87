// The game's own mouse cursor, drawn on a canvas above everything under touch and mouse controls.
#pragma once

#include "engine/assets/AssetLink.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
class RawImage;
class Texture;
}  // namespace engine

// <CursorManager image="Cursor" texture="resources/ui/cursor" pivot="0.1,0.9"/> on a canvas, where `image` is the path
// of a raw image anchored at the bottom left.
class CursorManager : public engine::Component {
 public:
  void Init();
  // For when the control mode has changed.
  void RecheckCustomCursor();
  bool UseCustomCursor() const { return use_custom_cursor_; }

  // Hides or shows the game's picture only. The system's cursor follows the control mode alone: hidden while the game
  // draws its own, so that while the picture is hidden (under a film, say) no pointer shows at all.
  void ShowCustomCursor(bool show);
  bool IsCustomCursorShown() const { return is_custom_cursor_shown_; }

  void Load(const engine::Attributes& attributes) override;
  void OnCreated() override;
  void OnDestroyed() override;
  void LateUpdate() override;

 private:
  bool IsPictureWanted() const { return use_custom_cursor_ && is_custom_cursor_shown_; }
  void RefreshSystemCursor() const;
  void FadePicture();

  engine::Ref<engine::Canvas> ThisCanvas;
  engine::Ref<engine::RawImage> RiCursor;
  engine::Ref<engine::Node> RtCursor;
  engine::AssetLink<engine::Texture> TextureCursor;
  engine::Vec2 PivotCursor{0, 1};
  bool use_custom_cursor_ = false;
  bool is_custom_cursor_shown_ = false;
};
