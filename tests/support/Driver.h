// Plays an application as a person would, on a fake clock: its input goes through SDL's own event queue.
#pragma once

#include <initializer_list>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Application.h"
#include "engine/platform/Input.h"
#include "support/LogWatch.h"
#include "support/TempFolder.h"
#include "support/VirtualPad.h"

// Any error in the log fails the test, unless `log.Take` excuses it. The user folder is a fresh temporary one.
class Driver {
 public:
  static constexpr double FRAME = 1.0 / 60;

  // Where to point: window pixels from the bottom left, the middle of a node, or the middle of the node at a path.
  struct Target {
    Target(engine::Vec2 point) : point(point) {}
    Target(const engine::Node& node) : point(node.WorldRect().Center()) {}
    Target(const char* path) : Target(std::string(path)) {}
    // Throws if there is no such node or it is not showing.
    Target(const std::string& path);

    engine::Vec2 point;
  };

  explicit Driver(engine::Resolution size = {1920, 1080});
  virtual ~Driver();

  engine::Application& App() { return *app_; }
  const std::string& HomeFolder() const { return home_.Path(); }

  void Frames(int count = 1, double seconds_each = FRAME);
  void Wait(double seconds);
  // Steps until `done` holds. If it does not within the limit, throws: that ends the test, naming `what`.
  void WaitUntil(std::string_view what, const std::function<bool()>& done, double limit_seconds = 30);

  // Paths are those of Scene::Find. Find throws if there is no such node.
  engine::Node& Find(std::string_view path) const;
  template <class T>
  T& Find(std::string_view path) const {
    return Find(path).Require<T>();
  }
  // Active in the scene and not faded out by a group.
  bool IsShown(std::string_view path) const;

  // From now on the pointer calls below are a finger's, not the mouse's.
  void UseTouch(bool touch = true) { touch_ = touch; }
  void MoveTo(Target target);
  // Moves there in the same frame as the press, unless the pointer is there already.
  void Down(Target target, engine::MouseButton button = engine::MouseButton::Left);
  void Up(engine::MouseButton button = engine::MouseButton::Left);
  void Click(Target target, engine::MouseButton button = engine::MouseButton::Left);
  // Moves there over several frames, with whatever is held.
  void GlideTo(Target target, int frames = 12);
  void Drag(Target from, Target to, int frames = 12);
  void Wheel(float notches);

  void Hold(engine::Key key, bool down = true);
  void Press(engine::Key key);

  void PlugPad(VirtualPad::Layout layout = VirtualPad::Layout::PlayStation);
  void UnplugPad();
  void Hold(engine::PadButton button, bool down = true);
  void Press(engine::PadButton button, int times = 1);
  // As a player does who presses them at once: all in the same frame.
  void HoldTogether(std::initializer_list<engine::PadButton> buttons, bool down = true);
  void Tilt(engine::PadAxis axis, float value);
  bool HasPad() const { return pad_.has_value(); }

  // As the player drags the window's edge: the window tells the game its new size.
  void ResizeWindow(engine::Resolution size);

  // Drawn by the real renderer.
  engine::Picture Capture() { return app_->Capture(); }
  void SavePicture(const std::string& file);

  LogWatch log;
  // Runs after every frame, for a test that watches what happens on the way.
  std::function<void()> after_frame;

 protected:
  // Ends the application and opens another on the same user folder, with the same pad.
  void Reopen();
  void Close();

 private:
  void Open();
  // Steps a frame after the event unless told not to, so that the next event lands in the same frame.
  void SendPointer(int mouse_event, int finger_event, engine::MouseButton button, bool step = true);

  TempFolder home_;
  engine::Resolution size_;
  std::unique_ptr<engine::Application> app_;
  std::optional<VirtualPad> pad_;
  std::optional<VirtualPad::Layout> pad_layout_;
  engine::Vec2 pointer_{0, 0};
  bool touch_ = false;
  bool finger_down_ = false;
};
