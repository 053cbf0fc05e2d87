// The program's frame: input, the scene, layout and drawing, in a window.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/Damage.h"
#include "engine/render/Picture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class AudioDevice;
class DrawList;
class Renderer;

// Lets scene files use every component of the engine. An Application does this itself.
void RegisterEngineComponents();

class Application {
 public:
  // With no size given, the window opens in the remembered mode. Throws a FatalError if there is no display.
  explicit Application(const std::string& title, std::optional<Resolution> size = {});
  // Tells the scene that the program is ending.
  ~Application();

  Scene& GetScene() { return *scene_; }
  UiSystem& Ui() { return *ui_; }

  // Steps and draws at the display's rate until something asks to quit. Only this opens the sound card.
  void Run();

  // Everything in a frame but drawing. `fake_seconds` counts only on the fake clock.
  void Step(double fake_seconds = 1.0 / 60);
  // Shows the frame, unless it is the one already showing. Answers whether it drew.
  bool Draw();
  Picture Capture();
  // Every frame drawn whole, as where the driver promises nothing; for comparing what drawing in part saves.
  void DrawWhole(bool whole) { draw_whole_ = whole; }

  // Since the window opened.
  struct DrawCounts {
    int64_t frames = 0;  // shown
    int64_t pixels = 0;  // of the window redrawn
  };
  const DrawCounts& Counts() const { return counts_; }
  // Drawing does this by itself; it is for whoever wants photographs of a game that is only stepped.
  void StartRenderer();
  // Until `ready` holds, every frame is drawn empty, as is every capture: the scene may still be half set up.
  void DrawNothingUntil(std::function<bool()> ready) { ready_ = std::move(ready); }

 private:
  void DispatchPointer();
  // The list to draw: the scene's, or none while it is not ready.
  const DrawList& Painted(bool& changed);

  Window window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<AudioDevice> audio_;
  Damage damage_;
  bool draw_whole_ = false;
  DrawCounts counts_;
  std::optional<Scene> scene_;
  std::optional<UiSystem> ui_;
  std::function<bool()> ready_;
  std::unique_ptr<DrawList> nothing_;  // a window of plain black
  bool drew_nothing_ = false;
};

}  // namespace engine
