// Starts the game, or a developers' scene, in a scene.
#pragma once

#include <string_view>

namespace engine {
class Application;
class Scene;
}  // namespace engine

inline constexpr std::string_view GAME_TITLE = "Second Draft";

// Loads the first scene and sets start-up going; a reset does both again. With --controller-test=NAME on the command
// line, NAME being desktop, console or handheld, it opens that test instead. Throws a FatalError on malformed content.
void Launch(engine::Scene& scene);
// The same in the application's scene, which shows nothing until start-up has opened the first screen: before that,
// the overlays that the managers hide as they start lie one over another.
void Launch(engine::Application& application);
