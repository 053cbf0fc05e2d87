// Reduces a sentence's markup to the rich text that its block shows on the board.
#pragma once

#include <string>
#include <string_view>

// Events and line styles vanish, line marks become line feeds, and sections are decided as in a letter, except that a
// block shows the text of both reading modes. `hint_tag` is the colour tag that opens a red hint; empty for no hints.
std::string FilterSymbolsForBlock(std::string_view content, std::string_view hint_tag);
