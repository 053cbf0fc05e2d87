// What the save system needs from the layers above it. Any hook may be unset; whoever sets one also clears it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct SaveHooks {
  static SaveHooks& Current();

  // The ending being tried out for this side, while the map is switching the endings of this letter.
  std::function<std::optional<std::string>(std::string_view level_id, int side)> temporary_ending;
  // Empty when no pad is connected.
  std::function<std::string()> controller_name;
  // The operate mode has changed to or from the pad.
  std::function<void(bool enabled)> enable_pad;
  // An auto-save during a story scene shows no animation.
  std::function<bool()> is_story_screen;
  // Tells the player that an auto-save failed. Called once, until an auto-save succeeds again.
  std::function<void()> auto_save_failed;
  // Tells the player that the system file, with the options and the collections, could not be written on its own.
  // Called once, until it is written again, and not while the auto-save's failure stands.
  std::function<void()> system_save_failed;
};
