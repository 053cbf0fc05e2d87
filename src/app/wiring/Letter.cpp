#include "app/Wiring.h"

void WireLetter(Wiring&) {}
