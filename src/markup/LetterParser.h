// Turns the bracket markup of letters, endings, dialogs and documents into display lines (see docs/strings.md).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "markup/ContentDisplay.h"

struct MarkupOptions {
  bool use_advanced_mode = false;  // Lines end at [br] and [sff], not at line feeds.
  bool show_red_hints = false;
  bool show_other_colors = false;  // Emphasis and links are coloured.
  bool is_mode_display = false;    // A letter is being performed.
};

namespace Utility {

// Never empty: an empty text is one empty line.
std::vector<ContentDisplay> ParseLetterContent(std::string_view content, MarkupOptions options,
                                               std::string_view content_id = {});

// Lets a line that begins with [ff] or [sff] reach back to the line before, across the texts that were joined.
void CheckPreFF(std::vector<ContentDisplay>& cds);
// A rich text without its tags and quads.
std::string HideText(std::string_view richtext);
// Whether a content id such as "0003_L2" comes after the opening sentence of its letter.
bool IsEndingSentence(std::string_view content_id);
bool IsActionCutFeatureGloballyEnabled();
// The shortest text that reads back as the number, whatever the locale.
std::string ToString(float f);

}  // namespace Utility

// The colour of keyword links and their underlines.
engine::Color HyperlinkColor();
