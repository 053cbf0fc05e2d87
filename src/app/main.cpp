#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/Launch.h"
#include "app/StartUp.h"
#include "engine/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Os.h"
#include "framework/Core.h"
#include "framework/Logger53.h"

namespace {

void Play() {
  engine::Application application{std::string(GAME_TITLE)};
  try {
    Launch(application);
    application.Run();
  } catch (const std::exception& error) {
    // While the log file is still open; a refusal that comes before start-up has opened it opens it here.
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
    return EXIT_FAILURE;
  }
}
