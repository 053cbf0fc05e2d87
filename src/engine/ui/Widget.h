// The base of the components that the walk over the scene has to know about.
#pragma once

#include <compare>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class Graphic;

// Greater is drawn later. Ties go by the order of the tree.
struct Depth {
  bool overlay = false;
  int order = 0;
  auto operator<=>(const Depth&) const = default;
};

// What a node hands down to its own graphics and to everything below it.
struct Surroundings {
  Affine to_world;
  Rect clip;  // in world space; counts only when `clipped`
  float alpha = 1;
  Depth depth;
  const Camera* camera = nullptr;  // null is the window
  bool on_canvas = false;
  bool clipped = false;
  bool takes_pointer = true;
};

class Widget : public Component {
 public:
  static constexpr bool IS_WIDGET = true;

  virtual void Affect(Surroundings&) const {}
  virtual Graphic* AsGraphic() { return nullptr; }
};

}  // namespace engine
