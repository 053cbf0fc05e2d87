#include "app/Wiring.h"

void WireMap(Wiring&) {}
