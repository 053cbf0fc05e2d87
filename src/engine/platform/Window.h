// The real window with its OpenGL ES context, and the events that come through it.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/platform/Display.h"
#include "engine/render/DrawList.h"

namespace engine {

// There is at most one; Display, Input and Gamepad answer from it.
class Window {
 public:
  // With no size given it opens in the remembered mode. Throws a FatalError if there is no display.
  explicit Window(const std::string& title, std::optional<Resolution> size = {});
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Starts the input's frame and takes in what has happened since the last one.
  void PollEvents();
  // Whether PollEvents would find anything.
  bool HasEvents() const;
  // True once after the window's picture was lost or resized.
  bool TakeNeedsRedraw();
  bool IsMinimized() const;
  double RefreshRate() const;

  // The context is made on first use, so a game that is only stepped never pays for one.
  void MakeContextCurrent();
  // How many frames ago the back buffer showed the picture, 1 being the last frame shown; 0 when the next frame must
  // be drawn whole.
  int BackBufferAge();
  // With boxes, only they changed since the frame shown before; with none, the whole window did.
  void Present(std::span<const DrawList::Box> boxes = {});

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// Shows why the game cannot start in a message box of the desktop's, which needs no window of the game's, and waits
// until the player closes it. Nothing is shown where there is no display, nor under a video driver that shows nothing
// (SDL_VIDEODRIVER=offscreen or dummy, as the tests run).
void ShowRefusal(const std::string& title, const std::string& text);

}  // namespace engine
