/*
 * Fits outermost canvases to their screen and passes canvas, group and mask settings down the
 * tree. Fit sizes and scales the node from ScaleFactor; each Affect changes the Surroundings it is
 * handed, building on what the widgets above left there.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Attributes.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"

namespace engine {

void Canvas::SetMatch(float match) {
  match_ = Clamp01(match);
  Fit();
}

const Canvas* Canvas::Outer() const {
  const Node* parent = GetNode().Parent();
  return parent ? parent->GetInParents<Canvas>() : nullptr;
}

Vec2 Canvas::ScreenSize() const { return camera_ ? camera_->PixelSize() : Scene::Current().Root().Size(); }

// On a 2560 x 1080 screen the ratios are 1.333 and 1. An unset match takes 1.333, 0 gives 1.333, 1
// gives 1, and 0.5 gives their geometric mean, about 1.155.
float Canvas::ScaleFactor() const {
  if (const Canvas* outer = Outer()) return outer->ScaleFactor();
  const Vec2 ratio = ScreenSize() / REFERENCE_SIZE;
  if (match_ < 0) return std::max(ratio.x, ratio.y);
  return std::pow(ratio.x, 1 - match_) * std::pow(ratio.y, match_);
}

Camera* Canvas::GetCamera() const { return camera_; }

void Canvas::SetCamera(Camera* camera) {
  camera_ = camera;
  Fit();
}

void Canvas::Fit() {
  if (!placed_ || Outer()) return;
  const float scale = ScaleFactor();
  if (!(scale > 0)) return;  // a minimised window
  const Camera* camera = camera_ ? camera_.Get() : Camera::Main();
  Node& node = GetNode();
  node.SetPivot({0.5f, 0.5f});
  // Size times scale gives back the screen: at a scale of 1.333, 2560 x 1080 pixels become 1920 x
  // 810 units. The zoom goes into the scale alone, so it enlarges the picture without changing the
  // layout.
  node.SetSize(ScreenSize() / scale);
  node.SetScale(scale * (camera ? camera->Zoom() : 1));
  node.SetWorldPosition(Scene::Current().Root().Size() * 0.5f);
}

void Canvas::Affect(Surroundings& surroundings) const {
  // The main camera may be named too; it films the window.
  if (!surroundings.on_canvas && camera_ != Camera::Main()) surroundings.camera = camera_;
  surroundings.on_canvas = true;
  // Overlay is inherited from the canvases above, but the order replaces theirs and is not added
  // to it.
  surroundings.depth = {depth_.overlay || surroundings.depth.overlay, depth_.order};
}

void Canvas::Load(const Attributes& attributes) {
  attributes.Read("order", depth_.order);
  attributes.Read("overlay", depth_.overlay);
  attributes.Read("match", match_);
  attributes.Read("camera", camera_);
}

void Canvas::Remap(const CloneMap& map) {
  map.Remap(camera_);
  // Keeps Fit from doing anything until OnCreated records the node of the copy.
  placed_ = nullptr;
}

void Canvas::OnCreated() {
  placed_ = &GetNode();
  Fit();
}

// Starts at the node itself and climbs to the root. Groups that are not enabled are passed over.
bool CanvasGroup::AllowsInteraction(const Node& node) {
  for (const Node* above = &node; above; above = above->Parent()) {
    const auto* group = above->Get<CanvasGroup>();
    if (group && group->IsEnabled() && !group->interactable_) return false;
  }
  return true;
}

void CanvasGroup::Affect(Surroundings& surroundings) const {
  surroundings.alpha *= Clamp01(alpha_);
  surroundings.takes_pointer = surroundings.takes_pointer && blocks_pointer_;
}

void CanvasGroup::Load(const Attributes& attributes) {
  attributes.Read("alpha", alpha_);
  attributes.Read("interactable", interactable_);
  attributes.Read("blocks-pointer", blocks_pointer_);
}

void Mask::Affect(Surroundings& surroundings) const {
  const Rect box = surroundings.to_world.Bounds(GetNode().LocalRect());
  // The first mask has no earlier clip to meet, so its box is taken as it is; later ones can only
  // narrow the clip.
  surroundings.clip = surroundings.clipped ? surroundings.clip.Intersection(box) : box;
  surroundings.clipped = true;
}

}  // namespace engine
