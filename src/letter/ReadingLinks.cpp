/*
 * Holds the one shared set of hooks, created on first use.
 */
#include "letter/ReadingLinks.h"

ReadingLinks& ReadingLinks::Current() {
  static ReadingLinks links;
  return links;
}
