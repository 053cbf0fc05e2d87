/*
 * Runs an application frame by frame on a fake clock and feeds it pointer, wheel, key and pad
 * input. Pointer, wheel and key calls push an SDL event and then step a frame in which the
 * application can handle it; pad calls change the virtual joystick's state and step likewise.
 * Pointer position, touch mode and whether a finger is down carry over from one call to the next.
 * The application must be open for these calls, because they step it.
 */
#include "support/Driver.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Os.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace {

// In the order of engine::Key and engine::MouseButton.
constexpr const char* KEY_NAMES[] = {"Escape", "Return",    "Space",      "Tab",        "Left",        "Right", "Up",
                                     "Down",   "Left Ctrl", "Right Ctrl", "Left Shift", "Right Shift", "A",     "F"};
constexpr Uint8 MOUSE_BUTTONS[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};

// Null counts as not shown, so IsShown can hand over a lookup that found nothing. A group on the
// node itself or on any ancestor hides it at alpha 0, while one at 0.01 still counts as showing.
bool Shows(const Node* node) {
  if (!node || !node->IsActiveInScene()) return false;
  for (; node; node = node->Parent()) {
    if (const auto* group = node->Get<CanvasGroup>(); group && group->Alpha() <= 0) return false;
  }
  return true;
}

}  // namespace

Driver::Target::Target(const std::string& path) {
  const Node& node = Scene::Current().Require(path);
  if (!node.IsActiveInScene()) throw std::runtime_error(path + " is not showing");
  point = node.WorldRect().Center();
}

Driver::Driver(Resolution size) : size_(size) {
  // The final 1 overwrites values inherited from the user's session. All of these settings precede
  // Open, so the application starts with the temporary home and the fixed language, clock and
  // seed.
  setenv("XDG_DATA_HOME", home_.Path().c_str(), 1);
  setenv("XDG_PICTURES_DIR", (home_.Path() + "/Pictures").c_str(), 1);
  setenv("LANGUAGE", "en_US", 1);
  Os::SetOpener([](const std::string&) { return true; });
  Time::UseFakeClock();
  Random::Seed(1);
  Open();
}

Driver::~Driver() {
  // Ends the application while home_ and log still exist. The log watch is the later of the two to
  // go, so errors logged while closing still fail the test.
  Close();
  Os::SetOpener({});
}

void Driver::Open() {
  app_ = std::make_unique<Application>("Test", size_);
  // The layout outlives Close although the pad does not, which is how Reopen brings back the same
  // pad. Plugging it in also steps the first frame.
  if (pad_layout_) PlugPad(*pad_layout_);
}

void Driver::Close() {
  // The pad's destructor calls SDL with its open joystick, so it goes before the application.
  pad_.reset();
  app_.reset();
}

void Driver::Reopen() {
  Close();
  Open();
}

void Driver::Frames(int count, double seconds_each) {
  for (int i = 0; i < count; ++i) {
    app_->Step(seconds_each);
    if (after_frame) after_frame();
  }
}

// Rounds up to whole frames: 0.04 s is 2.4 frames, so 3 are stepped.
void Driver::Wait(double seconds) { Frames(static_cast<int>(std::ceil(seconds / FRAME))); }

void Driver::WaitUntil(std::string_view what, const std::function<bool()>& done, double limit_seconds) {
  // Worker threads run on the real clock: on a busy machine the game's clock can pass its limit before they finish.
  constexpr auto REAL_TIME_ALLOWED = std::chrono::seconds(20);
  const auto started = std::chrono::steady_clock::now();
  // The condition is tested before the first step, so one that already holds costs no frame.
  for (double waited = 0; !done(); waited += FRAME) {
    // Both limits must have passed. With a limit of 30 s, 1800 frames may fly by in a few real
    // seconds, and the loop then keeps stepping until 20 real seconds are over.
    if (waited > limit_seconds && std::chrono::steady_clock::now() - started > REAL_TIME_ALLOWED) {
      throw std::runtime_error(fmt::format("Waited {} s for {}", limit_seconds, what));
    }
    Frames();
  }
}

Node& Driver::Find(std::string_view path) const { return Scene::Current().Require(path); }

bool Driver::IsShown(std::string_view path) const { return Shows(Scene::Current().Find(path)); }

void Driver::SendPointer(int mouse_event, int finger_event, MouseButton button, bool step) {
  SDL_Event event{};
  // The pointer is kept from the bottom left, but SDL counts y from the top: at a height of 1080,
  // y 1000 becomes 80.
  const Vec2 from_top{pointer_.x, Display::Size().y - pointer_.y};
  if (touch_) {
    event.type = finger_event;
    // SDL gives finger positions as fractions of the window: x 960 of 1920 is sent as 0.5.
    event.tfinger.x = from_top.x / Display::Size().x;
    event.tfinger.y = from_top.y / Display::Size().y;
  } else if (event.type = mouse_event; mouse_event == SDL_MOUSEMOTION) {
    // The event type was set in the condition's initialiser, so it holds for the button branch
    // below as well.
    event.motion.x = static_cast<int>(from_top.x);
    event.motion.y = static_cast<int>(from_top.y);
  } else {
    event.button.x = static_cast<int>(from_top.x);
    event.button.y = static_cast<int>(from_top.y);
    event.button.button = MOUSE_BUTTONS[static_cast<size_t>(button)];
    event.button.state = mouse_event == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  }
  SDL_PushEvent(&event);
  if (step) Frames();
}

void Driver::MoveTo(Target target) {
  pointer_ = target.point;
  // A lifted finger cannot hover: only its position is remembered, with no event and no frame.
  if (!touch_ || finger_down_) SendPointer(SDL_MOUSEMOTION, SDL_FINGERMOTION, MouseButton::Left);
}

void Driver::Down(Target target, MouseButton button) {
  // A quick hand arrives and presses within one frame; a mouse that already rests there just presses.
  if (!touch_ && pointer_ != target.point) {
    pointer_ = target.point;
    SendPointer(SDL_MOUSEMOTION, SDL_FINGERMOTION, button, false);
  }
  pointer_ = target.point;
  // Lets MoveTo send finger motion until Up clears it.
  finger_down_ = touch_;
  SendPointer(SDL_MOUSEBUTTONDOWN, SDL_FINGERDOWN, button);
}

void Driver::Up(MouseButton button) {
  finger_down_ = false;
  SendPointer(SDL_MOUSEBUTTONUP, SDL_FINGERUP, button);
}

void Driver::Click(Target target, MouseButton button) {
  Down(target, button);
  Up(button);
}

void Driver::GlideTo(Target target, int frames) {
  const Vec2 from = pointer_;
  // Starts at 1 because the pointer already stands at `from`; the last step has a fraction of
  // exactly 1 and so lands on the target.
  for (int i = 1; i <= frames; ++i) MoveTo(Lerp(from, target.point, static_cast<float>(i) / frames));
}

void Driver::Drag(Target from, Target to, int frames) {
  // Both targets became points when the call was made, so a node that moves once it is pressed
  // does not shift the drop point.
  Down(from);
  GlideTo(to, frames);
  Up();
}

void Driver::Wheel(float notches) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.preciseY = notches;
  SDL_PushEvent(&event);
  Frames();
}

void Driver::Hold(Key key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = SDL_GetScancodeFromName(KEY_NAMES[static_cast<size_t>(key)]);
  SDL_PushEvent(&event);
  Frames();
}

void Driver::Press(Key key) {
  Hold(key, true);
  Hold(key, false);
}

void Driver::PlugPad(VirtualPad::Layout layout) {
  pad_layout_ = layout;
  // Replacing a pad destroys the old one first, so its device is detached before the new one is
  // attached.
  pad_.emplace(layout);
  Frames();
}

void Driver::UnplugPad() {
  // Forgetting the layout keeps a later Reopen from plugging the pad in again.
  pad_layout_.reset();
  pad_.reset();
  Frames();
}

void Driver::Hold(PadButton button, bool down) {
  // Throws std::bad_optional_access if no pad is plugged in.
  pad_.value().Set(button, down);
  Frames();
}

void Driver::HoldTogether(std::initializer_list<PadButton> buttons, bool down) {
  for (const PadButton button : buttons) pad_.value().Set(button, down);
  Frames();
}

void Driver::Press(PadButton button, int times) {
  for (int i = 0; i < times; ++i) {
    Hold(button, true);
    Hold(button, false);
  }
}

void Driver::Tilt(PadAxis axis, float value) {
  pad_.value().Set(axis, value);
  Frames();
}

void Driver::ResizeWindow(Resolution size) {
  // The window is the one whose context the renderer made current.
  app_->StartRenderer();
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), size.width, size.height);
  Frames();
}

void Driver::SavePicture(const std::string& file) {
  if (!WriteFile(file, Capture().EncodePng())) throw std::runtime_error("Cannot write " + file);
}
