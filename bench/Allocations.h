// Counts heap allocations, by replacing `new` in every benchmark program.
#pragma once

#include <cstddef>

// How many the calling thread has made so far.
std::size_t Allocations();
