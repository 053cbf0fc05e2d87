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
  setup.size = SIZE_IN_TEST_RUNS;
  std::sscanf(Setting("GALLERY_SIZE").c_str(), "%5dx%5d", &setup.size.width, &setup.size.height);
  if (setup.language.empty()) setup.language = Setting("GALLERY_LANGUAGE");
  return setup;
}

}  // namespace

Gallery::Gallery(Controls controls, std::function<void(GameConfig&)> configure)
    : Gallery(GameSetup{.controls = controls, .fixture = "", .configure = std::move(configure)}) {}

Gallery::Gallery(GameSetup setup) : GameDriver(AsAskedFor(std::move(setup))) { App().StartRenderer(); }

void Gallery::Shoot(std::string_view name) {
  const std::string folder = Setting("GALLERY_FOLDER");
  if (folder.empty()) {
    EXPECT_FALSE(Capture().Empty()) << name;
    return;
  }
  const char* suffix = UsesPad() ? "-pad" : GetControls() == Controls::Touch ? "-touch" : "";
  SavePicture(fmt::format("{}/{}{}.png", folder, name, suffix));
}
