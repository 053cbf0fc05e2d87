// Pointer control of a menu whose entries are first armed and then confirmed. With a mouse, hovering or pressing arms
// and a release on the armed entry confirms, so that one click does even when the hand arrives and presses in the same
// frame; with a finger, the first touch arms and a second one confirms.
#pragma once

#include <functional>

#include "engine/core/Math.h"

class PointerMenu {
 public:
  static constexpr int NONE = -1;

  enum class ArmedBy { HOVER, PRESS, RELEASE };

  // The screen keeps the armed state, since the pad changes it too.
  struct Entries {
    std::function<int()> count;
    std::function<bool(int index, engine::Vec2 screen_point)> contains;
    std::function<int()> armed;  // Its index, or NONE.
    std::function<void(int index, ArmedBy cause)> arm;
    std::function<void(int index)> disarm;
    std::function<void(int index)> confirm;
    // Optional: a release on no entry (with a mouse, only while nothing is armed).
    std::function<void()> miss = {};
  };

  struct Style {
    // A mouse that happens to rest on an entry does nothing until it has moved.
    bool wait_for_move = true;
    // Moving from one entry onto another arms it in the same frame, not with the next movement, so that a hand that
    // stops just inside the next entry sees it armed.
    bool rearm_at_once = true;
    // Where entries overlap.
    bool last_entry_wins = false;
    bool touch_confirms_at_once = false;
  };

  // The pointer in one frame.
  struct Pointer {
    engine::Vec2 position;
    bool held = false;
    bool pressed = false;
    bool released = false;

    static Pointer Current();
  };

  explicit PointerMenu(Entries entries);
  PointerMenu(Entries entries, Style style);

  // Call when the menu appears.
  void Open(const Pointer& pointer = Pointer::Current());
  // Follows the mouse from now on, as if it had moved.
  void StartFollowing() { following_ = true; }
  // Call every frame in which the menu takes input.
  void Update(const Pointer& pointer = Pointer::Current());

 private:
  int EntryAt(engine::Vec2 point) const;
  void OnMouseMoved(const Pointer& pointer);
  void OnMousePressed(engine::Vec2 point);
  void OnMouseReleased(engine::Vec2 point);
  void OnTouchReleased(engine::Vec2 point);

  Entries entries_;
  Style style_;
  engine::Vec2 last_position_{};
  bool following_ = false;
};
