/*
 * Holds the one set of hooks, built with all of them unset on the first call and shared by all
 * callers.
 */
#include "save/SaveHooks.h"

SaveHooks& SaveHooks::Current() {
  static SaveHooks hooks;
  return hooks;
}
