#include "app/Wiring.h"

void WireExtras(Wiring&) {}
