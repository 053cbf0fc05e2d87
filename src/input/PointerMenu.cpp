/*
 * Turns each frame's pointer into calls on the menu's callbacks, which arm, disarm and confirm
 * entries. Update compares the position with the last one and then takes either the touch path,
 * which looks at releases alone, or the mouse path, which handles movement before buttons. The
 * armed entry is asked for afresh each time and not stored here.
 */
#include "input/PointerMenu.h"

#include <utility>

#include "engine/platform/Input.h"
#include "services/utility/Platform.h"

PointerMenu::Pointer PointerMenu::Pointer::Current() {
  namespace Input = engine::Input;
  return {.position = Input::MousePosition(),
          .held = Input::MouseHeld(),
          .pressed = Input::MousePressed(),
          .released = Input::MouseReleased()};
}

PointerMenu::PointerMenu(Entries entries) : PointerMenu(std::move(entries), Style{}) {}

PointerMenu::PointerMenu(Entries entries, Style style) : entries_(std::move(entries)), style_(style) {}

void PointerMenu::Open(const Pointer& pointer) {
  last_position_ = pointer.position;
  following_ = false;
}

void PointerMenu::Update(const Pointer& pointer) {
  // Stored even in frames that go no further, so that later frames compare with the latest
  // position.
  const bool moved = std::exchange(last_position_, pointer.position) != pointer.position;
  if (Utility::IsMobile()) {
    if (pointer.released) OnTouchReleased(pointer.position);
    return;
  }
  following_ = following_ || moved;
  if (!Utility::AllowTouchPad() || (style_.wait_for_move && !following_)) return;
  if (moved) OnMouseMoved(pointer);
  // Release goes before press when both fall in one frame. Movement has already been handled, so
  // an unheld pointer can arm an entry by hovering and confirm it in the same frame.
  if (pointer.released) {
    OnMouseReleased(pointer.position);
  } else if (pointer.pressed) {
    OnMousePressed(pointer.position);
  }
}

int PointerMenu::EntryAt(engine::Vec2 point) const {
  const int count = entries_.count();
  for (int i = 0; i < count; ++i) {
    // With three entries and last_entry_wins, the order is 2, 1, 0.
    const int index = style_.last_entry_wins ? count - 1 - i : i;
    if (entries_.contains(index, point)) return index;
  }
  return NONE;
}

void PointerMenu::OnMouseMoved(const Pointer& pointer) {
  if (const int armed = entries_.armed(); armed != NONE) {
    if (entries_.contains(armed, pointer.position)) return;
    entries_.disarm(armed);
    if (!style_.rearm_at_once) return;
  }
  // Dragging off an entry with the button down disarms it but arms no other.
  if (pointer.held) return;
  if (const int index = EntryAt(pointer.position); index != NONE) entries_.arm(index, ArmedBy::HOVER);
}

void PointerMenu::OnMousePressed(engine::Vec2 point) {
  const int index = EntryAt(point);
  const int armed = entries_.armed();
  if (index == NONE || index == armed) return;
  if (armed != NONE) entries_.disarm(armed);
  entries_.arm(index, ArmedBy::PRESS);
}

void PointerMenu::OnMouseReleased(engine::Vec2 point) {
  if (const int armed = entries_.armed(); armed != NONE) {
    // A release away from the armed entry does nothing and does not count as a miss.
    if (entries_.contains(armed, point)) entries_.confirm(armed);
  } else if (const int index = EntryAt(point); index != NONE) {
    entries_.arm(index, ArmedBy::RELEASE);
  } else if (entries_.miss) {
    entries_.miss();
  }
}

void PointerMenu::OnTouchReleased(engine::Vec2 point) {
  const int index = EntryAt(point);
  if (index == NONE) {
    if (entries_.miss) entries_.miss();
    return;
  }
  // Read before arming; afterwards the entry would look armed and the first touch would confirm
  // it.
  const bool was_armed = index == entries_.armed();
  if (!was_armed) entries_.arm(index, ArmedBy::RELEASE);
  if (was_armed || style_.touch_confirms_at_once) entries_.confirm(index);
}
