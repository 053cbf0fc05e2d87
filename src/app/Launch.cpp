/*
 * Chooses between the game and a controller test, and builds the chosen one as the scene's
 * content. Launch hands the scene a closure that owns the wiring; when run, it resets the shared
 * settings, loads a scene file and, for the game only, starts the start-up routine. The settings
 * must be reset before anything is loaded or changed.
 */
#include "app/Launch.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "app/StartUp.h"
#include "app/Wiring.h"
#include "engine/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/font/Font.h"
#include "engine/platform/Os.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "save/SaveHooks.h"
#include "services/AssetBundleManager.h"
#include "services/Environment.h"
#include "shell/GameManager.h"
#include "text/TextSettings.h"

using namespace engine;

namespace {

// The scenes under content/scenes/controller_tests/ that a developer may open; the others are their parts.
constexpr std::string_view CONTROLLER_TESTS[] = {"desktop", "console", "handheld"};

// The first matching argument decides. "--controller-test=console" gives "console", while an
// unlisted or empty name throws instead of falling back to the game.
std::optional<std::string> WantedControllerTest() {
  constexpr std::string_view OPTION = "--controller-test=";
  for (const std::string& argument : Os::CommandLine()) {
    if (!argument.starts_with(OPTION)) continue;
    std::string name = argument.substr(OPTION.size());
    if (std::ranges::find(CONTROLLER_TESTS, name) == std::end(CONTROLLER_TESTS)) {
      throw FatalError(
          fmt::format("There is no controller test \"{}\"; there are {}", name, fmt::join(CONTROLLER_TESTS, ", ")));
    }
    return name;
  }
  return std::nullopt;
}

// The wiring must outlive this call, because the start-up routine receives it by reference and
// runs on over later frames.
void BuildFirstScene(Node& root, const Wiring& wiring) {
  Environment::Reset();
  SaveHooks::Current() = {};
  TextSettings::Reset();
  // It answers the asset addresses in the scene files.
  AssetBundles::AssetBundleManager::Instance();
  Font::SetDefault(Resources::Load<Font>("fonts/default"));

  if (const auto test = WantedControllerTest()) {
    Environment::Current().joystick_mode = true;
    LoadScene("controller_tests/" + *test, root);
  } else {
    LoadScene("main", root);
    StartRoutine(Game(), StartUp(Game(), wiring));
  }
}

}  // namespace

void Launch(Scene& scene) {
  SetSceneDocuments(Resources::SceneDocument);
  // Shared ownership lets copies of the closure use one Wiring, which lives as long as any of them
  // does.
  scene.Load([wiring = std::make_shared<const Wiring>()](Node& root) { BuildFirstScene(root, *wiring); });
}

void Launch(Application& application) {
  application.DrawNothingUntil([] {
    const GameManager* game = GameManager::Instance();
    // Without a GameManager there is no start-up to wait for, so drawing is not held back.
    return !game || game->IsStarted();
  });
  Launch(application.GetScene());
}
