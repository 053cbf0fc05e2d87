// Plays draw lists with OpenGL ES 3. Nothing else in the engine needs a graphics context.
#pragma once

#include <memory>
#include <span>

#include "engine/render/DrawList.h"
#include "engine/render/Picture.h"

namespace engine {

class RenderTexture;

class Renderer {
 public:
  struct Stats {
    int draw_calls = 0;
    int passes = 0;
    int uploads = 0;
    int64_t window_pixels = 0;  // of the window redrawn
  };

  // A context must be current for the renderer's whole life. Null, with the reason logged, when it cannot be used.
  static std::unique_ptr<Renderer> Create();
  // Null when the game runs without drawing.
  static Renderer* Current();
  ~Renderer();

  // A render texture that already holds what its pass would paint is left alone. With boxes given, only they are
  // redrawn in the window, each cleared and painted with every layer that reaches it; the rest of the window keeps
  // what it showed.
  void Draw(const DrawList& list, std::span<const DrawList::Box> window_boxes = {});

  // What the last window pass drew, opaque. Call it before the buffers are swapped.
  Picture ReadWindow();
  Picture Read(const RenderTexture& texture);

  // Of the last `Draw`.
  const Stats& LastStats() const;

 private:
  class Backend;
  explicit Renderer(std::unique_ptr<Backend> backend);

  std::unique_ptr<Backend> backend_;
};

}  // namespace engine
