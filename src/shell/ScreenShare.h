// Pastes what is on the screen into a picture postcard, files it in the gallery and offers it for sharing.
#pragma once

#include <future>
#include <optional>
#include <string>

#include "engine/render/Picture.h"

class ScreenShare {
 public:
  // Where the screenshot goes on the card, in pixels from its bottom left.
  struct Placement {
    int x, y, width, height;
    bool operator==(const Placement&) const = default;
  };

  static std::string GetScreenshareFilename();
  static Placement PlacementFor(engine::PictureSize view);

  // Starts reading the card for the current language.
  ScreenShare();

  bool IsDone() const;
  void Share();

 private:
  std::optional<engine::Picture> LoadCard();

  std::string ScreenshareFilename;
  // The card stays encoded until it is wanted: decoded, it is the largest picture in the game.
  std::shared_future<std::optional<std::string>> ScreenshareTemplateTex;
};
