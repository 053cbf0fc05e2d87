// How the window's context shows a frame of which only some boxes were redrawn. A frame is shown in part only where
// the driver promises what the rest of the window holds; where it promises nothing, every frame is drawn whole.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/render/DrawList.h"

struct SDL_Window;

namespace engine {

class Presentation {
 public:
  enum class Path {
    Whole,             // nothing promised: every frame is drawn whole
    EglBufferAge,      // EGL says how many frames ago the back buffer was drawn
    EglPreserved,      // EGL keeps the back buffer through a swap
    GlxBufferAge,      // GLX says how many frames ago the back buffer was drawn
    GlxCopySubBuffer,  // GLX copies just the redrawn boxes to the window, so the back buffer needs no history
  };

  // Looks at the context that is current for the window.
  explicit Presentation(SDL_Window* window);
  ~Presentation();

  Path GetPath() const;
  static std::string_view Name(Path path);

  // How many frames ago the back buffer showed the picture, 1 being the last frame shown; 0 when it holds nothing
  // known and the next frame must be drawn whole.
  int BackBufferAge();
  // Shows the frame. With boxes, only they differ from the frame shown before.
  void Present(std::span<const DrawList::Box> boxes);

 private:
  struct Driver;
  std::unique_ptr<Driver> driver_;
};

}  // namespace engine
