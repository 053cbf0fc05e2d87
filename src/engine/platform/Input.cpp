/*
 * Turns SDL events into the pointer, touch, key and focus state that the game polls during a
 * frame. BeginInputFrame first clears what lasts a single frame, then Window::PollEvents hands its
 * queue to HandleInputEvent in order. A handler that returns false has changed nothing: the event
 * stays at the front of the queue and is offered again next frame, which keeps a press and its
 * release in different frames. The handlers all write the one `state`, which the Input functions
 * read.
 */
#include "engine/platform/Input.h"

#include <SDL_events.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <optional>
#include <vector>

#include "engine/platform/Devices.h"
#include "engine/platform/Display.h"
#include "engine/platform/Gamepad.h"

namespace engine {
namespace {

// In the order of Key.
constexpr SDL_Scancode SCANCODES[] = {
    SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN, SDL_SCANCODE_SPACE, SDL_SCANCODE_TAB,   SDL_SCANCODE_LEFT,
    SDL_SCANCODE_RIGHT,  SDL_SCANCODE_UP,     SDL_SCANCODE_DOWN,  SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL,
    SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_A,     SDL_SCANCODE_F,
};

// Keys are indexed by SDL scancode, not by Key, so a key that Key does not name still counts in
// AnyKey.
struct State {
  Vec2 mouse{0, 0};
  Vec2 wheel{0, 0};
  std::array<devices::Switch, 3> buttons;
  std::vector<Touch> touches;
  // Set only when a finger lands while no touch is listed, so a second finger does not take over
  // when the first lifts.
  std::optional<int> mouse_finger;
  std::bitset<SDL_NUM_SCANCODES> keys_held;
  std::bitset<SDL_NUM_SCANCODES> keys_pressed;
  bool mouse_present = false;
  bool focus = true;
} state;

devices::Switch& SwitchOf(MouseButton button) { return state.buttons[static_cast<size_t>(button)]; }

bool AButtonChanged() { return std::ranges::any_of(state.buttons, &devices::Switch::Changed); }

// SDL counts y down from the top, so it is flipped: (0.25, 0.25) on 1920 by 1080 pixels becomes
// (480, 810).
Vec2 FromFractions(float x, float y) { return Vec2{x, 1 - y} * Display::Size(); }

bool MoveMouse(int x, int y, Vec2 window_size) {
  // Once a button has changed, the pointer stays where that happened until the next frame.
  if (AButtonChanged()) return false;
  // The half aims at the middle of a point. In a window of 1920 by 1080 points drawn at 3840 by
  // 2160, (959, 0) becomes (1919, 2159).
  state.mouse = FromFractions((x + 0.5f) / window_size.x, (y + 0.5f) / window_size.y);
  state.mouse_present = true;
  return true;
}

bool HandleMouseButton(const SDL_MouseButtonEvent& event, Vec2 window_size) {
  // Extra buttons are consumed without effect; returning false would hold up the queue behind
  // them.
  if (event.button > SDL_BUTTON_RIGHT) return true;
  if (!MoveMouse(event.x, event.y, window_size)) return false;
  const MouseButton button = event.button == SDL_BUTTON_LEFT    ? MouseButton::Left
                             : event.button == SDL_BUTTON_RIGHT ? MouseButton::Right
                                                                : MouseButton::Middle;
  SwitchOf(button).Set(event.state == SDL_PRESSED);
  return true;
}

bool HandleFinger(const SDL_TouchFingerEvent& event) {
  const int id = static_cast<int>(event.fingerId & 0x7fffffff);
  const Vec2 position = FromFractions(event.x, event.y);
  const auto touch = std::ranges::find(state.touches, id, &Touch::id);
  if (AButtonChanged()) return false;

  if (touch == state.touches.end()) {
    if (event.type != SDL_FINGERDOWN) return true;
    if (state.touches.empty()) state.mouse_finger = id;
    state.touches.push_back({id, position});
  } else {
    // A touch that began this frame keeps that phase, and its motion or lift waits until
    // BeginInputFrame has made it Stationary.
    if (touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended) return false;
    // Several motions in one frame add up, while the position is just the latest.
    touch->delta += position - touch->position;
    touch->position = position;
    touch->phase = event.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
  }

  if (state.mouse_finger == id) {
    state.mouse = position;
    state.mouse_present = false;
    SwitchOf(MouseButton::Left).Set(event.type != SDL_FINGERUP);
    if (event.type == SDL_FINGERUP) state.mouse_finger.reset();
  }
  return true;
}

bool HandleKey(const SDL_KeyboardEvent& event) {
  // A phone's back button is its Escape.
  const size_t code = event.keysym.scancode == SDL_SCANCODE_AC_BACK ? SDL_SCANCODE_ESCAPE : event.keysym.scancode;
  if (event.repeat || code >= state.keys_held.size()) return true;
  // A release that follows its press within a frame waits, or KeyPressed would miss the tap.
  if (state.keys_pressed[code]) return false;
  state.keys_held[code] = state.keys_pressed[code] = event.state == SDL_PRESSED;
  return true;
}

void HandleWindow(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_LEAVE) state.mouse_present = false;
  if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) state.focus = true;
  if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) state.focus = false;
}

}  // namespace

namespace devices {

void ResetInput() { state = {}; }

void BeginInputFrame() {
  state.wheel = {0, 0};
  state.keys_pressed.reset();
  for (Switch& button : state.buttons) button.BeginFrame();
  // Ended touches have had their one frame and must go before the loop below, which would make
  // them Stationary again.
  std::erase_if(state.touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
  for (Touch& touch : state.touches) touch = {touch.id, touch.position, {0, 0}, TouchPhase::Stationary};
}

bool HandleInputEvent(const SDL_Event& event, Vec2 window_size) {
  switch (event.type) {
    case SDL_MOUSEMOTION: return MoveMouse(event.motion.x, event.motion.y, window_size);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return HandleMouseButton(event.button, window_size);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return HandleFinger(event.tfinger);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return HandleKey(event.key);
    case SDL_MOUSEWHEEL: state.wheel += Vec2{event.wheel.preciseX, event.wheel.preciseY}; return true;
    case SDL_WINDOWEVENT: HandleWindow(event.window); return true;
    default: return true;
  }
}

}  // namespace devices

namespace Input {

Vec2 MousePosition() { return state.mouse; }
bool MouseHeld(MouseButton button) { return SwitchOf(button).held; }
bool MousePressed(MouseButton button) { return SwitchOf(button).pressed; }
bool MouseReleased(MouseButton button) { return SwitchOf(button).released; }
Vec2 Wheel() { return state.wheel; }
bool MousePresent() { return state.mouse_present; }

// The span points into `state`, so it must not be kept past the frame.
std::span<const Touch> Touches() { return state.touches; }

bool KeyHeld(Key key) { return state.keys_held[SCANCODES[static_cast<size_t>(key)]]; }
bool KeyPressed(Key key) { return state.keys_pressed[SCANCODES[static_cast<size_t>(key)]]; }

bool AnyKey() {
  for (int button = 0; button < PAD_BUTTON_COUNT; ++button) {
    if (Gamepad::Held(static_cast<PadButton>(button))) return true;
  }
  // The finger that stands in for the mouse counts here through the left button.
  return state.keys_held.any() || std::ranges::any_of(state.buttons, &devices::Switch::held);
}

bool HasFocus() { return state.focus; }

}  // namespace Input
}  // namespace engine
