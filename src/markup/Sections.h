// The parts of a text that are kept or dropped by the edition, the reading mode and the player's progress.
#pragma once

#include <string>
#include <string_view>

#include "markup/MarkupScanner.h"

// Whether the content after this opening tag stays. A test that lacks a required key is logged and fails.
bool SectionStays(const MarkupTag& opening, bool is_mode_display);

// The text without its dropped sections, section tags, board marks and carriage returns.
std::string ResolveSections(std::string_view text, bool is_mode_display);
