/*
 * Keeps one Environment for the whole process, built on first use and reset in place.
 */
#include "services/Environment.h"

Environment& Environment::Current() {
  static Environment environment;
  return environment;
}

void Environment::Reset() { Current() = {}; }
