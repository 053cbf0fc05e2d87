#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <malloc.h>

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

// Decoded pictures, tens of megabytes each, are freed once the driver has its copy. With its threshold for mapping
// blocks of their own rising as such blocks are freed, the C library would put the next ones in the heap and keep
// their pages once they are freed: 55 to 100 MB more held on the map. A fixed threshold maps every large block by
// itself and gives it back when it is freed.
constexpr int OWN_MAPPING_BYTES = 1 << 20;

int main(int argc, char** argv) {
  mallopt(M_MMAP_THRESHOLD, OWN_MAPPING_BYTES);
  // A closed standard error, or any pipe whose reader went, fails its write instead of ending the game.
  std::signal(SIGPIPE, SIG_IGN);
  engine::Os::SetCommandLine({argv + 1, argv + argc});
  try {
    VantorPlatform::Core::ClaimUserData();
    Play();
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    // Not fmt::print, which throws when standard error is closed: the refusal must still reach the box.
    std::fputs(fmt::format("{}: {}\n", GAME_TITLE, error.what()).c_str(), stderr);
    // A player who started the game from the desktop's menu sees no standard error.
    engine::ShowRefusal(std::string(GAME_TITLE), error.what());
    return EXIT_FAILURE;
  }
}
