// Starts the game, or a developers' scene, in a scene.
#pragma once

#include <string_view>

namespace engine {
class Scene;
}

inline constexpr std::string_view GAME_TITLE = "Second Draft";

// Loads the first scene and sets start-up going; a reset does both again. With --controller-test=NAME on the command
// line, NAME being desktop, console or handheld, it opens that test instead. Throws a FatalError on malformed content.
void Launch(engine::Scene& scene);
