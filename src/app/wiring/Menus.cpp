#include "app/Wiring.h"

void WireMenus(Wiring&) {}
