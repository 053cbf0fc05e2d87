// What the services need to know of the layers above them: values that are pushed down, and hooks set at start-up.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/Const.h"

struct Environment {
  static Environment& Current();
  // Back to the defaults, with no hooks.
  static void Reset();

  // Pushed down whenever the player's options change.
  int music_volume = CONST::DEFAULT_VOLUME;
  int effects_volume = CONST::DEFAULT_VOLUME;
  bool joystick_mode = false;            // The operate mode is JOYSTICK.
  std::string language = "eng-Latn-US";  // The current language's tag.

  // Kept by Utility::GetUIFittingScaleFactor.
  std::optional<float> UIFITTING_SCALE_FACTOR;

  // Any hook may be unset.
  std::function<void(std::string_view music_id)> unlock_music;
  std::function<bool(std::string_view story_id)> is_story_read;
  std::function<std::string(std::string_view function_name)> button_mapping_name;
  // The player did something with the pad: restarts the kiosk's idle clock.
  std::function<void()> on_pad_activity;
};
