// How the stages of letters, endings and dialogs differ.
#pragma once

#include <span>
#include <string_view>

struct StageRules {
  // Seeing the first picture also puts the second into the album.
  struct Unlock {
    std::string_view seen;
    std::string_view also;
  };

  static const StageRules LETTER;
  static const StageRules ENDING;
  static const StageRules DIALOG;

  // Under the CGs lies a sheet of paper that fills the screen. Otherwise the screen below shows through.
  bool has_background = true;
  // A CG's name is a key of ALBUM2/images, so that a language can have a picture of its own.
  bool localizes_cgs = true;
  // A line's events can change CGs, blur and pictures and start stabs, not only make sounds and shake.
  bool lines_drive_pictures = true;
  // Heads, photographs and notes make room for the speech box on wide screens.
  bool fits_pictures = false;
  // A timed blur is not called off by an instant one, unless that one clears the picture.
  bool timed_blur_prevails = true;
  // A blur starts from the strength that this stage's own blur events gave the camera, and from none once a CG has
  // taken that strength with it; a dialog's starts from whatever the camera has.
  bool blur_starts_from_own = true;
  bool shake_blackens_overlay = false;
  std::span<const Unlock> cg_unlocks = {};
  std::span<const Unlock> picture_unlocks = {};
};
