// The gallery is a set of tests that pose the game for its picture. scripts/gallery says where the pictures go, at what
// size and in which language; in an ordinary test run they are drawn, small, and thrown away.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "driver/GameDriver.h"

// The size that scripts/gallery asks for; small in an ordinary test run.
engine::Resolution GallerySize();
// Writes NAME.png where scripts/gallery asks; in an ordinary test run, checks that something was drawn.
void Shoot(Driver& driver, std::string_view name);

// A game on the shipped story.
class Gallery : public GameDriver {
 public:
  explicit Gallery(Controls controls = Controls::Mouse, std::function<void(GameConfig&)> configure = {});
  explicit Gallery(GameSetup setup);

  // Writes NAME.png, or NAME-pad.png or NAME-touch.png.
  void Shoot(std::string_view name);
};
