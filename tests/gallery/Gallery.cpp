/*
 * Prepares the games that the gallery poses and decides what becomes of their pictures, by
 * environment variables for size, folder and language. Both constructors end in the one that takes
 * a GameSetup, which completes the setup before GameDriver receives it and starts the renderer
 * afterwards.
 */
#include "gallery/Gallery.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr engine::Resolution SIZE_IN_TEST_RUNS{640, 360};

std::string Setting(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

GameSetup AsAskedFor(GameSetup setup) {
  setup.size = GallerySize();
  // A language that the test names itself wins over the variable; the size is replaced regardless.
  if (setup.language.empty()) setup.language = Setting("GALLERY_LANGUAGE");
  return setup;
}

}  // namespace

engine::Resolution GallerySize() {
  engine::Resolution size = SIZE_IN_TEST_RUNS;
  // Overwrites only the numbers it can read: "1280" alone gives 1280 x 360.
  std::sscanf(Setting("GALLERY_SIZE").c_str(), "%5dx%5d", &size.width, &size.height);
  return size;
}

void Shoot(Driver& driver, std::string_view name) {
  const std::string folder = Setting("GALLERY_FOLDER");
  if (folder.empty()) {
    EXPECT_FALSE(driver.Capture().Empty()) << name;
    return;
  }
  driver.SavePicture(fmt::format("{}/{}.png", folder, name));
}

Gallery::Gallery(Controls controls, std::function<void(GameConfig&)> configure)
    : Gallery(GameSetup{.controls = controls, .fixture = "", .configure = std::move(configure)}) {}

Gallery::Gallery(GameSetup setup) : GameDriver(AsAskedFor(std::move(setup))) { App().StartRenderer(); }

void Gallery::Shoot(std::string_view name) {
  const char* suffix = UsesPad() ? "-pad" : GetControls() == Controls::Touch ? "-touch" : "";
  ::Shoot(*this, fmt::format("{}{}", name, suffix));
}
