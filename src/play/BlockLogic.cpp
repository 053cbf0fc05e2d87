/*
 * Swaps a block's sentence and tells whether id or hints changed.
 */
#include "play/BlockLogic.h"

bool BlockLogic::SetSentenceID(const std::string& id, bool show_red_hints) {
  if (id == id_ && show_red_hints == show_red_hints_) return false;
  id_ = id;
  show_red_hints_ = show_red_hints;
  return true;
}
