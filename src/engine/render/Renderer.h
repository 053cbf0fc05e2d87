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
    int64_t picture_bytes = 0;  // held by the copies of pictures after it
  };

  // The copies of pictures that no list has shown for this many frames (10 s at 30 frames a second) are freed while
  // all the copies hold more than the budget, and decoded again if they are shown again: so the screens that a player
  // has left for a while give back what the software driver keeps of their pictures, while those that take turns
  // quickly, as a screen and a dialog over it, or a glance at a letter from the map, keep theirs.
  static constexpr uint64_t IDLE_FRAMES = 300;
  static constexpr int64_t DEFAULT_PICTURE_BUDGET = int64_t{64} << 20;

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

  void SetPictureBudget(int64_t bytes);

 private:
  class Backend;
  explicit Renderer(std::unique_ptr<Backend> backend);

  std::unique_ptr<Backend> backend_;
};

}  // namespace engine
