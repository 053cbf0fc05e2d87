// The game's window, as the game sees it.
#pragma once

#include <compare>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Resolution {
  int width = 0;
  int height = 0;

  auto operator<=>(const Resolution&) const = default;
};

// With no window open, as in small tests, the display is 1920 x 1080 and takes any mode.
namespace Display {

// In pixels, which on a high-density display are more than the window system's units.
Vec2 Size();
inline int Width() { return static_cast<int>(Size().x); }
inline int Height() { return static_cast<int>(Size().y); }

// The chosen mode, in the units of Resolutions and SetMode.
Resolution CurrentResolution();
bool IsFullScreen();
// The sizes that fit the monitor.
std::vector<Resolution> Resolutions();
// Takes effect at once and is remembered for the next run.
void SetMode(Resolution resolution, bool full_screen);

void SetTitle(const std::string& title);

void ShowSystemCursor(bool shown);
bool IsSystemCursorShown();

}  // namespace Display
}  // namespace engine
