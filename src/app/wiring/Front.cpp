#include "app/Wiring.h"

void WireFront(Wiring&) {}
