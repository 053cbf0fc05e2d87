/*
 * Finds the music that opens a line, and packs the line's text and events for its reveal.
 */
#include "markup/ContentDisplay.h"

std::string ContentDisplay::GetInitialMusic() const {
  // Stops at the first event past element 0, so the events must be in order of position.
  for (size_t i = 0; i < letter_event_params_.size() && letter_event_positions_[i] == 0; ++i) {
    if (const auto music = EventAs<LetterEventParamsMusic>(letter_event_params_[i])) return music->Target;
  }
  return {};
}

Reveal ContentDisplay::ToReveal() const { return {content_, letter_event_positions_, letter_event_params_}; }
