#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/Launch.h"
#include "app/StartUp.h"
#include "engine/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Os.h"
#include "engine/platform/Window.h"
#include "framework/Core.h"
#include "framework/Logger53.h"

namespace {

void Play() {
  try {
    // Inside, so that a refusal to open the window is logged too.
    engine::Application application{std::string(GAME_TITLE)};
    Launch(application);
    application.Run();
  } catch (const std::exception& error) {
    // A refusal that comes before start-up has opened the log file opens it here.
    VantorPlatform::Logger53::Init(LOG_TAG);
    engine::Log(engine::LogLevel::Exception, error.what());
    throw;
  }
}

}  // namespace

int main(int argc, char** argv) {
  engine::Os::SetCommandLine({argv + 1, argv + argc});
  try {
    VantorPlatform::Core::ClaimUserData();
    Play();
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", GAME_TITLE, error.what());
    // A player who started the game from the desktop's menu sees no standard error.
    engine::ShowRefusal(std::string(GAME_TITLE), error.what());
    return EXIT_FAILURE;
  }
}
