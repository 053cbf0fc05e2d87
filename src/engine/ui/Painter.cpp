/*
 * Records the passes of a frame, first those of cameras that film into a texture, then the final
 * one for the window or a photograph. PaintCameras has to come first, because it clears the draw
 * list and collects the graphics that all the passes share. PaintGraphics then picks from that
 * list what belongs to the pass and can be seen in it.
 */
#include "engine/ui/Painter.h"

#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

Vec2 WindowSize() { return Scene::Current().Root().Size(); }

Color WindowBackground() {
  const Camera* camera = Camera::Main();
  return camera ? camera->Background() : BLACK;
}

}  // namespace

void Painter::PaintWindow(DrawList& list) {
  PaintCameras(list);
  const Vec2 size = WindowSize();
  list.BeginWindowPass(static_cast<int>(size.x), static_cast<int>(size.y), WindowBackground());
  PaintGraphics(list, nullptr, {}, size, true);
  list.EndPass();
}

void Painter::PaintPhotograph(DrawList& list, RenderTexture& target, const Blur& blur) {
  PaintCameras(list);
  list.BeginPass(target, WindowBackground());
  // Scales the whole window onto the target: a target of half the window's size draws everything
  // at 0.5.
  PaintGraphics(list, nullptr, Affine::From({0, 0}, 0, target.Size() / WindowSize()), target.Size(), false);
  list.EndPass(blur);
}

void Painter::PaintCameras(DrawList& list) {
  list.Clear();
  graphics_.Collect(Scene::Current().Root());
  Camera::ForEach([&](const Camera& camera) {
    RenderTexture* target = camera.IsLive() ? camera.Target() : nullptr;
    if (!target) return;
    list.BeginPass(*target, camera.Background());
    // A filmed canvas is centred on the window like any other.
    const Affine to_pixels{.origin = (target->Size() - WindowSize()) * 0.5f};
    PaintGraphics(list, &camera, to_pixels, target->Size(), true);
    const auto* effect = camera.GetNode().Get<CameraEffect>();
    list.EndPass(effect && effect->IsLive() ? effect->GetBlur() : Blur{});
  });
}

void Painter::PaintGraphics(DrawList& list, const Camera* camera, const Affine& to_pixels, Vec2 size,
                            bool overlays) const {
  const Rect screen{{0, 0}, size};
  for (const auto& [graphic, around, tree_order] : graphics_.Entries()) {
    // A null camera stands for the window, so this also keeps filmed graphics out of it.
    if (around.camera != camera || around.alpha <= 0 || (around.depth.overlay && !overlays)) continue;
    const Rect visible = around.clipped ? to_pixels.Bounds(around.clip).Intersection(screen) : screen;
    if ((around.clipped && around.clip.IsEmpty()) || visible.IsEmpty()) continue;

    const Affine transform = to_pixels * around.to_world;
    // A graphic that gives no extent cannot be ruled out and is drawn.
    if (const auto extent = graphic->Extent(); extent && !transform.Bounds(*extent).Overlaps(visible)) continue;

    if (around.clipped) list.PushClip(visible);
    graphic->Draw(list, transform, graphic->Tint() * WHITE.WithAlpha(around.alpha));
    if (around.clipped) list.PopClip();
  }
}

}  // namespace engine
