// Makes the game's managers, a step a frame, in the order in which they need each other.
#pragma once

#include "engine/core/Routine.h"

#include <string_view>

class GameManager;
class Wiring;

// Throws if the story data is unusable. The game manager does the rest on the first frame after this has read the
// saves.
engine::Routine StartUp(GameManager& game, const Wiring& wiring);

// The name that the log files of the game begin with.
inline constexpr std::string_view LOG_TAG = "QUB";
