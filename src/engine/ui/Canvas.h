// The surface that widgets are drawn on, and the two components that fade and clip a part of it.
#pragma once

#include "engine/ui/Roster.h"
#include "engine/ui/Widget.h"

namespace engine {

// An outermost canvas keeps its node centred on the screen and scaled so that layouts made for 1920 x 1080 fill it.
// One inside another leaves its node alone and only gives its subtree another sorting order.
class Canvas : public Widget, public Roster<Canvas> {
 public:
  static constexpr Vec2 REFERENCE_SIZE{1920, 1080};

  // 0 keeps the width at 1920 units and 1 the height at 1080. Until this is set, the canvas takes whichever of the two
  // makes a 1920 x 1080 picture cover the screen.
  void SetMatch(float match);
  // Pixels for each unit, not counting the main camera's zoom.
  float ScaleFactor() const;

  int SortingOrder() const { return depth_.order; }
  void SetSortingOrder(int order) { depth_.order = order; }
  // Overlays lie above all other canvases and are left out of the main camera's photographs.
  bool IsOverlay() const { return depth_.overlay; }
  void SetOverlay(bool overlay) { depth_.overlay = overlay; }

  // The camera that films it into a texture; null for a canvas that is drawn to the window.
  Camera* GetCamera() const;
  void SetCamera(Camera* camera);

  // Brings the node in line with the size of the screen. Every layout pass does it.
  void Fit();

  void Affect(Surroundings& surroundings) const override;
  void Load(const Attributes& attributes) override;
  void Remap(const CloneMap& map) override;
  void OnCreated() override;
  void OnEnabled() override { Fit(); }

 private:
  const Canvas* Outer() const;
  Vec2 ScreenSize() const;

  Depth depth_;
  float match_ = -1;
  Ref<Camera> camera_;
  Ref<Node> placed_;  // its node, once that is in the scene
};

// Fades, disables or lets the pointer through a whole subtree. Groups nest.
class CanvasGroup : public Widget {
 public:
  // False when a group on the node or above it is not interactable.
  static bool AllowsInteraction(const Node& node);

  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  // Whether the buttons inside work.
  bool IsInteractable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // Whether anything inside can be hit. A transparent group still can.
  bool BlocksPointer() const { return blocks_pointer_; }
  void SetBlocksPointer(bool blocks) { blocks_pointer_ = blocks; }

  void Affect(Surroundings& surroundings) const override;
  void Load(const Attributes& attributes) override;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocks_pointer_ = true;
};

// Clips its subtree, for drawing and for the pointer, to the upright box around its node. Masks nest.
class Mask : public Widget {
 public:
  void Affect(Surroundings& surroundings) const override;
};

}  // namespace engine
