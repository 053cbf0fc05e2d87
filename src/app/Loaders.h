// What is loaded behind the spinner, so that a heavy screen finds its pictures ready when it enters.
#pragma once

#include "engine/core/Routine.h"

// By the ids of the screen being left and the one to be entered.
engine::Routine LoadResourcesFor(int from, int to);
