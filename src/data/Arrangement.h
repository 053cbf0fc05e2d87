// The order of the sentences on the board, as the plain value that the rules judge.
#pragma once

#include <array>
#include <string>
#include <vector>

// A letter has up to three sides: 0 is L, 1 is R and 2 is M.
inline constexpr int MAX_SIDES_PER_LEVEL = 3;

constexpr bool IsSide(int side) { return side >= 0 && side < MAX_SIDES_PER_LEVEL; }

// The sentence ids of one side, from the top.
using Column = std::vector<std::string>;

// One column for each side; those a letter lacks are empty.
using Arrangement = std::array<Column, MAX_SIDES_PER_LEVEL>;
